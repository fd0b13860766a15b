// royal-feast: loads the authored game and runs its frame loop.

#include "app/CommandLine.h"
#include "game/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int Run(const CommandLine& options) {
    RegisterGameTypes();
    engine::AssetDatabase content(options.contentDir);
    engine::Scene scene;
    try {
        content.LoadAll();
        content.LoadScene("scenes/game", scene);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "royal-feast: bad content: %s\n", e.what());
        return 2;
    }
    if (!options.headless) {
        std::fprintf(stderr, "royal-feast: this build has no window yet; run it with --headless\n");
        return 2;
    }
    // Headless: a fixed step, as fast as the CPU allows.
    for (std::int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame)
        scene.Frame(kHeadlessFrame);
    std::printf("frames %lld\n", static_cast<long long>(options.frames));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "royal-feast: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    return Run(*options);
}
