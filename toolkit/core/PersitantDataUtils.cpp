/*
 * Resolves record paths under the data folder, sets unreadable records aside and deletes unwanted
 * ones, logging failures instead of passing them to the caller.
 */
#include "toolkit/core/PersitantDataUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace Toolkit {

std::string PersitantDataUtils::GetFullPersitantPath(std::string_view subPath) {
    // Joins without checking, so the other methods test AcceptsDataPath before they use the
    // result.
    return engine::Storage::DataDir() + "/" + std::string(subPath);
}

void PersitantDataUtils::KeepBroken(std::string_view subPath) {
    if (!engine::Storage::AcceptsDataPath(subPath)) return;
    const std::string path = GetFullPersitantPath(subPath);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string kept = path + ".broken-" + stamp;
    // A second broken file within the same second finds its name taken and gets "-2", then "-3";
    // rename would otherwise replace the earlier copy.
    for (int n = 2; engine::Storage::Exists(kept); ++n)
        kept = path + ".broken-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), kept.c_str()) != 0) {
        engine::Debug::LogError("Cannot keep the broken file " + path + ": " + std::strerror(errno));
        return;
    }
    engine::Debug::LogWarning("The broken file " + path + " is kept as " + kept);
}

void PersitantDataUtils::RemoveData(std::string_view subPath) {
    if (!engine::Storage::AcceptsDataPath(subPath)) return;
    const std::string path = GetFullPersitantPath(subPath);
    // Removing a file that does not exist is a silent no-op.
    if (!engine::Storage::Exists(path)) return;
    try {
        engine::Storage::Remove(path);
    } catch (const engine::StorageError& e) {
        engine::Debug::LogException(e);
    }
}

} // namespace Toolkit
