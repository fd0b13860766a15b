// Feeds arbitrary bytes to the content loader as one template or definition file placed among a copy
// of the real content, so that its references and instances reach real files. Whatever the text, the
// loader must answer with the asset or with one ContentError: a crash, a hang, a sanitizer report
// or any other exception is a finding. Every type the game loads is registered, so its components,
// sections and their checks are reached as in the game.

#include "game/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The loader's log lines are expected for bad input; printing them would only slow the runs.
class Silent : public engine::LogSink {
public:
    void Write(const engine::LogLine&) override {}
};

fs::path& Root() {
    static fs::path root;
    return root;
}

void RemoveRoot() {
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Silent silent;
    engine::Debug::SetSink(&silent);
    RegisterGameTypes();
    Root() = fs::temp_directory_path() / ("rf-fuzz-content-" + std::to_string(::getpid()));
    RemoveRoot();
    fs::copy(RF_SOURCE_DIR "/content", Root(), fs::copy_options::recursive);
    std::atexit(RemoveRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(Root() / "templates" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::AssetDatabase content(Root());
    try {
        content.Load("templates/Fuzz");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
