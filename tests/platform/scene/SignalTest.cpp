/*
 * Checks the two kinds of receiver a signal has: calls listed as data, with a target and a method
 * name, and listeners added in code. Invoking runs the listed calls first and the listeners after
 * them, in order. Targets and owners are held weakly, so destroying one quietly ends its calls. A
 * method name that does not exist is refused when content loads, while a value that does not fit
 * is reported when the signal is invoked.
 */
#include "platform/scene/Signal.h"

#include "platform/scene/Scene.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::Journal;
using test::Probe;
using ::testing::ElementsAre;

TEST(Signal, RunsAuthoredCallsInOrderThenCodeListeners) {
    test::TestWorld world;
    SceneObject& button =
        world.Content("tests/platform/assets/fixtures/good").LoadTemplate("templates/Button");
    SceneObject& clone = Scene::Instantiate(button);
    // Drops the lines that instantiating wrote, so that only the signal's effects remain.
    Journal().clear();
    const Ref<Probe> probe = clone.GetComponent<Probe>();
    probe->onPoke.AddListener([] { Journal().push_back("listener"); });
    probe->onPoke.Invoke();
    EXPECT_THAT(Journal(), ElementsAre("Lamp.Ping", "Button(Clone).Ping", "listener"))
        << "the clone's calls target the clone's own objects";
}

TEST(Signal, SkipsDeadTargetsAndRemovedListeners) {
    test::TestWorld world;
    const Ref<Probe> a = world.CreateWith<Probe>("A");
    const Ref<Probe> b = world.CreateWith<Probe>("B");
    // A listed call names its method as text, here aimed at an object that is destroyed before the
    // signal runs.
    a->onPoke.calls = {{b, "Ping"}};
    const ListenerId id = a->onPoke.AddListener([] { Journal().push_back("listener"); });
    a->onPoke.RemoveListener(id);
    Scene::DestroyImmediate(b->GetSceneObject());
    // Creating and destroying the probes wrote lines of their own, which would hide whether Invoke
    // did anything.
    Journal().clear();
    a->onPoke.Invoke();
    EXPECT_TRUE(Journal().empty());
    // A dead target is skipped in silence, unlike a method whose value does not fit.
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(Signal, ContentNamingAnUnknownMethodIsRefused) {
    test::TestWorld world;
    AssetDatabase& db = world.Content("tests/platform/assets/fixtures/bad");
    try {
        // Must throw; the next line is reached only if the content was accepted.
        db.Load("templates/UnknownMethod");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        // Indices in the path count from 0, so this is the first component's first call.
        EXPECT_EQ(e.JsonPath(), "/components/0/onPoke/calls/0");
        EXPECT_EQ(e.Problem(), "no method \"Pong\" on Probe");
    }
}

TEST(Signal, AMethodThatTakesAValueGetsTheSignalsOwn) {
    test::TestWorld world;
    const Ref<Probe> p = world.CreateWith<Probe>("P");
    Signal<bool> toggled;
    // Ping takes no value, so the signal's bool is passed to Switch and dropped for Ping.
    toggled.calls = {{p, "Switch"}, {p, "Ping"}};
    Signal<const std::string&> edited;
    // Name accepts the text but Switch does not. The mismatch is logged and the call that fits
    // still runs.
    edited.calls = {{p, "Name"}, {p, "Switch"}};
    Signal<> clicked;
    clicked.calls = {{p, "Switch"}};
    Journal().clear();

    toggled.Invoke(false);
    edited.Invoke("Ada");
    clicked.Invoke();

    // Switch appears once, from the bool signal. Its calls from the text signal and from the one
    // without a value each give an error below instead.
    EXPECT_THAT(Journal(), ElementsAre("P.Switch off", "P.Ping", "P.Name Ada"));
    EXPECT_THAT(world.log().Texts(LogLevel::Error),
                ElementsAre("method \"Switch\" on Probe takes a value this signal does not give",
                            "method \"Switch\" on Probe takes a value this signal does not give"));
}

// A listener added with its owner runs while the owner lives and is dropped at the first invocation
// after its death; listeners without an owner, and those of live owners, keep their order.
TEST(Signal, AnOwnedListenerIsSkippedAndDroppedOnceItsOwnerIsDead) {
    test::TestWorld world;
    const Ref<Probe> a = world.CreateWith<Probe>("A");
    const Ref<Probe> b = world.CreateWith<Probe>("B");
    Callback<int> callback;
    Signal<> signal;
    std::vector<std::string> heard;
    callback.Add(*a, [&](int n) { heard.push_back("A" + std::to_string(n)); });
    // The listener without an owner sits between two owned ones, so a removal that disturbed the
    // order would show in what is heard.
    callback.Add([&](int n) { heard.push_back("free" + std::to_string(n)); });
    callback.Add(*b, [&](int n) { heard.push_back("B" + std::to_string(n)); });
    signal.AddListener(*b, [&] { heard.push_back("B signal"); });

    callback.Invoke(1);
    Scene::DestroyImmediate(b->GetSceneObject());
    callback.Invoke(2);
    // Its single listener belongs to the dead B, so nothing is heard.
    signal.Invoke();
    Scene::DestroyImmediate(a->GetSceneObject());
    callback.Invoke(3);

    EXPECT_THAT(heard, ElementsAre("A1", "free1", "B1", "A2", "free2", "free3"));
    EXPECT_TRUE(callback.HasListeners()) << "the listener without an owner stays";
    Callback<> owned;
    owned.Add(*world.CreateWith<Probe>("C"), [] {});
    EXPECT_TRUE(owned.HasListeners());
    Scene::DestroyImmediate(world.scene().Find("C")->GetComponent<Probe>()->GetSceneObject());
    // No Invoke lies between the owner's death and this check, so HasListeners has to test the
    // owner itself rather than rely on the clean-up at invocation.
    EXPECT_FALSE(owned.HasListeners()) << "a dead owner's listener does not count";
}

TEST(Signal, AnOwnedListenerCanBeRemovedByItsId) {
    test::TestWorld world;
    const Ref<Probe> a = world.CreateWith<Probe>("A");
    Callback<> callback;
    int calls = 0;
    const ListenerId id = callback.Add(*a, [&] { ++calls; });
    // The owner is still alive, so the listener's absence comes from its id alone.
    callback.Remove(id);
    callback.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(callback.HasListeners());
}
