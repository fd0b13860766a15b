// The coins display: when the coins of a win leave, where each one pops up, and the sounds of a win and
// of every arrival.

#include "game/ui/UICoins.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TestWorld.h"
#include "tests/toolkit/UI/WorldOverlay.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/core/SFXInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using Toolkit::Pooling::PooledObject;
using Toolkit::Pooling::PoolsManager;
using Toolkit::UI::UIMoveToTarget;

namespace {

// Sends wins to a coins display and checks the trace they leave. A watcher component on the coin
// template adds an entry to one shared list whenever a coin is enabled, and fills in its position
// later in the same frame; the tests compare those times and positions with the expected schedule
// and projection. Sounds are counted as child objects of the display. Time advances in fixed steps
// of this length, so a coin can leave up to one step after it is due.
constexpr float kFrame = 0.01f;

struct Launch {
    float time;
    Vec3 position; // local, under the coins' container
};
// The list is shared by the watchers, which the scene creates, and the tests, which have no direct
// hold on them. It outlives each test, so it has to be cleared before launches are counted.
std::vector<Launch>& Launches() {
    static std::vector<Launch> launches;
    return launches;
}

// Notes when a coin pops up, and where it is later in that frame, before its flight moves it.
class CoinWatch : public Component {
    RF_OBJECT(CoinWatch)
public:
    // Runs at every activation, so a coin that its pool hands out again adds a new entry. The
    // entry is remembered by index, not by address, because the vector may move its elements as it
    // grows.
    void OnEnable() override {
        index = Launches().size();
        Launches().push_back({Time::Now(), {}});
        placed = false;
    }
    void LateUpdate() override {
        // Only the first late update after an activation writes; later ones would overwrite the
        // starting point with positions along the flight.
        if (!placed) Launches()[index].position = Node().LocalPosition();
        placed = true;
    }

private:
    std::size_t index = 0;
    // Starts as true so that nothing is written before an activation has reserved an entry.
    bool placed = true;
};
RF_OBJECT_IMPL(CoinWatch)

std::unique_ptr<AudioClip> Clip(const char* name) {
    // Twice the sample rate gives two seconds of constant signal, longer than the 0.9 s over which
    // the pooling test adds up its sounds, so the first is still playing when the third is
    // counted.
    return AudioClip::FromPcm(
        name, {1, AudioEngine::kSampleRate, std::vector<float>(AudioEngine::kSampleRate * 2, 0.1f)});
}

// Coins over the reference canvas of a camera at the origin looking along +z, popping up under the
// overlay's panel and flying to a target beside it; the coins of a 1-coin win leave 0.1 s apart, and
// those of a bigger win are spread over 1 s.
class Coins : public ::testing::Test {
protected:
    Coins() {
        // The launch list and the audio engine are shared by the whole process, so whatever an
        // earlier test left in them is dropped first.
        Launches().clear();
        AudioEngine::Instance().StopAll();
        coin->SetActive(false); // instances are made inactive and shown once placed
        coin->AddComponent<UiRect>();
        const Ref<UIMoveToTarget> move = coin->AddComponent<UIMoveToTarget>();
        // A short, linear flight: a coin arrives 0.1 s after leaving, well within the time each
        // test runs on.
        move->animDuration = 0.1f;
        move->xCurve = AnimationCurve::Linear(0, 0, 1, 1);
        move->yCurve = AnimationCurve::Linear(0, 0, 1, 1);
        move->autoStart = false;
        move->destroyOnEnd = true;
        coin->AddComponent<CoinWatch>();
        coins = world.CreateWith<UICoins>("Coins");
        coins->poppingCurrencyTemplate = move;
        coins->poppingCont = overlay.panel->GetSceneObject();
        coins->currencyTargetPos = overlay.label;
        // Together these give the spacing of a win: the smaller of 0.1 s and 1 s divided by the
        // number of coins.
        coins->minPoppinCoinDT = 0.1f;
        coins->maxPoppingCoinGroupDuration = 1;
        source.Node().SetPosition(test::kWorldPoint);
        world.Frames(3, kFrame);
    }

