#include "platform/scene/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}

// Runs one hook of one component; a throwing hook is logged and the loop goes on.
template <class F>
void Guarded(Component& c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e, &c);
    }
}

} // namespace

std::size_t detail::NextSceneSystemSlot() {
    static std::size_t next = 0;
    return next++;
}

Scene::Scene() : previousCurrent_(CurrentScene()) {
    MakeCurrent(this);
}

Scene::~Scene() {
    // Unloading: every live object gets its OnDisable and OnDestroy, then everything is freed.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        Teardown(*roots_[i]);
    for (Routine& r : routines_)
        KillRoutine(r);
    routines_.clear();
    roots_.clear();
    systems_.clear();
    systemBySlot_.clear();
    if (CurrentScene() == this) MakeCurrent(previousCurrent_);
}

Scene* Scene::Current() {
    return CurrentScene();
}

void Scene::MakeCurrent(Scene* scene) {
    CurrentScene() = scene;
    Clock::SetCurrent(scene ? &scene->clock_ : nullptr);
}

Scene::CurrentScope::CurrentScope(Scene& scene) : previous_(CurrentScene()) {
    MakeCurrent(&scene);
}

Scene::CurrentScope::~CurrentScope() {
    MakeCurrent(previous_);
}

// One frame:
//   1. the clocks advance by the capped, scaled frame time;
//   2. fixed steps of 0.02 s catch up with it, each FixedUpdate then the physics step and its callbacks;
//   3. Start of new components, Update, routines waiting for the next frame or for time, LateUpdate;
//   4. rendering, then routines waiting for the end of the frame, in the order they were started;
//   5. deferred destructions.
void Scene::Frame(float realDelta) {
    const CurrentScope current(*this);
    Clock& clock = clock_;
    inFrame_ = true;
    clock.BeginFrame(realDelta);

    // The frame time is capped at a third of a second, so at most 17 steps run per frame.
    while (clock.FixedStepDue()) {
        clock.fixedTime += Time::kFixedDelta;
        clock.inFixedStep = true;
        FlushStarts();
        RunPhase(FrameHook::FixedUpdate, &Component::FixedUpdate);
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(Time::kFixedDelta);
        clock.inFixedStep = false;
    }

    FlushStarts();
    RunPhase(FrameHook::Update, &Component::Update);
    ResumeRoutines(false);
    FlushStarts();
    RunPhase(FrameHook::LateUpdate, &Component::LateUpdate);

    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    ResumeRoutines(true);

    FlushDestroys();
    inFrame_ = false;
}

SceneObject& Scene::CreateObject(std::string name, SceneNode* parent) {
    return Attach(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    return Attach(std::move(root), nullptr);
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->GetName() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const {
    const SceneObject* found = nullptr;
    for (const auto& r : roots_) {
        r->Walk(
            [&](const SceneObject& o) {
                if (o.GetName() == name) found = &o;
                return found != nullptr;
            },
            true);
        if (found) break;
    }
    return const_cast<SceneObject*>(found);
}

void Scene::SendApplicationPause(bool paused) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = live_[i]; c && c->IsActiveAndEnabled())
            Guarded(*c, [&] { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = live_[i]; c && c->IsActiveAndEnabled())
            Guarded(*c, [&] { c->OnApplicationFocus(focused); });
}

std::size_t Scene::LiveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

// ---- lifecycle

void Scene::Awaken(Component& c) {
    c.awoken_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    const TypeInfo& type = c.GetTypeInfo();
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        if (!type.Runs(static_cast<FrameHook>(h))) continue;
        c.hookIndex_[h] = hooked_[h].size();
        hooked_[h].push_back(&c);
    }
    Guarded(c, [&] { c.Awake(); });
}

void Scene::ActivateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) Awaken(c);
    // Awake may have deactivated the object or disabled the component.
    if (!c.enabled_ || c.enableNotified_ || !c.owner_->activeInHierarchy() || c.destroying_) return;
    c.enableNotified_ = true;
    Guarded(c, [&] { c.OnEnable(); });
    QueueStart(c);
}

void Scene::DeactivateComponent(Component& c) {
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(c, [&] { c.OnDisable(); });
    }
    // Routines end with their object's activity, not with the component's enabled flag.
    if (!c.owner_->activeInHierarchy()) StopAllRoutines(c);
}

void Scene::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.Handle());
}

