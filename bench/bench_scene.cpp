// Costs of the object model: instantiating a template, and a frame of idle components.

#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A component with a few fields and references, like a typical game component.
class Part : public Component {
    RF_OBJECT(Part)
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("offset", offset);
        v("label", label);
        v("parent", parent);
        v("neighbours", neighbours);
    }
    float speed = 1;
    Vec3 offset{0, 1, 0};
    std::string label = "part";
    Ref<Part> parent;
    std::vector<Ref<Part>> neighbours;
};
RF_OBJECT_IMPL(Part)

class Idle : public Component {
    RF_OBJECT(Idle)
};
RF_OBJECT_IMPL(Idle)

// 50 objects in a tree (a root with 7 branches of 7), each with a Part pointing at its parent's.
std::unique_ptr<SceneObject> MakeTemplate() {
    auto root = std::make_unique<SceneObject>("Root");
    const Ref<Part> rootPart = root->AddComponent<Part>();
    for (int b = 0; b < 7; ++b) {
        auto branch = std::make_unique<SceneObject>("Branch");
        const Ref<Part> bp = branch->AddComponent<Part>();
        bp->parent = rootPart;
        rootPart->neighbours.push_back(bp);
        for (int l = 0; l < 6; ++l) {
            auto leaf = std::make_unique<SceneObject>("Leaf");
            leaf->AddComponent<Part>()->parent = bp;
            branch->AdoptDetached(std::move(leaf));
        }
        root->AdoptDetached(std::move(branch));
    }
    root->RecomputeActiveFlags();
    return root;
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    const std::unique_ptr<SceneObject> templ = MakeTemplate();
    SceneObject& container = scene.CreateObject("Container");
    for (auto _ : state) {
        SceneObject& clone = Scene::Instantiate(*templ, &container.Node());
        benchmark::DoNotOptimize(&clone);
        state.PauseTiming();
        Scene::DestroyImmediate(clone);
        scene.Frame(0); // flushes the start queue as a real frame would
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    for (int i = 0; i < 1000; ++i)
        scene.CreateObject("Idle").AddComponent<Idle>();
    scene.Frame(1.0f / 60.0f);
    for (auto _ : state)
        scene.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000IdleComponents)->Unit(benchmark::kMicrosecond);

} // namespace
