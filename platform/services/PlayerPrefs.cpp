/*
 * Keeps typed preferences in one in-memory map and moves them to and from a JSON file. Every
 * accessor goes through Loaded(), which fills the map when first used and again when the data
 * folder has changed. Setters touch only the map, and Save() writes the whole of it back. Storage
 * errors while saving or deleting are logged and not passed to the caller.
 */
#include "platform/services/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/services/Storage.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<std::string, int, float>;

struct Store {
    std::optional<std::string> folder; // the data folder the values were read from
    std::map<std::string, Value> values;
};

// Preferences are flat; deeper text is hostile.
constexpr int kMaxDepth = 64;

bool FitsInt(const nlohmann::json& value) {
    // Unsigned numbers are tested first because a signed read could wrap: 18446744073709551615
    // would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    const auto v = value.get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX;
}

std::string FilePath() {
    return Storage::DataDir() + "/" + PlayerPrefs::kFileName;
}

void ReadFile(Store& store) {
    const std::string path = FilePath();
    // No file yet is the normal first start, so it logs nothing.
    if (!Storage::Exists(path)) return;
    try {
        const auto root = ParseLimited<nlohmann::json>(Storage::ReadText(path), kMaxDepth, false);
        if (!root.is_object())
            throw std::runtime_error("the preferences file " + path + " is not a JSON object");
        // Values a preference cannot hold (an integer beyond int, a float beyond float) are left out.
        for (const auto& [key, value] : root.items()) {
            // The JSON type picks the stored type: 5 becomes an int, 5.0 a float, and 1e39 is
            // dropped as it exceeds FLT_MAX. Booleans, nulls and nested values are skipped too, so
            // the next Save() writes the file without them.
            if (value.is_string())
                store.values[key] = value.get<std::string>();
            else if (value.is_number_integer() && FitsInt(value))
                store.values[key] = value.get<int>();
            else if (value.is_number_float() && std::abs(value.get<double>()) <= FLT_MAX)
                store.values[key] = value.get<float>();
        }
    } catch (const std::exception& e) {
        // Preferences are conveniences: a broken file starts an empty store.
        Debug::LogException(e);
        store.values.clear();
    }
}

// The store of the current data folder, read from its file on first use.
Store& Loaded() {
    static Store store;
    // An empty optional differs from every string, so the first call always loads. A changed
    // folder also discards the old folder's unsaved values.
    if (store.folder != Storage::DataDir()) {
        store.folder = Storage::DataDir();
        store.values.clear();
        ReadFile(store);
    }
    return store;
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
    const auto found = Loaded().values.find(key);
    if (found == Loaded().values.end()) return defaultValue;
    // The stored type must match exactly, with no conversion: after SetInt("a", 1), GetFloat("a",
    // 0.5f) gives 0.5.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

} // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Loaded().values[key] = value;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Loaded().values[key] = value;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Loaded().values[key] = value;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Loaded().values.contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Loaded().values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    // The folder stays marked as loaded, so the map remains empty even if removing the file fails.
    Loaded().values.clear();
    try {
        Storage::Remove(FilePath());
    } catch (const StorageError& e) {
        Debug::LogException(e);
    }
}

void PlayerPrefs::Save() {
    nlohmann::json root = nlohmann::json::object();
    // Each value is written as its own JSON type; a float 2 is written as 2.0 and therefore loads
    // as a float again.
    for (const auto& [key, value] : Loaded().values)
        std::visit([&root, &name = key](const auto& v) { root[name] = v; }, value);
    try {
        Storage::WriteText(FilePath(), root.dump());
    } catch (const StorageError& e) {
        Debug::LogException(e);
    }
}

} // namespace engine
