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
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserLoop.h"
#endif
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

// The loaded game, in the order it is made; it goes in reverse.
struct GameRun {
    explicit GameRun(const std::string& contentDir) : content(contentDir), resources(content) {}
    GameSession session; // outlives the scene, whose signals call into it
    engine::AssetDatabase content;
    const engine::Resources::Scope resources; // the records code finds by name ("Version")
    engine::Scene scene;
    std::unique_ptr<DevMode> dev; // made once the game is loaded
};

// A windowed run: the window loop closes first, then the sound device, before the scene's sources go.
struct WindowedRun {
    std::unique_ptr<InputTape> tape;
    std::unique_ptr<GameRun> game;
    std::optional<AudioRun> audio;
    std::unique_ptr<WindowLoop> loop;
};

// The window at the application's frame rate, the mouse or a finger as the player's finger.
int RunWindowed(const CommandLine& options, std::unique_ptr<GameRun> game, std::unique_ptr<InputTape> tape) {
    auto run = std::make_shared<WindowedRun>();
    run->tape = std::move(tape);
    run->game = std::move(game);
    GameSession* const session = &run->game->session;
    InputTape* const replay = run->tape.get();
    DesktopLoopOptions loop;
    loop.width = options.windowWidth;
    loop.height = options.windowHeight;
    loop.contentDir = options.contentDir;
    loop.screenshotFile = options.screenshotFile;
    loop.screenshotFrame = options.screenshotFrame;
    loop.installTouchSource = !options.autoplay && !replay->Replaying();
    loop.beforeFrame = [session, dev = run->game->dev.get()](std::int64_t) {
        dev->BeforeFrame();
        session->BeforeFrame();
    };
    loop.frameDelta = [replay](float measured) { return replay->FrameDelta(measured); };
#ifndef __EMSCRIPTEN__
    loop.onOpened = [audio = &run->audio] { audio->emplace(false); };
#endif
    const std::int64_t frames = options.frames;
    const std::int64_t screenshotFrame = options.screenshotFrame;
    run->loop = WindowLoop::Open(loop, run->game->scene, [=](std::int64_t frame) {
        if (frames >= 0 && frame + 1 >= frames) return false;
        if (screenshotFrame >= 0 && frame >= screenshotFrame) return false;
        return session->AfterFrame() && !replay->Finished();
    });
    if (!run->loop) return 2;
#ifdef __EMSCRIPTEN__
    // The browser calls the same frame on each display refresh; the run lives until the loop ends. The
    // sound device opens after the first frame is drawn (the page's audio cannot play before the first
    // tap anyway), so that opening it does not hold the first picture back.
    engine::RunBrowserFrames([run] {
        const bool more = run->loop->Frame();
        if (!run->audio) run->audio.emplace(false);
        return more;
    });
    return 0;
#else
    const int status = RunFrames(*run->loop);
    // A write to the events file failed (said then in one line): the run's record is incomplete.
    return status != 0 ? status : session->EventsFailed() ? 1 : 0;
#endif
}

int Run(const CommandLine& options) {
    std::string error;
    auto tape = std::make_unique<InputTape>();
    if (!tape->Prepare(options, error)) {
        std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
        return 2;
    }
    RegisterGameTypes();
    SetUpServices(options, *tape);
    if (!tape->StartRecording(options, error)) {
        std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
        return 2;
    }
    // A headless run is silent from the start, so its sounds load without being resampled.
    std::optional<AudioRun> silentAudio;
    if (options.headless) silentAudio.emplace(true);
    auto game = std::make_unique<GameRun>(options.contentDir);
    engine::SceneObject* root = nullptr;
    try {
        game->content.LoadAll();
        root = &game->content.LoadScene("scenes/game", game->scene);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "royal-feast: bad content: %s\n", e.what());
        return 2;
    }
    if (!game->session.Attach(*root, SessionOptions(options), error)) {
        std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
        return 2;
    }
    game->dev = std::make_unique<DevMode>(game->content, game->scene, options.dev);
    tape->InstallReplay();
    if (!options.headless) return RunWindowed(options, std::move(game), std::move(tape));
    RunHeadless(options, game->scene, game->session, *game->dev, *tape);
    // A write to the events file failed (said then in one line): the run's record is incomplete.
    return game->session.EventsFailed() ? 1 : 0;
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
