/*
 * Loads the real game content and checks that it comes to life: the whole database with the game
 * scene, then one template cloned twice.
 */
#include "game/flow/CoreDefProvider.h"
#include "game/food/MoveToPosition.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Content, EveryAssetLoadsAndTheGameSceneComesToLife) {
    test::TestWorld world;
    AssetDatabase& content = world.Content();
    content.LoadAll();
    SceneObject& game = content.LoadScene("scenes/game", world.scene());
    world.Frames(3);
    EXPECT_TRUE(game.GetComponent<CoreDefProvider>()->coreDef.alive());
    EXPECT_TRUE(Toolkit::Pooling::PoolsManager::Instance().alive());
    EXPECT_NE(game.FindChild("Dynamic"), nullptr);
    // Anything logged above plain information fails the test, so a mere warning during loading or
    // the first frames counts as an error in the content.
    for (const engine::LogLine& line : world.log().Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST(Content, ABurgerIsBuiltFromNestedLayersAndStartsStill) {
    test::TestWorld world;
    SceneObject& burger = world.Content().LoadTemplate("templates/food/Burger");
    // Two clones of one template, so the layers are shown to be copied for each and not moved into
    // the first.
    SceneObject& a = Scene::Instantiate(burger);
    SceneObject& b = Scene::Instantiate(burger);
    for (SceneObject* clone : {&a, &b}) {
        for (const char* layer : {"BunBottom", "Patty", "Cheese", "BunTop"})
            EXPECT_NE(clone->FindChild(layer), nullptr) << layer;
        EXPECT_FLOAT_EQ(clone->FindChild("Patty")->Node().LocalPosition().y, 0.17f);
        EXPECT_FALSE(clone->GetComponent<MoveToPosition>()->enabled()) << "movers start disabled";
    }
    // Halfway through the move the height curve reaches 1.
    EXPECT_FLOAT_EQ(a.GetComponent<MoveToPosition>()->curveOffsetY.Evaluate(0.5f), 1.0f);
}
