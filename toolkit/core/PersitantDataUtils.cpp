#include "toolkit/core/PersitantDataUtils.h"

namespace Toolkit {

std::string PersitantDataUtils::GetFullPersitantPath(std::string_view subPath) {
    return engine::Storage::DataDir() + "/" + std::string(subPath);
}

void PersitantDataUtils::RemoveData(std::string_view subPath) {
    if (!engine::Storage::AcceptsDataPath(subPath)) return;
    const std::string path = GetFullPersitantPath(subPath);
    if (!engine::Storage::Exists(path)) return;
    try {
        engine::Storage::Remove(path);
    } catch (const engine::StorageError& e) {
        engine::Debug::LogException(e);
    }
}

} // namespace Toolkit
