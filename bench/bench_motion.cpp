// Cost of the procedural motion of a full level's figures: four running runners (twelve motions on
// five parts each) and sixty burgers whose four-layer squash is fired in a ripple.

#include "game/GameTypes.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/anim/ProceduralMotion.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Fields not set here keep MotionTrack's defaults. Bob gets the up axis and every other kind the
// right axis, so a caller that needs another one changes the returned copy, as Burger does.
MotionTrack Track(SceneObject& node, const char* parameter, MotionKind kind, float amplitude,
                  float frequency) {
    MotionTrack m;
    m.parameter = parameter;
    m.node = Ref<SceneObject>(&node);
    m.kind = kind;
    m.amplitude = amplitude;
    m.frequency = frequency;
    m.axis = kind == MotionKind::Bob ? Vec3::Up() : Vec3::Right();
    return m;
}

Ref<AnimationDriver> Runner(Scene& scene) {
    SceneObject& root = scene.CreateObject("Runner");
    // Inactive until the parameters and tracks are all in place, so that activation finds a
    // complete figure.
    root.SetActive(false);
    const Ref<AnimationDriver> anim = root.AddComponent<AnimationDriver>();
    anim->AddParameter("Speed", AnimParameterType::Float);
    anim->AddParameter("IsCarrying", AnimParameterType::Bool);
    anim->AddParameter("Stun", AnimParameterType::Trigger);
    SceneObject& visual = scene.CreateObject("Visual", &root.Node());
    const Ref<ProceduralMotion> motion = visual.AddComponent<ProceduralMotion>();
    motion->motions.push_back(Track(visual, "Speed", MotionKind::Bob, 0.08f, 4.4f));
    motion->motions.push_back(Track(visual, "Speed", MotionKind::Tilt, 12, 0));
    motion->motions.push_back(Track(visual, "Stun", MotionKind::Spin, 0, 2));
    motion->motions.push_back(Track(visual, "IsCarrying", MotionKind::Lift, 0.02f, 0));
    // Two tracks on each of four limbs join the four on Visual: 4 + 4 * 2 = 12.
    for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"}) {
        SceneObject& part = scene.CreateObject(limb, &visual.Node());
        motion->motions.push_back(Track(part, "Speed", MotionKind::Swing, 35, 2.2f));
        motion->motions.push_back(Track(part, "IsCarrying", MotionKind::Tilt, -160, 0));
    }
    root.SetActive(true);
    // Both values are set once and stay, so the runner keeps running and carrying with no further
    // calls. Stun is never triggered here.
    anim->SetFloat("Speed", 1);
    anim->SetBool("IsCarrying", true);
    return anim;
}

Ref<AnimationDriver> Burger(Scene& scene) {
    SceneObject& root = scene.CreateObject("Burger");
    root.SetActive(false);
    const Ref<AnimationDriver> anim = root.AddComponent<AnimationDriver>();
    anim->AddParameter("StretchSquash", AnimParameterType::Trigger);
    const Ref<ProceduralMotion> motion = root.AddComponent<ProceduralMotion>();
    for (const char* layer : {"BunBottom", "Patty", "Cheese", "BunTop"}) {
        SceneObject& part = scene.CreateObject(layer, &root.Node());
        MotionTrack m = Track(part, "StretchSquash", MotionKind::Squash, -0.35f, 3);
        // Track gave this kind the right axis; the layers squash along the up axis instead.
        m.axis = Vec3::Up();
        // At 60 frames a second this is 27 frames. With one burger triggered per frame, about 27
        // of the 60 are squashing at once, and each has finished before its turn comes again after
        // 60 frames.
        m.duration = 0.45f;
        motion->motions.push_back(m);
    }
    root.SetActive(true);
    return anim;
}

void BM_FrameOfAFullLevelsMotion(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    for (int i = 0; i < 4; ++i)
        Runner(scene);
    // The burgers' drivers are kept because the timed loop triggers them; the runners need no more
    // input.
    std::vector<Ref<AnimationDriver>> burgers;
    for (int i = 0; i < 60; ++i)
        burgers.push_back(Burger(scene));
    // The first frame after activation runs outside the timing.
    scene.Frame(1.0f / 60.0f);
    std::size_t next = 0;
    for (auto _ : state) {
        burgers[next]->SetTrigger("StretchSquash"); // about half the burgers squash at any time
        next = (next + 1) % burgers.size();
        scene.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameOfAFullLevelsMotion)->Unit(benchmark::kMicrosecond);

} // namespace
