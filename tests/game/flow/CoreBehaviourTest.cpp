/*
 * Pins down how a CoreBehaviour finds its CoreDef. GetCoreDef answers from the behaviour's own
 * coreDef field while that is set and alive; otherwise it takes the definition of the nearest
 * CoreDefProvider, on its own object or an ancestor, and keeps it in that field. With no provider
 * on the way up it throws an error naming the object. The tests build small hierarchies in a
 * TestWorld and query them through a minimal behaviour, Reader.
 */
#include "game/flow/CoreBehaviour.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Reads its CoreDef on demand, or every frame when asked to.
class Reader : public CoreBehaviour {
    RF_OBJECT(Reader)
public:
    // The count comes after the lookup, so a lookup that throws leaves reads unchanged. That is
    // how a test sees that the update was abandoned.
    void Update() override {
        if (!readEveryFrame) return;
        (void)GetCoreDef();
        ++reads;
    }
    bool readEveryFrame = false;
    int reads = 0;
};
RF_OBJECT_IMPL(Reader)

class CoreBehaviourLookup : public ::testing::Test {
protected:
    // The provider only refers to the definition; the fixture's unique_ptrs own it. A null
    // definition is allowed and gives an empty provider.
    engine::Ref<CoreDefProvider> AddProvider(engine::SceneObject& o, CoreDef* def) {
        const engine::Ref<CoreDefProvider> p = o.AddComponent<CoreDefProvider>();
        p->coreDef = def;
        return p;
    }

    test::TestWorld world;
    std::unique_ptr<CoreDef> first = std::make_unique<CoreDef>();
    std::unique_ptr<CoreDef> second = std::make_unique<CoreDef>();
};

TEST_F(CoreBehaviourLookup, FindsTheProviderOnItsOwnObject) {
    engine::SceneObject& o = world.Create("Game");
    AddProvider(o, first.get());
    const engine::Ref<Reader> reader = o.AddComponent<Reader>();
    EXPECT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(first.get()));
}

TEST_F(CoreBehaviourLookup, FindsTheNearestProviderAmongItsAncestors) {
    engine::SceneObject& root = world.Create("Root");
    engine::SceneObject& level = world.Create("Level", &root.Node());
    engine::SceneObject& runner = world.Create("Runner", &level.Node());
    const engine::Ref<Reader> reader = world.CreateWith<Reader>("Body", &runner.Node());
    // Added after the reader exists: the search runs at the first GetCoreDef call, not when the
    // component is created.
    AddProvider(root, first.get());
    EXPECT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(first.get()));

    // A second reader is needed, because the first has already cached the root's definition and
    // would not notice the nearer provider.
    const engine::Ref<Reader> nearer = world.CreateWith<Reader>("Hand", &runner.Node());
    AddProvider(level, second.get());
    EXPECT_EQ(nearer->GetCoreDef(), engine::Ref<CoreDef>(second.get()));
}

TEST_F(CoreBehaviourLookup, KeepsTheFirstDefinitionItFoundWhenTheProviderChanges) {
    engine::SceneObject& root = world.Create("Root");
    const engine::Ref<CoreDefProvider> provider = AddProvider(root, first.get());
    const engine::Ref<Reader> reader = world.CreateWith<Reader>("Runner", &root.Node());
    ASSERT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(first.get()));

    provider->coreDef = second.get();
    EXPECT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(first.get()));
    // The cache is the public coreDef field itself, the same one a scene can fill in by hand.
    EXPECT_EQ(reader->coreDef, engine::Ref<CoreDef>(first.get()));
}

TEST_F(CoreBehaviourLookup, PrefersADefinitionSetOnItselfToAnyProvider) {
    engine::SceneObject& root = world.Create("Root");
    AddProvider(root, first.get());
    const engine::Ref<Reader> reader = world.CreateWith<Reader>("Runner", &root.Node());
    reader->coreDef = second.get();
    EXPECT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(second.get()));
}

TEST_F(CoreBehaviourLookup, SearchesAgainWhileWhatItCachedIsEmptyOrDestroyed) {
    engine::SceneObject& root = world.Create("Root");
    const engine::Ref<CoreDefProvider> provider = AddProvider(root, nullptr);
    const engine::Ref<Reader> reader = world.CreateWith<Reader>("Runner", &root.Node());
    // An empty result does not count as cached, so the next call searches again and picks up the
    // definition given to the provider meanwhile.
    EXPECT_FALSE(reader->GetCoreDef().IsSet()) << "an empty provider gives an empty definition, not an error";

    provider->coreDef = first.get();
    EXPECT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(first.get()));

    // Destroying the definition kills the reference the reader cached. The next call must notice
    // that and go back to the provider, which now holds the second one.
    first.reset();
    provider->coreDef = second.get();
    EXPECT_EQ(reader->GetCoreDef(), engine::Ref<CoreDef>(second.get()));
}

const std::string kOrphanError = "Object Orphan is a CoreBehaviour but not a child of a CoreDefProvider and "
                                 "cannot get a CoreDef reference";

TEST_F(CoreBehaviourLookup, WithoutAProviderFailsWithTheObjectsName) {
    engine::SceneObject& root = world.Create("Root");
    // The parent has no provider either, so the search climbs to the root before it fails.
    const engine::Ref<Reader> reader = world.CreateWith<Reader>("Orphan", &root.Node());
    try {
        (void)reader->GetCoreDef();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), kOrphanError);
    }
}

TEST_F(CoreBehaviourLookup, AFrameThatFailsToFindAProviderLogsTheErrorAndAbandonsTheUpdate) {
    const engine::Ref<Reader> reader = world.CreateWith<Reader>("Orphan");
    reader->readEveryFrame = true;
    world.Frame();
    // The frame catches the exception and logs its text, so one misplaced object does not stop the
    // whole frame loop.
    EXPECT_EQ(world.log().Texts(engine::LogLevel::Exception), std::vector<std::string>{kOrphanError});
    EXPECT_EQ(reader->reads, 0);
}

} // namespace