    // The local position under the panel of an element placed over the world point.
    Vec3 OverPoint(Vec3 p) const {
        const Vec3 v = overlay.camera->WorldToViewportPoint(p);
        // The viewport runs from 0 to 1, so it is scaled to 1080 by 1920, shifted by half of that
        // to a centred origin, and then made relative to the panel, which sits at (100, 50). The
        // middle of the view, (0.5, 0.5), gives (-100, -50).
        return {v.x * 1080 - 540 - 100, v.y * 1920 - 960 - 50, 0};
    }
    // Seconds from `from` to each launch.
    std::vector<float> Since(float from) const {
        std::vector<float> times;
        for (const Launch& l : Launches())
            times.push_back(l.time - from);
        return times;
    }
    // Relies on each sound being a child of the display named after its clip; a sound counts for
    // as long as that child exists.
    int Sounds(const std::string& clip) const {
        int n = 0;
        for (std::size_t i = 0; i < coins->Node().ChildCount(); ++i)
            if (coins->Node().Child(i).GetSceneObject().GetName() == "SFX_" + clip) ++n;
        return n;
    }

    // Must stay the first member: the overlay, the source and the display are built in this world,
    // and members are destroyed in reverse order, so it also goes last.
    test::TestWorld world;
    test::WorldOverlay overlay{world, {1080, 1920}};
    // Owned here and not by the world, so the template is never itself a coin on screen.
    std::unique_ptr<SceneObject> coin = std::make_unique<SceneObject>("Coin");
    SceneObject& source = world.Create("Source");
    Ref<UICoins> coins;
};

// Each coin leaves in the first frame at or after its time.
void ExpectSpacing(const std::vector<float>& times, float spacing) {
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "coin " << k);
        // With a spacing of 0.05, coin 3 is due at 0.15 s and may leave up to 0.16 s; the extra
        // 1e-4 covers float error.
        const float due = spacing * static_cast<float>(k);
        EXPECT_GE(times[k], due - 1e-4f);
        EXPECT_LE(times[k], due + kFrame + 1e-4f);
    }
}

TEST_F(Coins, TheCoinsOfAWinLeaveOneAfterAnotherSpreadOverAtMostASecond) {
    // Twenty coins share one second, 1 / 20 = 0.05 s each. Five would get 0.2 s and a single one 1
    // s, so both are held to the 0.1 s step.
    const struct {
        int count;
        float spacing;
    } cases[] = {{20, 0.05f}, {5, 0.1f}, {1, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " coins");
        Launches().clear();
        // An idle pause lets the previous case's coins finish, so this win starts at once instead
        // of queueing behind them.
        world.RunFor(2, kFrame);
        const float won = Time::Now();
        coins->OnWinCurrency(c.count, source);
        world.RunFor(1.5f, kFrame);
        ASSERT_EQ(Launches().size(), static_cast<std::size_t>(c.count));
        ExpectSpacing(Since(won), c.spacing);
        // The queue moves on by one step per coin, the last included: 20 coins reserve 1 s,
        // although the last leaves at 0.95 s.
        EXPECT_NEAR(coins->nextPoppingCoinMinTime - won, c.spacing * static_cast<float>(c.count), 1e-4f);
    }
}

TEST_F(Coins, TheLastOfTwentyCoinsLeavesNineteenStepsAfterTheFirst) {
    coins->OnWinCurrency(20, source);
    world.RunFor(1.5f, kFrame);
    ASSERT_EQ(Launches().size(), 20u);
    EXPECT_NEAR(Launches().back().time - Launches().front().time, 0.95f, kFrame + 1e-4f);
}

TEST_F(Coins, ASecondWinWaitsBehindTheCoinsStillQueued) {
    coins->OnWinCurrency(20, source);
    world.RunFor(0.2f, kFrame);
    coins->OnWinCurrency(5, source);
    world.RunFor(2, kFrame);
    ASSERT_EQ(Launches().size(), 25u);
    const float first = Launches().front().time;
    // The first win reserves 20 steps of 0.05 s, so the second, made at 0.2 s, starts at 1 s and
    // then keeps its own spacing of 0.1 s.
    EXPECT_NEAR(Launches()[20].time - first, 1.0f, kFrame + 1e-4f);
    EXPECT_NEAR(Launches()[21].time - Launches()[20].time, 0.1f, kFrame + 1e-4f);
}