// Start runs once, before the component's first Update, LateUpdate or FixedUpdate. A component
// that is inactive or disabled when its turn comes goes back to waiting for its next OnEnable.
void Scene::FlushStarts() {
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(pendingStarts_[i]));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroying_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded(*c, [&] { c->Start(); });
    }
    pendingStarts_.clear();
}

void Scene::RunPhase(FrameHook phase, void (Component::*hook)()) {
    // Components awoken during the phase wait for the next one.
    const std::vector<Component*>& list = hooked_[static_cast<std::size_t>(phase)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        Guarded(*c, [&] { (c->*hook)(); });
    }
}

void Scene::Destroy(Object& target) {
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        if (!o->scene_) return DestroyImmediate(target);
        if (o->destroyQueued_) return;
        o->destroyQueued_ = true;
        o->scene_->destroyQueue_.push_back(o->Handle());
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        Scene* scene = c->owner_ ? c->owner_->scene_ : nullptr;
        if (!scene) return DestroyImmediate(target);
        scene->destroyQueue_.push_back(c->Handle());
    } else {
        throw std::invalid_argument("only scene objects and components can be destroyed");
    }
}

void Scene::DestroyImmediate(Object& target) {
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        if (o->scene_) return o->scene_->DestroyNow(*o);
        // Outside the world (a template): no hooks ever ran; the owner lets go of it.
        if (SceneNode* parent = o->node_.Parent()) parent->DetachChild(*o);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c->owner_ && c->owner_->scene_) return c->owner_->scene_->DestroyNow(*c);
        if (c->owner_) c->owner_->RemoveComponent(*c);
    }
}

void Scene::TeardownComponent(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(c, [&] { c.OnDisable(); });
    }
    if (c.awoken_) Guarded(c, [&] { c.OnDestroy(); });
    StopAllRoutines(c);
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveHasHoles_ = true;
    }
    for (std::size_t h = 0; h < kFrameHookCount; ++h)
        if (c.hookIndex_[h] < hooked_[h].size() && hooked_[h][c.hookIndex_[h]] == &c)
            hooked_[h][c.hookIndex_[h]] = nullptr;
}

// OnDisable and OnDestroy of the whole subtree, parents before children.
void Scene::Teardown(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        TeardownComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.node_.ChildCount(); ++i)
        Teardown(object.node_.Child(i).GetSceneObject());
}

void Scene::DestroyNow(Object& target) {
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        const ObjectHandle handle = o->Handle();
        Teardown(*o);
        // A hook of the subtree may have destroyed the object already.
        if (Object::IsLive(handle)) Detach(*o).reset();
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        const ObjectHandle handle = c->Handle();
        TeardownComponent(*c);
        if (Object::IsLive(handle)) c->owner_->RemoveComponent(*c);
    }
}

void Scene::FlushDestroys() {
    // Destroy calls made by OnDestroy hooks join the queue and are handled in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Object* o = Object::Resolve(destroyQueue_[i])) DestroyNow(*o);
    destroyQueue_.clear();
    CompactLive();
    CompactRoutines();
}

void Scene::CompactLive() {
    if (!liveHasHoles_) return;
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i)
        live_[i]->liveIndex_ = i;
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        std::erase(hooked_[h], nullptr);
        for (std::size_t i = 0; i < hooked_[h].size(); ++i)
            hooked_[h][i]->hookIndex_[h] = i;
    }
    liveHasHoles_ = false;
}

// ---- ownership

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject& object) {
    SceneNode* parent = object.node_.Parent();
    return parent ? parent->children_ : roots_;
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& siblings = SiblingsOf(object);
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) throw std::logic_error("object is not owned by its parent");
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    owned->node_.parent_ = nullptr;
    return owned;
}

SceneObject& Scene::Attach(std::unique_ptr<SceneObject> object, SceneNode* parent) {
    const CurrentScope current(*this); // the arriving objects' Awake and OnEnable run in this scene
    SceneObject& o = *object;
    const bool wasInWorld = o.scene_ != nullptr;
    o.node_.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    o.node_.MarkWorldDirty();
    if (!wasInWorld) {
        // New to the world: it starts inactive so that the refresh below runs every hook.
        o.SetSceneRecursive(this);
        o.Walk(
            [](const SceneObject& x) {
                const_cast<SceneObject&>(x).activeInHierarchy_ = false;
                return false;
            },
            true);
    }
    o.RefreshActiveInHierarchy();
    return o;
}

} // namespace engine
