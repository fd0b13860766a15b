/*
 * Runs small physics scenes for a few fixed steps and checks which components hear about contacts,
 * how often and with what details. ContactLog components attached to the objects record trigger
 * entries and collisions by name, and the tests read them after the frames have run. Triggers and
 * solid contacts take different routes: a trigger entry reaches the collider's own object as well
 * as the body's, while a collision of a child collider goes to the body's object. Other tests
 * change objects from inside a callback, switch detection off and on, or add listeners late, when
 * the reporter's remembered state has to keep up.
 */
#include "platform/physics/ContactReport.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/platform/physics/PhysicsFixtures.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using test::AddBox;
using test::AddBoxBody;
using test::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Deactivates whatever enters its object's trigger.
class Bouncer : public Component {
    RF_OBJECT(Bouncer)
public:
    // Changes the other object while the entry is still being handed out, so receivers that come
    // later in the same round may find it inactive.
    void OnTriggerEnter(Collider& other) override { other.GetSceneObject().SetActive(false); }
};
RF_OBJECT_IMPL(Bouncer)

// Destroys its own object at once when it collides.
class SelfDestruct : public Component {
    RF_OBJECT(SelfDestruct)
public:
    // The object, this component included, is gone before the call returns, so whoever sends the
    // message may not touch the receiver afterwards.
    void OnCollisionEnter(const Collision&) override { Scene::DestroyImmediate(GetSceneObject()); }
};
RF_OBJECT_IMPL(SelfDestruct)

// A trigger box at the origin and a sphere body flying through it along +x.
struct Flythrough {
    Ref<BoxCollider> zone;
    Ref<PhysicsBody> ball;
};

// The zone spans x from -1 to 1. With a ball radius of 0.5 and a speed of 5, contact begins near x
// = -1.5 after about 0.5 s and ends near 1.5 after about 1.1 s. A run of 100 steps of 0.02 s
// therefore covers entry and exit.
Flythrough MakeFlythrough(test::TestWorld& world) {
    Flythrough f;
    f.zone = AddBox(world, "Zone", {0, 0, 0}, {2, 2, 2});
    f.zone->isTrigger = true;
    SceneObject& ball = world.Create("Ball");
    ball.Node().SetPosition({-4, 0, 0});
    ball.AddComponent<SphereCollider>();
    f.ball = ball.AddComponent<PhysicsBody>();
    // Gravity is off so that the ball stays on the line through the zone.
    f.ball->useGravity = false;
    f.ball->SetVelocity({5, 0, 0});
    return f;
}

} // namespace

TEST(ContactReport, ATriggerEntryReachesEveryComponentOfBothObjectsExactlyOnce) {
    test::TestWorld world;
    const Flythrough f = MakeFlythrough(world);
    const Ref<ContactLog> zoneFirst = f.zone->GetSceneObject().AddComponent<ContactLog>();
    const Ref<ContactLog> zoneSecond = f.zone->GetSceneObject().AddComponent<ContactLog>();
    zoneSecond->SetEnabled(false); // messages reach disabled components too
    const Ref<ContactLog> ballLog = f.ball->GetSceneObject().AddComponent<ContactLog>();
    world.Frames(100, 0.02f); // in, through and out again
    // Reaching x = 4 shows that the trigger did not stop the ball. The single entries below then
    // mean that the many steps spent inside added no repeats.
    EXPECT_GT(f.ball->Node().Position().x, 4.0f);
    EXPECT_THAT(zoneFirst->triggers, ElementsAre("Ball"));
    EXPECT_THAT(zoneSecond->triggers, ElementsAre("Ball"));
    EXPECT_THAT(ballLog->triggers, ElementsAre("Zone"));
    EXPECT_THAT(zoneFirst->collisions, IsEmpty());
    EXPECT_THAT(ballLog->collisions, IsEmpty());
}

