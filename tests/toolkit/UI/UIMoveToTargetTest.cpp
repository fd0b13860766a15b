/*
 * Follows an element on its flight to a target and checks where it is in each frame, when it
 * reports its arrival and what stops it. A flight begins when the element is activated, on
 * StartMove and, with auto start, once more on the first frame, so several can run on one element.
 * Each waits for the end of the frame, then for its delay, then steps along its curves and raises
 * onMoveDone. Elements are set up while inactive, since activation already starts a flight.
 */
#include "toolkit/UI/UIMoveToTarget.h"

#include "platform/core/AnimationCurve.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using Toolkit::Pooling::PooledObject;
using Toolkit::Pooling::PoolsManager;
using Toolkit::UI::UIMoveToTarget;

namespace {

constexpr float kFrame = 0.25f; // a steady 4 frames per second

// Notes the element's position in the middle of each frame, after the routines that wait for time.
class MidFrameWatch : public Component {
    RF_OBJECT(MidFrameWatch)
public:
    void LateUpdate() override {
        // The timeline is unset when the component is added, so nothing is noted until a test
        // supplies one.
        if (timeline) timeline->push_back("mid " + Text(GetComponent<UiRect>()->anchoredPosition));
    }
    static std::string Text(Vec2 p) { return Format("{0:0.00},{1:0.00}", p.x, p.y); }
    std::vector<std::string>* timeline = nullptr;
};
RF_OBJECT_IMPL(MidFrameWatch)

// A coin at the origin of an empty parent rectangle and a goal at (1, 1), with linear curves; flights
// are started by hand (no auto start).
class Flight : public ::testing::Test {
protected:
    Flight() {
        // Off while target, curves and flags are set; a test switches it on when its own settings
        // are complete.
        coin.SetActive(false);
        rect = coin.AddComponent<UiRect>();
        move = coin.AddComponent<UIMoveToTarget>();
        move->target = Ref<SceneObject>(goal);
        move->xCurve = AnimationCurve::Linear(0, 0, 1, 1);
        move->yCurve = AnimationCurve::Linear(0, 0, 1, 1);
        move->autoStart = false;
        // Arrivals go into the same list as the positions, which makes their place within a frame
        // visible.
        move->onMoveDone.AddListener([this] { timeline.push_back("done"); });
        goal.Node().SetLocalPosition({1, 1, 0});
    }
    // The frame's end: the position then, and whether the flight reported its arrival.
    void Frame() {
        world.Frame(kFrame);
        timeline.push_back("end " + MidFrameWatch::Text(rect->anchoredPosition));
    }

    test::TestWorld world;
    // Goal and coin are made by world, so it has to stay declared above them.
    SceneObject& goal = world.Create("Goal");
    SceneObject& coin = world.Create("Coin");
    Ref<UiRect> rect;
    Ref<UIMoveToTarget> move;
    std::vector<std::string> timeline;
};

TEST_F(Flight, StepsOncePerFrameFromTheFrameAfterItStartsAndReportsTheArrivalAFrameAfterTheLastStep) {
    move->animDuration = 1;
    coin.AddComponent<MidFrameWatch>()->timeline = &timeline;
    coin.SetActive(true);
    for (int i = 0; i < 6; ++i)
        Frame();
    // The first step comes when the zero wait ends, the others at the ends of the frames.
    EXPECT_THAT(timeline,
                ElementsAre("mid 0.00,0.00", "end 0.00,0.00", "mid 0.25,0.25", "end 0.50,0.50",
                            "mid 0.50,0.50", "end 0.75,0.75", "mid 0.75,0.75", "end 1.00,1.00",
                            "mid 1.00,1.00", "done", "end 1.00,1.00", "mid 1.00,1.00", "end 1.00,1.00"));
}

struct TimingCase {
    const char* name;
    float initialDelay;
    float animDuration;
    int arrivalFrame; // the frame that raises onMoveDone, counted from 1
};

TEST(FlightTiming, TheArrivalComesAfterTheEndOfTheFrameTheDelayAndTheDuration) {
    // Without delay the zero wait that starts at the end of frame 1 is over in frame 2. A delay of
    // 0.5 s lasts two frames and ends in frame 3. A flight of 1 s adds three frames to either,
    // because its first two steps share a frame: 2 + 3 = 5 and 3 + 3 = 6.
    const std::vector<TimingCase> cases = {
        {"no delay, no duration", 0, 0, 2},
        {"half a second of delay", 0.5f, 0, 3},
        {"one second of flight", 0, 1, 5},
        {"both", 0.5f, 1, 6},
    };
    for (const TimingCase& c : cases) {
        test::TestWorld world;
        SceneObject& goal = world.Create("Goal");
        goal.Node().SetLocalPosition({7, 9, 0});
        SceneObject& coin = world.Create("Coin");
        coin.SetActive(false);
        const Ref<UiRect> rect = coin.AddComponent<UiRect>();
        rect->anchoredPosition = {3, 4};
        const Ref<UIMoveToTarget> move = coin.AddComponent<UIMoveToTarget>();
        move->target = Ref<SceneObject>(goal);
        move->initialDelay = c.initialDelay;
        move->animDuration = c.animDuration;
        move->xCurve = move->yCurve = AnimationCurve::Linear(0, 0, 1, 1);
        int arrivedAt = 0;
        // A later arrival overwrites an earlier one, so the number checked is that of the last
        // flight to land.
        move->onMoveDone.AddListener([&] { arrivedAt = static_cast<int>(Time::FrameCount()); });
        coin.SetActive(true);
        world.Frames(8, kFrame);
        EXPECT_EQ(arrivedAt, c.arrivalFrame) << c.name << " (auto start adds a flight of the same timing)";
        const Vec2 expected = c.animDuration > 0 ? Vec2{7, 9} : Vec2{3, 4};
        EXPECT_EQ(rect->anchoredPosition, expected) << c.name << ": a flight without duration does not move";
    }
}

TEST_F(Flight, EveryActivationAndStartMoveStartsAFlightAndAutoStartOneMoreOnTheFirstFrame) {
    move->autoStart = true;
    coin.SetActive(true);
    // The second of three flights: activation started the first, and auto start adds the third
    // when the frames begin. The default duration lets them all land within three frames.
    move->StartMove();
    world.Frames(3, kFrame);
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "done"), 3);
}

