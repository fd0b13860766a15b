#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimedRoutine.h"

namespace engine {

// A subsystem stepped by the frame loop: physics in the fixed steps, rendering once a frame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
};

namespace detail {
std::size_t NextSceneSystemSlot();
// A small number per system type, so that a scene finds its systems by index instead of by search.
template <class T>
std::size_t SceneSystemSlot() {
    static const std::size_t slot = NextSceneSystemSlot();
    return slot;
}
} // namespace detail

// The world: owns every live scene object, its subsystems (physics, rendering, UI, audio,
// navigation, input) and its clock, and runs the frame loop.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that is running: the one whose frame runs or whose objects are arriving, otherwise the
    // one most recently created that still exists. The static facades (time, input, screen, single
    // instances) read this scene.
    static Scene* Current();

    // Makes a scene current until the scope ends, for code that drives one of several scenes from
    // outside its frame (Frame and the arrival of objects make their scene current by themselves).
    class CurrentScope {
    public:
        explicit CurrentScope(Scene& scene);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Scene* previous_;
    };

    // The scene's clocks; Time reads those of the current scene.
    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }

    // Runs one frame that lasted realDelta seconds of real time.
    void Frame(float realDelta);

    // A new empty object in the world, under parent (nullptr: a root).
    SceneObject& CreateObject(std::string name, SceneNode* parent = nullptr);
    // Takes a hierarchy built outside the world (a loaded scene) as a root and brings it to life:
    // every Awake and OnEnable of the hierarchy runs before any Start.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);

    // Clones original (a template or a live object) with its components under parent, keeping its
    // local placement. References inside the original are remapped to the clone, others are kept.
    // An active clone in the world runs Awake and OnEnable before this returns.
    static SceneObject& Instantiate(const SceneObject& original, SceneNode* parent = nullptr);
    // The same clone, left outside the world (for building templates from templates).
    static std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);
    template <class T>
    static Ref<T> Instantiate(const T& componentOfOriginal, SceneNode* parent = nullptr);
    // Cloning's remap on its own: every reference field of object that targets a key of map is
    // pointed at the mapped object instead.
    static void RemapReferences(Object& object, const std::unordered_map<const Object*, Object*>& map);

    // Deferred: the object or component works until the end of the current frame.
    static void Destroy(Object& target);
    static void DestroyImmediate(Object& target);

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    SceneObject* FindRoot(std::string_view name) const;
    // First object with that name, depth first from the roots (active or not).
    SceneObject* Find(std::string_view name) const;

    // Systems step in the order they were added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system);
    template <class T>
    T* GetSystem() const {
        const std::size_t slot = detail::SceneSystemSlot<T>();
        return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
    }
    // The scene's system of type T, created on first use.
    template <class T>
    T& SystemOf() {
        if (T* system = GetSystem<T>()) return *system;
        return AddSystem(std::make_unique<T>());
    }

    // Application events, delivered to every active and enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    std::size_t LiveComponentCount() const;
    // Changes whenever a component joins or leaves an object of the world: caches of what the objects'
    // components are (the physics pair filter's) test it instead of looking again.
    std::uint64_t ComponentsStamp() const { return componentsStamp_; }
    bool InFrame() const { return inFrame_; }

private:
    friend class SceneObject;
    friend class SceneNode;
    friend class Component;
    friend struct TimedRoutine::promise_type;

    struct Routine {
        TimedRoutine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        bool running = false;
        bool stopped = false;
    };

    // Lifecycle
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void Awaken(Component& c);
    void QueueStart(Component& c);
    void FlushStarts();
    void RunPhase(FrameHook phase, void (Component::*hook)());
    void Teardown(SceneObject& object);
    void TeardownComponent(Component& c);
    void DestroyNow(Object& target);
    void FlushDestroys();
    void CompactLive();

    // Routines
    RoutineHandle StartRoutine(Component& owner, TimedRoutine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);
    void Step(std::size_t index);
    bool Due(const Routine& r, bool endOfFrame) const;
    void ResumeRoutines(bool endOfFrame);
    void KillRoutine(Routine& r);
    void CompactRoutines();

    static void MakeCurrent(Scene* scene);

    // Ownership
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    SceneObject& Attach(std::unique_ptr<SceneObject> object, SceneNode* parent);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> live_; // awoken components in awake order; null slots after destruction
    // Per frame hook, the awoken components whose class overrides it, in awake order (null slots
    // likewise): a component without a frame hook costs the frame nothing.
    std::array<std::vector<Component*>, kFrameHookCount> hooked_;
    bool liveHasHoles_ = false;
    std::vector<ObjectHandle> pendingStarts_; // handles: a component may be destroyed while it waits
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<Routine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    int routineIterations_ = 0;
    bool inEndOfFrame_ = false;
    bool inFrame_ = false;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemBySlot_; // by detail::SceneSystemSlot of the system's type
    Clock clock_;
    Scene* previousCurrent_ = nullptr;
    std::uint64_t componentsStamp_ = 1;

    void ComponentsChanged() { ++componentsStamp_; }
};

template <class T>
T& Scene::AddSystem(std::unique_ptr<T> system) {
    T& added = *system;
    const std::size_t slot = detail::SceneSystemSlot<T>();
    if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = &added;
    systems_.push_back(std::move(system));
    return added;
}

template <class T>
Ref<T> Scene::Instantiate(const T& componentOfOriginal, SceneNode* parent) {
    const SceneObject& original = componentOfOriginal.GetSceneObject();
    SceneObject& clone = Instantiate(original, parent);
    // The clone's component at the same index as the original's.
    const auto& src = original.Components();
    for (std::size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == &componentOfOriginal) return Ref<T>(static_cast<T*>(clone.Components()[i].get()));
    return {};
}

} // namespace engine
