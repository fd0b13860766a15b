/*
 * Checks the static Input that game code reads, with a ScriptedTouchSource behind it. Steps are
 * queued on the script, then a frame is run either through the test world, which updates Input
 * before the components, or by calling Input::Update directly. Source and frame are static state,
 * so the fixture sets a source before each test and resets Input afterwards.
 */
#include "platform/input/Input.h"

#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Notes in its Update what the game's input code would see.
class TouchReader : public Component {
    RF_OBJECT(TouchReader)
public:
    void Update() override {
        // One entry is added per frame even when there is no touch, with -1 in its place, so the
        // index in the list is the frame number.
        phases.push_back(Input::TouchCount() > 0 ? static_cast<int>(Input::GetTouch(0).phase) : -1);
        backs.push_back(Input::GetKeyUp(Key::Escape));
    }
    std::vector<int> phases;
    std::vector<bool> backs;
};
RF_OBJECT_IMPL(TouchReader)

class InputTest : public ::testing::Test {
protected:
    // Input shares ownership of the script, so a test can go on adding steps to it after this
    // call.
    void SetUp() override { Input::SetSource(script); }
    void TearDown() override { Input::Reset(); }

    // One frame of the app loop (the test world reads input first, then runs the scene).
    void Frame() { world.Frame(); }

    test::TestWorld world;
    std::shared_ptr<ScriptedTouchSource> script = std::make_shared<ScriptedTouchSource>();
};

int Phase(TouchPhase p) {
    return static_cast<int>(p);
}

} // namespace

TEST_F(InputTest, HandsEveryComponentTheFramesTouchesAndKeys) {
    const Ref<TouchReader> reader = world.CreateWith<TouchReader>("Reader");
    // The key step takes no frame of its own but joins the step after it. Began is frame 0, the
    // hold is frame 1, the lift and the key release share frame 2, and the wait leaves frame 3
    // empty.
    script->Down({5, 5}).Hold().ReleaseKey(Key::Escape).Up().Wait();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_THAT(reader->phases, ElementsAre(Phase(TouchPhase::Began), Phase(TouchPhase::Stationary),
                                            Phase(TouchPhase::Ended), -1));
    EXPECT_THAT(reader->backs, ElementsAre(false, false, true, false));
}

TEST_F(InputTest, KeepsTheFrameUntilTheNextUpdate) {
    script->Down({7, 9});
    Input::Update();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{7, 9}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "reading twice changes nothing";
    // The script has run out with the finger still down, so the touch stays and turns from Began
    // to Stationary.
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, RefusesATouchIndexPastTheCount) {
    // With no steps queued the frame is empty, which makes even index 0 out of range.
    Input::Update();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, ReportsNothingWithoutASource) {
    script->Down({1, 1}).ReleaseKey(Key::Escape);
    // The queued steps stay in the script, since an Update without a source doesn't call its
    // BeginFrame.
    Input::SetSource(nullptr);
    Input::Update();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(script->Done()) << "the script waits for a source that reads it";
}
