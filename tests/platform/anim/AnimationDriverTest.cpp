/*
 * Exercises the animation driver as a store of declared parameters plus a current state, read back
 * by the same names or ids that gameplay code uses. Setting a value or playing a state takes
 * effect at once, while triggers wait for the next world frame, which consumes them and lists them
 * for that frame alone. Most tests share one small runner model built in code; the last loads a
 * template from fixtures instead. Misuse is checked through the world's log, since the driver
 * warns and carries on.
 */
#include "platform/anim/AnimationDriver.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Built inactive, so that it wakes with its declarations in place, as a loaded model does.
Ref<AnimationDriver> RunnerModel(test::TestWorld& world) {
    SceneObject& runner = world.Create("Runner");
    runner.SetActive(false);
    const Ref<AnimationDriver> anim = runner.AddComponent<AnimationDriver>();
    // The default state and the parameters must be declared before the object is activated below,
    // since waking puts the driver into that state.
    anim->defaultState = "Idle";
    anim->AddParameter("IsCarrying", AnimParameterType::Bool);
    anim->AddParameter("Speed", AnimParameterType::Float);
    anim->AddParameter("Lives", AnimParameterType::Int);
    anim->AddParameter("Stun", AnimParameterType::Trigger);
    runner.SetActive(true);
    return anim;
}

} // namespace

