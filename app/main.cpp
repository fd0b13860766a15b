// royal-feast: loads the authored game and runs its frame loop, windowed or headless.

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/DesktopLoop.h"
#include "app/GameSession.h"
#include "app/InputTape.h"
#include "game/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Application.h"
#include "platform/core/DevTools.h"
#include "platform/core/Log.h"
#include "platform/core/RunSeed.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsBackend.h"
#include "platform/services/Resources.h"
#include "platform/services/Storage.h"
#include "toolkit/core/VersionData.h"
#include "toolkit/core/VersionUtils.h"
#if RF_DEV_TOOLS
#include "platform/dev/LiveContent.h"
#include "platform/dev/SceneInspector.h"
#endif

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Every random draw of the run follows from one seed, printed so that the run can be played again.
void SeedRun(const CommandLine& options, const InputTape& tape) {
    if (const std::optional<int> seed = options.seed ? options.seed : tape.Seed())
        engine::RunSeed::Set(*seed);
    const std::string seed = std::to_string(engine::RunSeed::Get());
    engine::Debug::Log("Seed " + seed + " (--seed " + seed + " plays this run again)");
}

void SetUpServices(const CommandLine& options, const InputTape& tape) {
    SeedRun(options, tape);
    engine::Application::SetEditor(options.dev);
    if (options.dev && !engine::kDevToolsBuiltIn)
        engine::Debug::Log("--dev: the development tools (Debug window) are not built in; configure with "
                           "-DRF_DEV_TOOLS=ON to have them; the development keys work");
    if (!options.dataDir.empty()) engine::Storage::SetDataDir(options.dataDir);
    engine::AnalyticsBackend::SetInstance(
        std::make_unique<engine::DesktopAnalyticsBackend>(engine::Storage::DataDir()));
}

#if RF_DEV_TOOLS
// What --dev adds around the running game: content that reloads while it runs, and the inspector.
class DevMode {
public:
    DevMode(engine::AssetDatabase& content, engine::Scene& scene, bool on) {
        if (!on) return;
        live_ = std::make_unique<engine::LiveContent>(content);
        inspector_ = std::make_unique<engine::SceneInspector>(scene, content);
    }
    void BeforeFrame() {
        if (live_) live_->Poll();
    }

private:
    std::unique_ptr<engine::LiveContent> live_;
    std::unique_ptr<engine::SceneInspector> inspector_;
};
#else
struct DevMode {
    DevMode(engine::AssetDatabase&, engine::Scene&, bool) {}
    void BeforeFrame() {}
};
#endif

GameSession::Options SessionOptions(const CommandLine& options) {
    return {options.autoplay, options.levels, options.eventsFile, options.skill};
}

// A fixed step, as fast as the CPU allows.
void RunHeadless(const CommandLine& options, engine::Scene& scene, GameSession& session, DevMode& dev,
                 InputTape& tape) {
    for (std::int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        dev.BeforeFrame();
        session.BeforeFrame();
        engine::UpdateInput();
        scene.Frame(tape.FrameDelta(kHeadlessFrame));
        if (!session.AfterFrame() || tape.Finished()) break;
    }
}

// The sound device, open for the run.
struct AudioRun {
    explicit AudioRun(bool headless) { engine::AudioOutput::Start(headless); }
    ~AudioRun() { engine::AudioOutput::Stop(); }
    AudioRun(const AudioRun&) = delete;
    AudioRun& operator=(const AudioRun&) = delete;
};

// The window at the application's frame rate, the mouse or a finger as the player's finger.
int RunWindowed(const CommandLine& options, engine::Scene& scene, GameSession& session, DevMode& dev,
                InputTape& tape) {
    DesktopLoopOptions loop;
    loop.width = options.windowWidth;
    loop.height = options.windowHeight;
    loop.contentDir = options.contentDir;
    loop.screenshotFile = options.screenshotFile;
    loop.screenshotFrame = options.screenshotFrame;
    loop.installTouchSource = !options.autoplay && !tape.Replaying();
    loop.beforeFrame = [&session, &dev](std::int64_t) {
        dev.BeforeFrame();
        session.BeforeFrame();
    };
    loop.frameDelta = [&tape](float measured) { return tape.FrameDelta(measured); };
    std::optional<AudioRun> audio; // closed before the scene's sources go
    loop.onOpened = [&audio] { audio.emplace(false); };
    return RunDesktopLoop(loop, scene, [&](std::int64_t frame) {
        if (options.frames >= 0 && frame + 1 >= options.frames) return false;
        if (options.screenshotFrame >= 0 && frame >= options.screenshotFrame) return false;
        return session.AfterFrame() && !tape.Finished();
    });
}

int Run(const CommandLine& options) {
    std::string error;
    InputTape tape;
    if (!tape.Prepare(options, error)) {
        std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
        return 2;
    }
    RegisterGameTypes();
    SetUpServices(options, tape);
    if (!tape.StartRecording(options, error)) {
        std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
        return 2;
    }
    // A headless run is silent from the start, so its sounds load without being resampled.
    std::optional<AudioRun> silentAudio;
    if (options.headless) silentAudio.emplace(true);
    GameSession session; // outlives the scene, whose signals call into it
    engine::AssetDatabase content(options.contentDir);
    const engine::Resources::Scope resources(content); // the records code finds by name ("Version")
    engine::Scene scene;
    engine::SceneObject* game = nullptr;
    try {
        content.LoadAll();
        game = &content.LoadScene("scenes/game", scene);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "royal-feast: bad content: %s\n", e.what());
        return 2;
    }
    if (!session.Attach(*game, SessionOptions(options), error)) {
        std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
        return 2;
    }
    DevMode dev(content, scene, options.dev);
    tape.InstallReplay();
    int status = 0;
    if (options.headless)
        RunHeadless(options, scene, session, dev, tape);
    else
        status = RunWindowed(options, scene, session, dev, tape);
    // A write to the events file failed (said then in one line): the run's record is incomplete.
    return status != 0 ? status : session.EventsFailed() ? 1 : 0;
}

// The version record of the content: "royal-feast 0.1.1".
int PrintVersion(const CommandLine& options) {
    RegisterGameTypes();
    engine::AssetDatabase content(options.contentDir);
    try {
        const engine::Ref<Toolkit::VersionData> version = Toolkit::VersionUtils::GetVersionData(content);
        if (!version.alive()) {
            std::fprintf(stderr, "royal-feast: the content has no version record\n");
            return 2;
        }
        std::printf("royal-feast %s\n", version->GetVersionLongName().c_str());
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "royal-feast: bad content: %s\n", e.what());
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "royal-feast: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    // Without a display one line says so before anything else is looked at.
    if (!options->headless && !options->version && !CheckDisplay()) return 2;
    std::vector<std::string> lookedAt;
    const auto content =
        ContentFolder::Find(ContentFolder::OfProcess(options->contentDir, argv[0]), lookedAt);
    if (!content) {
        std::fprintf(stderr, "royal-feast: %s\n", ContentFolder::NotFoundLine(lookedAt).c_str());
        return 2;
    }
    options->contentDir = content->string();
    if (options->version) return PrintVersion(*options);
    // The loaders turn their own failures into content errors; anything else is one line too.
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "royal-feast: %s\n", e.what());
        return 2;
    }
}