TEST_F(Coins, AWinOfNoCoinSendsNoCoinButPlaysTheWinSound) {
    const std::unique_ptr<AudioClip> won = Clip("Won");
    coins->collectCoinSFX.clip = won.get();
    for (const int count : {0, -3}) {
        coins->OnWinCurrency(count, source);
        world.Frames(5, kFrame);
    }
    EXPECT_TRUE(Launches().empty());
    EXPECT_EQ(Sounds("Won"), 2);
    coins->OnWinCurrency(3, source);
    // Checked without running a frame: the win sound starts inside the call itself, and three
    // coins still make one sound.
    EXPECT_EQ(Sounds("Won"), 3) << "once per win";
}

TEST_F(Coins, TheFirstCoinPopsExactlyOverTheSourceAndTheOthersWithinTheOffsetBox) {
    coins->maxPoppingCoinGroupDelta = {1, 1, 1};
    coins->OnWinCurrency(10, source);
    world.RunFor(1.5f, kFrame);
    ASSERT_EQ(Launches().size(), 10u);
    const Vec3 exact = OverPoint(test::kWorldPoint);
    EXPECT_NEAR(Launches()[0].position.x, exact.x, 1e-2f);
    EXPECT_NEAR(Launches()[0].position.y, exact.y, 1e-2f);
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    // The limits come from projecting all eight corners of the box, since under perspective the
    // same sideways offset covers more of the screen when it is nearer to the camera.
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f}) {
                const Vec3 corner = OverPoint(test::kWorldPoint + Vec3{x, y, z});
                low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
                high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
            }
    bool someOffset = false;
    for (std::size_t k = 1; k < Launches().size(); ++k) {
        const Vec3 p = Launches()[k].position;
        EXPECT_TRUE(p.x >= low.x - 1e-2f && p.x <= high.x + 1e-2f && p.y >= low.y - 1e-2f &&
                    p.y <= high.y + 1e-2f)
            << "coin " << k;
        someOffset |= std::abs(p.x - exact.x) > 1e-2f;
    }
    // Without this, a display that ignored the offset and stacked every coin on the source would
    // pass the range check too.
    EXPECT_TRUE(someOffset);
}

TEST_F(Coins, ASourceDestroyedRightAfterTheWinDoesNotDisturbTheCoins) {
    coins->OnWinCurrency(3, source);
    // Destroyed before any coin can leave, so the display must have taken the source's position
    // during the call. No offset box is set here, hence all three coins are expected at the exact
    // point.
    Scene::DestroyImmediate(source);
    world.RunFor(1, kFrame);
    ASSERT_EQ(Launches().size(), 3u);
    const Vec3 exact = OverPoint(test::kWorldPoint);
    for (const Launch& l : Launches()) {
        EXPECT_NEAR(l.position.x, exact.x, 1e-2f);
        EXPECT_NEAR(l.position.y, exact.y, 1e-2f);
    }
}

TEST_F(Coins, ACoinWithoutASourcePopsAtItsContainersOrigin) {
    coins->OnWinCurrency(1, {});
    world.Frames(2, kFrame);
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].position, Vec3::Zero());
}

TEST_F(Coins, EveryArrivalPlaysItsSoundOnceAlsoForCoinsTheirPoolHandsOutAgain) {
    const Ref<PoolsManager> pools = world.CreateWith<PoolsManager>("Pools");
    pools->poolsContainer = world.Create("Parked");
    // Added to the template before the first win, so that every coin made from it can return to
    // the pool.
    coin->AddComponent<PooledObject>();
    const std::unique_ptr<AudioClip> landed = Clip("Landed");
    coins->collectCoinDoneSFX.clip = landed.get();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        coins->OnWinCurrency(1, source);
        // Longer than the 0.1 s flight, so the coin has landed and is parked again before the next
        // round asks for one.
        world.RunFor(0.3f, kFrame);
        EXPECT_EQ(Sounds("Landed"), round);
    }
    EXPECT_EQ(pools->poolsContainer->Node().ChildCount(), 1u) << "one coin, handed out three times";
}

} // namespace
