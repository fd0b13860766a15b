/*
 * Gives a test its own folder and points engine::Storage at it. The constructor creates the folder
 * before setting it, and the destructor changes the setting before deleting the folder. The
 * setting is shared, so keep only one instance alive at a time.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/services/Storage.h"

namespace test {

// A fresh, empty persistent data folder for one test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() : path_(UniquePath()) {
        std::filesystem::create_directories(path_);
        engine::Storage::SetDataDir(path_.string());
    }
    ~TempDataFolder() {
        engine::Storage::SetDataDir("");
        std::error_code ignored;
        // With an error_code, a file that cannot be removed does not throw out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Whether any temporary file of a save of `name` is left in the folder.
    bool HasTemporaryOf(const std::string& name) const {
        const std::string prefix = engine::Storage::TemporaryPath(name);
        // rfind with position 0 can match only at the start, so any ending after the prefix
        // counts.
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
        return false;
    }

    // A file that cannot be opened reads as an empty string, just like an empty file; Has tells
    // them apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    static std::filesystem::path UniquePath() {
        static int counter = 0;
        // Null when no test is running, in which case the name falls back to "test".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        // Parameterised test names contain slashes, which would act as subfolders:
        // "Inst/Suite.Case/0" becomes "Inst_Suite.Case_0".
        for (char& c : name)
            if (c == '/') c = '_';
        return std::filesystem::temp_directory_path() /
               ("royal-feast-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + name);
    }

    std::filesystem::path path_;
};

} // namespace test
