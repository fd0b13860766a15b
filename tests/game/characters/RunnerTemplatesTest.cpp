/*
 * Loads the authored player and AI runner templates and checks that their parts refer to each
 * other properly and that a runner moves as it should. The fixture puts the game's CoreDef, a
 * floor and an ItemsController under one game root, and Make places a runner there and gives it a
 * team. The parameterised tests run once for each template, while the last test looks at the
 * loaded templates directly, without making a runner from them.
 */
#include "game/characters/AI.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/food/ItemHandler.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using engine::Ref;
using engine::SceneObject;

namespace {

// The authored runners, made under a game root with the real rules, standing on a floor.
class RunnerTemplatesTest : public ::testing::TestWithParam<const char*> {
protected:
    RunnerTemplatesTest() {
        game.AddComponent<CoreDefProvider>()->coreDef = def;
        engine::SceneObject& floor = world.Create("Floor", &game.Node());
        // The box is 1 high and its middle is at -0.5, so its top lies at y 0, the height the
        // running test expects of the body.
        floor.Node().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        items = world.CreateWith<ItemsController>("Items", &game.Node());
    }

    // Makes the runner under the game root, next to the rules and items, and puts it in team 1.
    // The order matters to callers: the team is set before the AI is given its items.
    Ref<Character> Make() {
        SceneObject& runner = engine::Scene::Instantiate(content.LoadTemplate(GetParam()), &game.Node());
        const Ref<Character> character = runner.GetComponent<Character>();
        character->SetTeam(1, items, nullptr);
        // The player's template has no AI, so the reference is unset and this step is skipped for
        // it.
        if (const Ref<AI> ai = runner.GetComponent<AI>(); ai.IsSet()) ai->InitAI(items, nullptr);
        return character;
    }

    test::TestWorld world;
    engine::AssetDatabase& content = world.Content();
    Ref<CoreDef> def = content.Get<CoreDef>("defs/CoreDef");
    SceneObject& game = world.Create("Game");
    Ref<ItemsController> items;
};

TEST_P(RunnerTemplatesTest, TheRunnerIsWiredToItsBodyStackAndTeam) {
    const Ref<Character> character = Make();
    const Ref<ItemsCharacter> stack = character->itemsCharacter;
    ASSERT_TRUE(stack.alive());
    const Ref<BodyCharacterController> controller = character->bodyCharacterController;
    ASSERT_TRUE(controller.alive());
    // The references must point at components on the controller's own object, not merely be set.
    EXPECT_EQ(controller->body, controller->GetComponent<engine::PhysicsBody>());
    EXPECT_EQ(stack->itemHandler, controller->GetComponent<ItemHandler>()) << "the body hears the bumps";
    // Together with the next check this makes a chain: the stack is under the mover and the mover
    // under the body, so the carried stack follows the runner.
    EXPECT_TRUE(stack->stackController->Node().IsChildOf(character->mover->Node()));
    EXPECT_TRUE(character->mover->Node().IsChildOf(controller->Node())) << "the mover moves with the body";
    // Team 1 is the one Make passes to SetTeam; the two must agree.
    EXPECT_EQ(character->renderer->material, def->teams[1].materialCharacter);
    for (const char* parameter : {"IsCarrying", "Speed", "Stun"})
        EXPECT_TRUE(character->anim->HasParameter(parameter)) << parameter;
}

TEST_P(RunnerTemplatesTest, ADrivenRunnerRunsUprightAlongTheFloorFacingWhereItGoes) {
    const Ref<Character> character = Make();
    // 0.6 s for the runner to come to rest on the floor before it is driven.
    world.Frames(30, 0.02f);
    const Ref<BodyCharacterController> controller = character->bodyCharacterController;
    // Both templates are driven at the AI's top speed, towards negative x, so the runner has to
    // turn to face the way it goes.
    controller->requestVelocity = {-def->AI.maxMoveSpeed, 0, 0};
    world.Frames(50, 0.02f);
    const engine::SceneNode& body = controller->Node();
    // 50 frames of 0.02 s are one second, so the distance covered equals the speed. The 0.2 leaves
    // room for getting up to speed.
    EXPECT_NEAR(body.Position().x, -def->AI.maxMoveSpeed, 0.2f) << "a second at full speed";
    EXPECT_NEAR(body.Position().y, 0, 0.05f) << "on the floor";
    EXPECT_TRUE(engine::Near(body.Forward(), {-1, 0, 0}, 1e-4f));
    EXPECT_TRUE(engine::Near(body.Up(), {0, 1, 0}, 1e-4f));
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(world.log().Lines().empty()) << world.log().Lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(Authored, RunnerTemplatesTest,
                         ::testing::Values("templates/characters/PlayerRunner",
                                           "templates/characters/AIRunner"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Names the test after the template: "AI" is found in the path of
                             // AIRunner and not in that of PlayerRunner.
                             return std::string(param.param).find("AI") != std::string::npos ? "AI"
                                                                                             : "Player";
                         });

TEST(RunnerTemplates, ThePlayersRunnerCarriesItsPlayerAndJoystickAndTheAIsItsAI) {
    test::TestWorld world;
    engine::AssetDatabase& content = world.Content();
    // Compares references inside the template itself, so they must already be right before a
    // runner is made from it.
    const SceneObject& player = content.LoadTemplate("templates/characters/PlayerRunner");
    EXPECT_EQ(player.GetComponent<Player>()->character, player.GetComponent<Character>());
    EXPECT_EQ(player.GetComponent<Player>()->joystickController, player.GetComponent<JoystickController>());
    EXPECT_GT(player.GetComponent<JoystickController>()->maxScreenRatio, 0);
    const SceneObject& ai = content.LoadTemplate("templates/characters/AIRunner");
    EXPECT_EQ(ai.GetComponent<AI>()->character, ai.GetComponent<Character>());
    EXPECT_FALSE(ai.GetComponent<Player>().IsSet());
}

} // namespace