TEST(AnimationDriver, HashesNamesAsTheirCrc32ReadAsASignedInt) {
    // A checksum above 2147483647 turns negative as a signed int: "Speed" gives 3471299058, and
    // taking off 4294967296 leaves -823668238. The ids must match exactly, as code may hold them
    // as plain numbers.
    const struct {
        const char* name;
        int hash;
    } cases[] = {{"Speed", -823668238},
                 {"Idle", 2081823275},
                 {"Run", 1748754976},
                 {"Jump", 125937960},
                 {"Base Layer.Idle", 1432961145},
                 {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimationDriver::StringToHash(c.name), c.hash) << c.name;
}

TEST(AnimationDriver, ReachesAParameterByNameOrByIdAlike) {
    test::TestWorld world;
    const Ref<AnimationDriver> anim = RunnerModel(world);
    const int speed = AnimationDriver::StringToHash("Speed");

    // Written by name and read by id, then the other way round, so both routes must lead to the
    // same stored value.
    anim->SetFloat("Speed", 0.75f);
    EXPECT_FLOAT_EQ(anim->GetFloat(speed), 0.75f);
    anim->SetFloat(speed, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);

    anim->SetBool(AnimationDriver::StringToHash("IsCarrying"), true);
    EXPECT_TRUE(anim->GetBool("IsCarrying"));
    anim->SetInteger("Lives", 2);
    EXPECT_EQ(anim->GetInteger(AnimationDriver::StringToHash("Lives")), 2);
    EXPECT_TRUE(anim->HasParameter(speed));
    // An unknown name or a wrong type would have logged a warning, so an empty log shows that each
    // lookup was resolved.
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(AnimationDriver, TakesATriggerOnceAtTheNextAnimationUpdate) {
    test::TestWorld world;
    const Ref<AnimationDriver> anim = RunnerModel(world);
    anim->SetTrigger("Stun");
    anim->SetTrigger("Stun"); // twice before the update counts once
    EXPECT_TRUE(anim->IsTriggerSet("Stun"));

    // The frame's update clears the flag, raises the running count by one and lists the id among
    // those consumed.
    world.Frame();
    EXPECT_FALSE(anim->IsTriggerSet("Stun"));
    EXPECT_EQ(anim->TriggerCount("Stun"), 1);
    EXPECT_THAT(anim->ConsumedTriggersThisFrame(), ElementsAre(AnimationDriver::StringToHash("Stun")));
    EXPECT_TRUE(anim->TriggerConsumedThisFrame("Stun"));

    world.Frame();
    // The count is a total and stays, whereas the list covers a single frame and is empty again.
    EXPECT_EQ(anim->TriggerCount("Stun"), 1);
    EXPECT_THAT(anim->ConsumedTriggersThisFrame(), IsEmpty());
}

TEST(AnimationDriver, KeepsATriggerSetUntilTheUpdateAndForgetsAResetOne) {
    test::TestWorld world;
    const Ref<AnimationDriver> anim = RunnerModel(world);
    anim->SetTrigger("Stun");
    // Withdrawn before an update saw it, the trigger is neither counted nor listed.
    anim->ResetTrigger("Stun");
    world.Frame();
    EXPECT_EQ(anim->TriggerCount("Stun"), 0);
    EXPECT_THAT(anim->ConsumedTriggersThisFrame(), IsEmpty());
}

TEST(AnimationDriver, StartsAStateAtOnceAndRecordsItForTheFrame) {
    test::TestWorld world;
    const Ref<AnimationDriver> anim = RunnerModel(world);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");

    // The state changes inside the call, without waiting for a frame. The list of started states
    // shows it during the next frame and drops it in the one after, while the state itself stays
    // current.
    anim->Play("Throw");
    EXPECT_EQ(anim->CurrentStateName(), "Throw");
    EXPECT_EQ(anim->CurrentStateHash(), AnimationDriver::StringToHash("Throw"));
    world.Frame();
    EXPECT_THAT(anim->StartedStatesThisFrame(), ElementsAre(AnimationDriver::StringToHash("Throw")));
    world.Frame();
    EXPECT_THAT(anim->StartedStatesThisFrame(), IsEmpty());
    EXPECT_EQ(anim->CurrentStateName(), "Throw");
}

TEST(AnimationDriver, ReportsParametersItDoesNotDeclareAndChangesNothing) {
    test::TestWorld world;
    const Ref<AnimationDriver> anim = RunnerModel(world);
    // Three different mistakes: an unknown name, an unknown id and a known name used with the
    // wrong type. An id has no name to report, so its warning gives the number.
    anim->SetFloat("Sped", 1);
    anim->SetTrigger(1234);
    anim->SetBool("Speed", true);
    EXPECT_FALSE(anim->HasParameter("Sped"));
    // The Bool write must not spill into the Float of that name, which keeps its default of zero.
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0);
    EXPECT_THAT(world.log().Texts(LogLevel::Warning),
                ElementsAre("Parameter 'Sped' does not exist.", "Parameter 'Hash #1234' does not exist.",
                            "Parameter 'Speed' is a Float, not a Bool."));
}

TEST(AnimationDriver, ReturnsToItsDefaultsWhenDisabledAndIgnoresChangesMeanwhile) {
    test::TestWorld world;
    const Ref<AnimationDriver> anim = RunnerModel(world);
    anim->SetBool("IsCarrying", true);
    anim->SetTrigger("Stun");
    anim->Play("Throw");

    // Deactivating resets parameters, triggers and state immediately; no frame runs before the
    // checks.
    anim->GetSceneObject().SetActive(false);
    EXPECT_FALSE(anim->GetBool("IsCarrying"));
    EXPECT_FALSE(anim->IsTriggerSet("Stun"));
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetBool("IsCarrying", true);
    EXPECT_FALSE(anim->GetBool("IsCarrying"));
    // Exactly one warning, for the write: reading an inactive driver is allowed and stays silent.
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "AnimationDriver is not active; the change is ignored."),
              1u);
}

TEST(AnimationDriver, LoadsItsDeclaredParametersWithTheirDefaultsAndKeepsThemInClones) {
    test::TestWorld world;
    AssetDatabase& db = world.Content("tests/platform/anim/fixtures");
    // The instance is a clone of the loaded template, so the declarations have to survive both the
    // loading and the copying.
    SceneObject& runner = Scene::Instantiate(db.LoadTemplate("templates/Runner"));
    const Ref<AnimationDriver> anim = runner.GetComponent<AnimationDriver>();
    ASSERT_TRUE(anim.alive());

    EXPECT_EQ(anim->controller, "animations/Runner");
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    ASSERT_EQ(anim->parameters.size(), 4u);
    EXPECT_EQ(anim->parameters[3].type, AnimParameterType::Trigger);
    EXPECT_FALSE(anim->GetBool("IsCarrying"));
    // The fixture's defaults differ from zero, so a parameter that lost its default on the way
    // would show up here and in the count of lives.
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(anim->GetInteger("Lives"), 3);
    EXPECT_FALSE(anim->IsTriggerSet("Stun"));
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}