TEST(ContactReport, ATriggerOfABodyTellsItsOwnObjectAndTheBodysObject) {
    test::TestWorld world;
    const Ref<PhysicsBody> runner = AddBoxBody(world, "Runner", {0, 0, 0});
    SceneObject& reach = world.Create("Reach", &runner->Node());
    const Ref<SphereCollider> volume = reach.AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 2.0f;
    const Ref<ContactLog> runnerLog = runner->GetSceneObject().AddComponent<ContactLog>();
    const Ref<ContactLog> reachLog = reach.AddComponent<ContactLog>();
    // The item's box spans x from 1.4 to 1.6, outside the runner's own shape but within the radius
    // of 2, so just the trigger can meet it.
    const Ref<PhysicsBody> item = AddBoxBody(world, "Item", {1.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    item->isKinematic = true;
    const Ref<ContactLog> itemLog = item->GetSceneObject().AddComponent<ContactLog>();
    world.Frames(3, 0.02f);
    EXPECT_THAT(reachLog->triggers, ElementsAre("Item"));
    EXPECT_THAT(runnerLog->triggers, ElementsAre("Item"));
    // The item is told of the object that holds the trigger collider, not of the body's object
    // above it.
    EXPECT_THAT(itemLog->triggers, ElementsAre("Reach"));
    // The body's own shape and its trigger never meet.
    EXPECT_THAT(runnerLog->collisions, IsEmpty());
}

TEST(ContactReport, ACollisionBetweenTwoBodiesIsReportedToBothFromTheirOwnSide) {
    test::TestWorld world;
    // They meet 6 cm deep at the start of a step, flying at full speed.
    const Ref<PhysicsBody> left = AddBoxBody(world, "Left", {-2.03f, 0, 0});
    // The unit boxes start 3.06 apart and close by 0.12 per step. After 25 steps 0.06 is left, and
    // the 26th makes them overlap by 0.06, which gives the depth mentioned above.
    const Ref<PhysicsBody> right = AddBoxBody(world, "Right", {2.03f, 0, 0});
    left->SetVelocity({3, 0, 0});
    right->SetVelocity({-3, 0, 0});
    const Ref<ContactLog> leftLog = left->GetSceneObject().AddComponent<ContactLog>();
    const Ref<ContactLog> rightLog = right->GetSceneObject().AddComponent<ContactLog>();
    world.Frames(50, 0.02f);
    ASSERT_THAT(leftLog->collisions, ElementsAre("Right"));
    ASSERT_THAT(rightLog->collisions, ElementsAre("Left"));

    // The names must match before the first detail is read, because front on an empty vector is
    // undefined. That is why the two checks above are assertions that end the test.
    const Collision& seenByLeft = leftLog->details.front();
    EXPECT_TRUE(seenByLeft.body == right);
    EXPECT_TRUE(seenByLeft.sceneObject == Ref<SceneObject>(right->GetSceneObject()));
    // The normal points from the other body towards the receiver, which is -x for the left one.
    // The velocity is the other's minus its own: -3 - 3 = -6. The right body sees both with
    // opposite signs.
    EXPECT_TRUE(Near(seenByLeft.normal, {-1, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(seenByLeft.relativeVelocity, {-6, 0, 0}, 1e-3f));
    EXPECT_NEAR(seenByLeft.point.x, 0.0f, 0.1f);
    const Collision& seenByRight = rightLog->details.front();
    EXPECT_TRUE(Near(seenByRight.normal, {1, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(seenByRight.relativeVelocity, {6, 0, 0}, 1e-3f));
}

TEST(ContactReport, ABodyWhoseCollisionDetectionIsOffTakesPartInNoContact) {
    test::TestWorld world;
    const Flythrough f = MakeFlythrough(world);
    const Ref<PhysicsBody> wall = AddBoxBody(world, "Wall", {3, 0, 0}, {0.5f, 4, 4});
    wall->isKinematic = true;
    // The flag is set on the ball alone, yet the zone and the wall must stay silent too. The
    // wall's near face is at x = 2.75, so passing 5 means that the solid contact is gone as well
    // as the message.
    f.ball->detectCollisions = false;
    const Ref<ContactLog> zoneLog = f.zone->GetSceneObject().AddComponent<ContactLog>();
    const Ref<ContactLog> wallLog = wall->GetSceneObject().AddComponent<ContactLog>();
    const Ref<ContactLog> ballLog = f.ball->GetSceneObject().AddComponent<ContactLog>();
    world.Frames(100, 0.02f);
    EXPECT_GT(f.ball->Node().Position().x, 5.0f); // straight through the wall
    EXPECT_THAT(zoneLog->triggers, IsEmpty());
    EXPECT_THAT(wallLog->collisions, IsEmpty());
    EXPECT_THAT(ballLog->triggers, IsEmpty());
    EXPECT_THAT(ballLog->collisions, IsEmpty());
}

TEST(ContactReport, SwitchingCollisionDetectionBackOnMakesContactsAgain) {
    test::TestWorld world;
    const Ref<PhysicsBody> stunned = AddBoxBody(world, "Stunned", {0, 0, 0});
    // The boxes overlap by half from the start, so there is no later approach that could trigger a
    // report. Switching the flag on has to make the existing overlap count as a new contact within
    // one frame.
    const Ref<PhysicsBody> other = AddBoxBody(world, "Other", {0.5f, 0, 0});
    stunned->detectCollisions = false;
    const Ref<ContactLog> log = stunned->GetSceneObject().AddComponent<ContactLog>();
    world.Frames(2, 0.02f);
    EXPECT_THAT(log->collisions, IsEmpty());
    stunned->detectCollisions = true;
    world.Frame(0.02f);
    EXPECT_THAT(log->collisions, ElementsAre("Other"));
    EXPECT_TRUE(other.alive());
}

TEST(ContactReport, ContactsBeginWhenShapesMeetNotWhenTheyAreMerelyClose) {
    const struct {
        const char* what;
        bool trigger;
        float gap;
        bool touching;
    } cases[] = {
        {"a trigger 5 mm away", true, 0.005f, false},
        {"a trigger just entered", true, -0.01f, true},
        {"a wall 15 mm away", false, 0.015f, false},
        {"a wall just reached", false, -0.01f, true},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        AddBox(world, "Wall", {0, 0, 0})->isTrigger = c.trigger;
        SceneObject& ball = world.Create("Ball"); // Bullet reports a ball's contacts before they touch
        // Half the box plus the ball's radius is 1, so at x = 1 + gap the surfaces are exactly the
        // gap apart, and a negative gap is an overlap.
        ball.Node().SetPosition({1 + c.gap, 0, 0});
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<PhysicsBody>()->useGravity = false;
        const Ref<ContactLog> log = ball.AddComponent<ContactLog>();
        // Three steps give an early report time to show up in the separated cases, and check that
        // a touching pair is still reported once.
        world.Frames(3, 0.02f);
        EXPECT_EQ((c.trigger ? log->triggers : log->collisions).size(), c.touching ? 1u : 0u) << c.what;
    }
}

// Two overlapping unit boxes of every kind pair: static (S), dynamic (D) and kinematic (K) colliders,
// plain or as triggers (T). Collisions need a dynamic body, trigger entries need any body.
TEST(ContactReport, WhichPairsMakeCollisionsAndWhichTriggerEntries) {
    // The order carries meaning: the triggers follow the plain kinds in the same sequence, so kind
    // >= ST tells a trigger, and kind % 3 gives the base. DT is 4, and 4 % 3 = 1 is D.
    enum Kind { S, D, K, ST, DT, KT };
    const char* names[] = {"S", "D", "K", "ST", "DT", "KT"};
    enum Message { None, Coll, Trig };
    // The table is symmetric, and the loops read its upper half. K with K gives nothing because
    // neither side is dynamic, while S with KT gives a trigger entry because one side has a body.
    const Message matrix[6][6] = {
        /*        S     D     K     ST    DT    KT */
        /* S  */ {None, Coll, None, None, Trig, Trig},
        /* D  */ {Coll, Coll, Coll, Trig, Trig, Trig},
        /* K  */ {None, Coll, None, Trig, Trig, Trig},
        /* ST */ {None, Trig, Trig, None, Trig, Trig},
        /* DT */ {Trig, Trig, Trig, Trig, Trig, Trig},
        /* KT */ {Trig, Trig, Trig, Trig, Trig, Trig},
    };
    const auto make = [](test::TestWorld& world, const std::string& name, Kind kind, Vec3 at) {
        const Ref<BoxCollider> box = AddBox(world, name, at);
        box->isTrigger = kind >= ST;
        const Kind base = static_cast<Kind>(kind % 3);
        // A static collider is one without a body, so S and ST get none.
        if (base != S) {
            const Ref<PhysicsBody> body = box->GetSceneObject().AddComponent<PhysicsBody>();
            body->useGravity = false;
            body->isKinematic = base == K;
        }
        return box->GetSceneObject().AddComponent<ContactLog>();
    };
    // Starting b at a visits each unordered pair once, which makes 21 worlds including the pairs
    // of equal kinds.
    for (int a = 0; a < 6; ++a)
        for (int b = a; b < 6; ++b) {
            test::TestWorld world;
            const Ref<ContactLog> first = make(world, "A", static_cast<Kind>(a), {0, 0, 0});
            const Ref<ContactLog> second = make(world, "B", static_cast<Kind>(b), {0.5f, 0, 0});
            world.Frame(0.02f);
            const Message expected = matrix[a][b];
            const std::string pair = std::string(names[a]) + "-" + names[b];
            // Both kinds of message are counted on both sides, so a pair that reports the wrong
            // kind, or tells one side alone, fails as well.
            EXPECT_EQ(first->collisions.size(), expected == Coll ? 1u : 0u) << pair;
            EXPECT_EQ(second->collisions.size(), expected == Coll ? 1u : 0u) << pair;
            EXPECT_EQ(first->triggers.size(), expected == Trig ? 1u : 0u) << pair;
            EXPECT_EQ(second->triggers.size(), expected == Trig ? 1u : 0u) << pair;
        }
}

TEST(ContactReport, AChildColliderOfABodyReportsThroughTheBodysObject) {
    test::TestWorld world;
    SceneObject& cart = world.Create("Cart");
    const Ref<PhysicsBody> body = cart.AddComponent<PhysicsBody>();
    body->useGravity = false;
    const Ref<BoxCollider> bumper = AddBox(world, "Bumper", {0, 0, 0});
    // The box is created as a root and then moved under the cart, so its collider has to find the
    // cart's body after the change of parent. The cart is at the origin, which leaves the box in
    // place.
    bumper->Node().SetParent(&cart.Node());
    const Ref<ContactLog> cartLog = cart.AddComponent<ContactLog>();
    const Ref<ContactLog> bumperLog = bumper->GetSceneObject().AddComponent<ContactLog>();
    const Ref<ContactLog> wallLog =
        AddBox(world, "Wall", {0.9f, 0, 0})->GetSceneObject().AddComponent<ContactLog>();
    world.Frame(0.02f);
    EXPECT_THAT(cartLog->collisions, ElementsAre("Wall"));
    EXPECT_THAT(bumperLog->collisions, IsEmpty());
    // The wall's log names the collider that was hit, Bumper, while the details give the body and
    // its object, Cart. A receiver can thus tell the part from the whole.
    ASSERT_THAT(wallLog->collisions, ElementsAre("Bumper"));
    EXPECT_TRUE(wallLog->details.front().body == body);
    EXPECT_TRUE(wallLog->details.front().sceneObject == Ref<SceneObject>(cart));
}

TEST(ContactReport, ReceiversMayDeactivateOrDestroyWhatTheyTouch) {
    test::TestWorld world;
    const Ref<BoxCollider> zone = AddBox(world, "Zone", {0, 0, 0}, {4, 4, 4});
    zone->isTrigger = true;
    // Components hear messages in the order they were added. With the Bouncer first, the visitor
    // is already inactive when the log's turn comes, and the log must stay empty.
    zone->GetSceneObject().AddComponent<Bouncer>();
    const Ref<ContactLog> zoneLog = zone->GetSceneObject().AddComponent<ContactLog>();
    std::vector<Ref<ContactLog>> visitors;
    for (int i = 0; i < 3; ++i) {
        // Visitors 0.3 wide at x = 0, 0.5 and 1 leave gaps of 0.2 between them, so they meet the
        // zone but not each other. SelfDestruct listens for collisions, so it does nothing while
        // the zone is a trigger.
        const Ref<PhysicsBody> body =
            AddBoxBody(world, "Visitor" + std::to_string(i), {i * 0.5f, 0, 0}, {0.3f, 0.3f, 0.3f});
        body->GetSceneObject().AddComponent<SelfDestruct>();
        visitors.push_back(body->GetSceneObject().AddComponent<ContactLog>());
    }
    world.Frames(3, 0.02f);
    // Each visitor is bounced by the zone's first component before the next one hears of it.
    EXPECT_THAT(zoneLog->triggers, IsEmpty());
    for (const Ref<ContactLog>& v : visitors) {
        ASSERT_TRUE(v.alive());
        // One entry or none is accepted, since the visitor may be told before or after the Bouncer
        // deactivates it.
        EXPECT_LE(v->triggers.size(), 1u);
        EXPECT_FALSE(v->GetSceneObject().activeSelf());
    }

    // Bodies that destroy themselves on their first collision.
    for (const Ref<ContactLog>& v : visitors)
        v->GetSceneObject().SetActive(true);
    // Making the zone solid turns the same overlaps into collisions, which set off SelfDestruct in
    // each visitor during the step.
    zone->isTrigger = false;
    world.Frames(3, 0.02f);
    for (const Ref<ContactLog>& v : visitors)
        EXPECT_FALSE(v.alive());
}

// Physics keeps a trigger pair only when a component on either side listens for trigger entries.
TEST(ContactReport, AClassListensForTriggersWhenItOverridesTheHook) {
    // The flag comes from the class itself, without an instance: ContactLog overrides the trigger
    // hook, while the engine's body and box do not.
    EXPECT_TRUE(engine::MakeTypeInfo<test::ContactLog>("ContactLog").receivesTriggers);
    EXPECT_FALSE(engine::PhysicsBody::StaticType().receivesTriggers);
    EXPECT_FALSE(engine::BoxCollider::StaticType().receivesTriggers);
}

// The pair filter remembers per collider whether a side listens, until a component joins or leaves:
// a ball that first flew through unheard is heard on its second pass once the zone has a listener.
TEST(ContactReport, AListenerAddedLaterIsHeardOnTheNextEntry) {
    test::TestWorld world;
    const Flythrough f = MakeFlythrough(world);
    // This pass runs without a listener, so the filter has stored "nobody listens" for the pair by
    // the time the log is added.
    world.Frames(100, 0.02f);
    ASSERT_GT(f.ball->Node().Position().x, 4.0f) << "the first pass went through";

    const Ref<ContactLog> zoneLog = f.zone->GetSceneObject().AddComponent<ContactLog>();
    // Teleport puts the ball back before the zone, and the velocity is set again so that the
    // second pass repeats the first.
    f.ball->Teleport({-4, 0, 0});
    f.ball->SetVelocity({5, 0, 0});
    world.Frames(100, 0.02f);
    EXPECT_THAT(zoneLog->triggers, ElementsAre("Ball"));

    // Removing the zone's log first leaves the ball's log as the one listener, so an entry in it
    // shows that either side alone is enough to keep the pair.
    Scene::DestroyImmediate(*zoneLog);
    const Ref<ContactLog> ballLog = f.ball->GetSceneObject().AddComponent<ContactLog>();
    f.ball->Teleport({-4, 0, 0});
    f.ball->SetVelocity({5, 0, 0});
    world.Frames(100, 0.02f);
    EXPECT_THAT(ballLog->triggers, ElementsAre("Zone")) << "the other side's listener is heard just as well";
}
