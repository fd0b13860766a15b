#include "tests/support/TestWorld.h"

#include "game/GameTypes.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RunSeed.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderWorld.h"
#include "tests/support/Probe.h"

#include <cstdlib>

namespace test {

std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("ROYAL_FEAST_SOURCE")) return dir;
    return std::filesystem::current_path();
}

TestWorld::TestWorld() {
    RegisterGameTypes();
    RegisterTestTypes();
    Journal().clear();
    // Process-wide state starts afresh, as in a new run of the game; the scene brings its own.
    engine::ProcessState::Restart();
    // One fixed seed for the random source and the level generators, so that every test plays the same
    // way on every run; a test that wants other draws seeds again itself.
    engine::RunSeed::Set(kRandomSeed);
    scene_ = std::make_unique<engine::Scene>();
}

// The scene goes first: its OnDestroy hooks may still read templates.
TestWorld::~TestWorld() {
    scene_.reset();
    content_.reset();
    font_.reset();
}

// The world's own scene is current for the frame, even when another scene was made after it.
void TestWorld::Frame(float delta) {
    const engine::Scene::CurrentScope current(*scene_);
    engine::UpdateInput();
    scene_->Frame(delta);
}

void TestWorld::RunFor(float seconds, float delta) {
    const engine::Scene::CurrentScope current(*scene_);
    const float end = engine::Time::Now() + seconds;
    while (engine::Time::Now() < end - 1e-6f)
        Frame(delta);
}

engine::FontAtlas* TestWorld::UseFonts(const std::filesystem::path& directory) {
    font_ = std::make_unique<engine::Font>();
    font_->SetDirectory(directory);
    engine::RenderWorld::Of(*scene_).SetFont(engine::Ref<engine::Font>(font_.get()));
    return font_->Atlas();
}

engine::AssetDatabase& TestWorld::Content(const std::string& relativeFolder) {
    content_ = std::make_unique<engine::AssetDatabase>(SourceDir() / relativeFolder);
    return *content_;
}

} // namespace test
