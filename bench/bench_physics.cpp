// Cost of the physics step: an arena in play, runners driven across it through the food items.

#include "game/GameTypes.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

// Drives its body round a wandering loop at a runner's speed, the way the game sets velocities each
// step; the loop's radius swells and shrinks so that the runners keep sweeping through the items.
class Circler : public Component {
    RF_OBJECT(Circler)
public:
    Ref<PhysicsBody> body;
    float radius = 10;
    float phase = 0;

    void FixedUpdate() override {
        phase += 0.02f * 5.0f / radius; // 5 m/s
        const float r = radius + 5.0f * std::sin(phase * 0.37f);
        const Vec3 target{r * std::cos(phase), 0, r * std::sin(phase)};
        Vec3 velocity = (target - body->Position()) / 0.02f;
        velocity.y = body->Velocity().y;
        body->SetVelocity(Vec3::ClampMagnitude(velocity, 6.0f));
    }
};
RF_OBJECT_IMPL(Circler)

// Throws every item up and sideways once a second, as runners losing their stacks would.
class Shaker : public Component {
    RF_OBJECT(Shaker)
public:
    std::vector<Ref<PhysicsBody>> items;
    int steps = 0;

    void FixedUpdate() override {
        if (++steps % 50 != 0) return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const float angle = 2.4f * static_cast<float>(i + steps);
            items[i]->AddForce({2.0f * std::cos(angle), 4.0f, 2.0f * std::sin(angle)},
                               ForceMode::VelocityChange);
        }
    }
};
RF_OBJECT_IMPL(Shaker)

void AddStatic(Scene& scene, Vec3 position, Vec3 size) {
    SceneObject& object = scene.CreateObject("Static");
    object.Node().SetPosition(position);
    object.AddComponent<BoxCollider>()->size = size;
}

Ref<PhysicsBody> AddItem(Scene& scene, Vec3 position) {
    SceneObject& object = scene.CreateObject("Item");
    object.Node().SetPosition(position);
    object.AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    const Ref<PhysicsBody> body = object.AddComponent<PhysicsBody>();
    body->mass = 0.2f;
    return body;
}

void AddRunner(Scene& scene, float radius, float phase) {
    SceneObject& object = scene.CreateObject("Runner");
    object.Node().SetPosition({radius * std::cos(phase), 0, radius * std::sin(phase)});
    object.AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    const Ref<PhysicsBody> body = object.AddComponent<PhysicsBody>();
    body->constraints = BodyConstraints::FreezeRotation;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    const Ref<Circler> circler = object.AddComponent<Circler>();
    circler->body = body;
    circler->radius = radius;
    circler->phase = phase;
}

// 4 runners, 80 items and 30 static colliders (the floor, 4 walls and 25 obstacles) on a 40 × 40 m floor.
std::vector<Ref<PhysicsBody>> BuildArena(Scene& scene) {
    AddStatic(scene, {0, -0.5f, 0}, {40, 1, 40});
    AddStatic(scene, {20.5f, 1, 0}, {1, 2, 40});
    AddStatic(scene, {-20.5f, 1, 0}, {1, 2, 40});
    AddStatic(scene, {0, 1, 20.5f}, {40, 2, 1});
    AddStatic(scene, {0, 1, -20.5f}, {40, 2, 1});
    for (int i = 0; i < 25; ++i)
        AddStatic(scene, {-16.0f + 8.0f * (i % 5), 0.75f, -16.0f + 8.0f * (i / 5) + 1.5f},
                  {1.5f, 1.5f, 1.5f});
    std::vector<Ref<PhysicsBody>> items;
    for (int i = 0; i < 80; ++i)
        items.push_back(AddItem(scene, {-17.0f + 3.7f * (i % 10), 0.15f, -17.0f + 4.6f * (i / 10)}));
    for (int i = 0; i < 4; ++i)
        AddRunner(scene, 6.0f + 3.0f * i, Mathf::PI * 0.5f * i);
    return items;
}

void ReportCounts(benchmark::State& state, const Scene& scene) {
    const PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
    state.counters["bodies"] = static_cast<double>(world->BodyCount());
    state.counters["colliders"] = static_cast<double>(world->ColliderCount());
}

void BM_PhysicsStepInAPlayedArena(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    BuildArena(scene);
    for (int i = 0; i < 250; ++i) // five seconds of play: items pushed about, some asleep again
        scene.Frame(0.02f);
    for (auto _ : state)
        scene.Frame(0.02f);
    ReportCounts(state, scene);
}
BENCHMARK(BM_PhysicsStepInAPlayedArena)->Unit(benchmark::kMicrosecond);

// The heavy case: every item thrown once a second, so most of them tumble most of the time.
void BM_PhysicsStepWhileItemsTumble(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    scene.CreateObject("Shaker").AddComponent<Shaker>()->items = BuildArena(scene);
    for (int i = 0; i < 250; ++i)
        scene.Frame(0.02f);
    for (auto _ : state)
        scene.Frame(0.02f);
    ReportCounts(state, scene);
}
BENCHMARK(BM_PhysicsStepWhileItemsTumble)->Unit(benchmark::kMicrosecond);

} // namespace
