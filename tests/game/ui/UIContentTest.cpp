// The authored screens: every UI template loads, and the real game scene comes to life with its UI,
// showing the main menu after its first frame without a warning.

#include "game/ui/UIRootController.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"
#include "tests/support/Scenario.h"
#include "toolkit/Localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(UiContent, EveryUiTemplateLoadsAndInstantiates) {
    test::TestWorld world;
    engine::AssetDatabase& content = world.Content();
    int templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content.Root() / "ui")) {
        if (entry.path().extension() != ".json") continue;
        const std::string asset = "ui/" + entry.path().stem().string();
        SCOPED_TRACE(asset);
        EXPECT_NO_THROW(engine::Scene::Instantiate(content.LoadTemplate(asset)));
        ++templates;
    }
    EXPECT_GE(templates, 10);
    world.Frames(2);
    for (const engine::LogLine& line : world.log().Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST(UiContent, TheGameSceneShowsTheMainMenuAfterItsFirstFrame) {
    test::Scenario s; // loads the scene and runs its first frame
    const engine::SceneObject* ui = s.world().scene().Find("UI");
    ASSERT_NE(ui, nullptr);
    const engine::Ref<UIRootController> root = ui->GetComponent<UIRootController>();
    ASSERT_TRUE(root.alive());
    EXPECT_TRUE(root->mainMenu->GetSceneObject().activeSelf());
    EXPECT_FALSE(root->coreGame->GetSceneObject().activeSelf());
    EXPECT_FALSE(root->gameOver->GetSceneObject().activeSelf());
    EXPECT_FALSE(root->victory->GetSceneObject().activeSelf());
    // The fixed labels are in the current language.
    const engine::Ref<engine::UiText> play =
        root->mainMenu->GetSceneObject().FindChild("PlayButton/Label")->GetComponent<engine::UiText>();
    EXPECT_EQ(play->text, Toolkit::Localization::LocalizationManager::Instance()->Localize("PLAY"));
    s.Frames(30);
    for (const engine::LogLine& line : s.world().log().Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

} // namespace
