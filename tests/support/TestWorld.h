#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/scene/Scene.h"

namespace test {

// The repository's root, for tests that read content/ or test fixtures.
std::filesystem::path SourceDir();

// A fresh headless world per test: every type registered, a scene driven at a fixed delta, and a
// log capture that tests assert exact lines against.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kRandomSeed = 20261222;

    TestWorld();
    ~TestWorld();

    engine::Scene& scene() { return *scene_; }
    engine::LogCapture& log() { return log_; }

    // One frame of the game loop: input first, then the scene.
    void Frame(float delta = kFrame);
    void Frames(int count, float delta = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(delta);
    }
    // Runs frames of `delta` until at least `seconds` of game time have passed.
    void RunFor(float seconds, float delta = kFrame);

    engine::SceneObject& Create(const std::string& name, engine::SceneNode* parent = nullptr) {
        return scene_->CreateObject(name, parent);
    }
    template <class T>
    engine::Ref<T> CreateWith(const std::string& name, engine::SceneNode* parent = nullptr) {
        return Create(name, parent).AddComponent<T>();
    }

    // Content under a folder relative to the repository (default: the real content/).
    engine::AssetDatabase& Content(const std::string& relativeFolder = "content");
    // The database the last Content() call opened.
    engine::AssetDatabase& ContentDatabase() { return *content_; }

    // The scene draws its texts with the fonts of this folder (DejaVuSans.ttf and its bold), as a
    // scene loaded from content draws with its content's; the atlas, or null when none could be read.
    engine::FontAtlas* UseFonts(const std::filesystem::path& directory);

private:
    engine::LogCapture log_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::AssetDatabase> content_;
    std::unique_ptr<engine::Font> font_;
};

} // namespace test
