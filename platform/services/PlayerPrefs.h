#pragma once

#include <string>

namespace engine {

// The key-value preference store: strings, ints and floats in a small JSON file of the data folder.
// Changes stay in memory until Save(); DeleteAll() also deletes the file at once, so that a reset
// holds even when the game stops before the next save. A value read as another type than it was
// stored with gives the default.
struct PlayerPrefs {
    static constexpr const char* kFileName = "prefs.json";

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

} // namespace engine