TEST_F(Flight, DeactivatingTheElementStopsItsFlightsForGood) {
    move->animDuration = 1;
    coin.SetActive(true);
    // Long enough for the flight to be halfway, at (0.5, 0.5), when it is cut off.
    world.Frames(2, kFrame);
    coin.SetActive(false);
    const Vec2 stoppedAt = rect->anchoredPosition;
    world.Frames(6, kFrame);
    EXPECT_EQ(rect->anchoredPosition, stoppedAt);
    // These frames are run on the world directly, which adds no position notes, so an entry here
    // could only be an arrival.
    EXPECT_TRUE(timeline.empty());
}

TEST_F(Flight, TheFlightStartsFromWhereCodePutTheElementsNode) {
    move->animDuration = 0.5f;
    rect->anchoredPosition = {5, 5};
    coin.SetActive(true);
    // Moves the element after activation but before the flight's first step, replacing the (5, 5)
    // set above.
    coin.Node().SetLocalPosition({-1, -1, 0}); // as placing it over a world point does
    world.Frames(5, kFrame);
    EXPECT_EQ(rect->anchoredPosition, Vec2(1, 1));
    EXPECT_EQ(coin.Node().LocalPosition(), Vec3(1, 1, 0)) << "the node follows the element at once";
}

// Two flights started together on a pooled coin: with destroyOnEnd the first arrival releases the
// coin, which stops the other.
TEST(FlightRelease, TheFirstArrivalReleasesAPooledElementAndStopsTheOtherFlight) {
    for (const bool destroyOnEnd : {true, false}) {
        // Declared before world, so the template outlives it and everything made from it. It is
        // not placed in the scene itself.
        auto coinTemplate = std::make_unique<SceneObject>("Coin");
        test::TestWorld world;
        SceneObject& container = world.Create("PoolsContainer");
        SceneObject& pools = world.Create("Pools");
        // The manager needs its container when it starts, so its object is switched on only after
        // that is set.
        pools.SetActive(false);
        pools.AddComponent<PoolsManager>()->poolsContainer = Ref<SceneObject>(container);
        pools.SetActive(true);
        coinTemplate->AddComponent<PooledObject>();
        coinTemplate->AddComponent<UiRect>();
        const Ref<UIMoveToTarget> templateMove = coinTemplate->AddComponent<UIMoveToTarget>();
        // Leaves exactly two flights, one from the activation and one from StartMove.
        templateMove->autoStart = false;
        templateMove->animDuration = 0.5f;
        templateMove->destroyOnEnd = destroyOnEnd;
        SceneObject& panel = world.Create("Panel");
        templateMove->target = Ref<SceneObject>(panel);

        const Ref<UIMoveToTarget> coin = PoolsManager::InstantiateTemplate(templateMove, &panel.Node());
        int arrivals = 0;
        coin->onMoveDone.AddListener([&] { ++arrivals; });
        coin->GetSceneObject().SetActive(true);
        coin->StartMove();
        world.Frames(6, kFrame);
        // Both flights are due together. With destroyOnEnd the first to land returns the coin to
        // its pool, which switches it off and marks it unused, and the second is stopped before it
        // can report. Otherwise both report and the coin stays in use.
        EXPECT_EQ(arrivals, destroyOnEnd ? 1 : 2) << destroyOnEnd;
        EXPECT_EQ(coin->GetSceneObject().activeSelf(), !destroyOnEnd) << destroyOnEnd;
        EXPECT_EQ(coin->GetComponent<PooledObject>()->Used(), !destroyOnEnd) << destroyOnEnd;
    }
}

} // namespace
