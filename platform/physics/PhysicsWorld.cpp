#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ContactReport.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

// Queries count a shape as met when it is no farther than this (float noise of exact touches).
constexpr float kQueryTolerance = 1e-4f;
// Bodies below the sleep thresholds this long fall asleep.
constexpr float kTimeToSleep = 0.4f;
// The engine's solver iterations.
constexpr int kSolverIterations = 6;

// The pairs Bullet examines: those the groups allow, never two parts of one body.
struct PairFilter final : btOverlapFilterCallback {
    const Scene* scene = nullptr; // whose components stamp the colliders' answers are checked against

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto& objectA = *static_cast<btCollisionObject*>(a->m_clientObject);
        const auto& objectB = *static_cast<btCollisionObject*>(b->m_clientObject);
        const BodyState* ownerA = ColliderState::OwnerOf(objectA);
        const BodyState* ownerB = ColliderState::OwnerOf(objectB);
        if (ownerA && ownerA == ownerB) return false;
        // A pair with a trigger does nothing but report its entry: without a listener on either side,
        // Bullet need not track it (a pile of burgers would otherwise test every pick-up sphere).
        const ColliderState* colliderA = ColliderState::Of(objectA, 0);
        const ColliderState* colliderB = ColliderState::Of(objectB, 0);
        if (!colliderA || !colliderB || !(colliderA->IsTrigger() || colliderB->IsTrigger())) return true;
        return HearsTriggers(*colliderA) || HearsTriggers(*colliderB);
    }

    // The side's last answer while nothing it was read from changed, else a fresh one.
    bool HearsTriggers(const ColliderState& state) const {
        ColliderState::TriggerHearing& cached = state.hearing;
        const std::uint64_t stamp = scene ? scene->ComponentsStamp() : 0;
        if (stamp != 0 && cached.stamp == stamp && cached.body == state.body &&
            cached.trigger == state.IsTrigger())
            return cached.hears;
        const bool hears = ReadHearsTriggers(state);
        cached = {stamp, state.body, state.IsTrigger(), hears};
        return hears;
    }

    // Whether a trigger entry on this side reaches a component that listens: those of a trigger's own
    // object and of its body's object, or of a solid collider's body object (its own without a body).
    static bool ReadHearsTriggers(const ColliderState& state) {
        const Collider* collider = state.ComponentRef().TryGet();
        if (!collider) return true; // going away: its pairs go with it
        // The state's own link, not AttachedBody(): that may rebuild the world, and Bullet is adding a pair.
        const SceneObject& own = collider->GetSceneObject();
        const PhysicsBody* bodyComponent = state.body ? state.body->ComponentRef().TryGet() : nullptr;
        const SceneObject& bodyObject = bodyComponent ? bodyComponent->GetSceneObject() : own;
        if (state.IsTrigger() && Listens(own)) return true;
        return Listens(bodyObject);
    }
    static bool Listens(const SceneObject& object) {
        for (const auto& component : object.Components())
            if (component->GetTypeInfo().receivesTriggers) return true;
        return false;
    }
};

// Bullet's tree broadphase searches both trees for new pairs whenever an object leaves its fattened box,
// and every overlap it meets, refused or not, counts towards how many old pairs its next clean-up
// examines. An object that can pair with nothing (a body or trigger whose collision detection is off,
// such as a carried item moving every step) keeps its place in the tree, where queries find it, but
// offers no pair: its overlaps are only counted, so that the clean-up stays the same. Once the count
// reaches the number of pairs even that is left out: every pair added until the clean-up adds to the
// count as well, so the clean-up examines all pairs either way.
struct Broadphase final : btDbvtBroadphase {
    void setAabb(btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high,
                 btDispatcher* dispatcher) override {
        if (proxy->m_collisionFilterGroup != CollisionGroups::kNone && proxy->m_collisionFilterMask != 0)
            return btDbvtBroadphase::setAabb(proxy, low, high, dispatcher);
        auto& own = *static_cast<btDbvtProxy*>(proxy);
        const bool wasFixed = own.stage == STAGECOUNT;
        const unsigned updates = m_updates_done;
        m_deferedcollide = true; // its own search is left out: the one setting Bullet offers for that
        btDbvtBroadphase::setAabb(proxy, low, high, dispatcher);
        m_deferedcollide = false;
        const bool searched = wasFixed || m_updates_done != updates; // Bullet would have searched now
        if (!searched || m_newpairs >= m_paircache->getNumOverlappingPairs()) return;
        OverlapCounter counter{m_newpairs};
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, own.leaf, counter);
        m_sets[0].collideTTpersistentStack(m_sets[0].m_root, own.leaf, counter);
    }

    struct OverlapCounter final : btDbvt::ICollide {
        explicit OverlapCounter(int& count) : count_(count) {}
        void Process(const btDbvtNode* a, const btDbvtNode* b) override {
            if (a != b) ++count_;
        }

    private:
        int& count_;
    };
};

// Gathers the colliders a query shape meets, each once. Filters do not apply: a query sees every
// collider, triggers and bodies without collision detection included.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& query, std::uint32_t stamp, std::vector<Ref<Collider>>& out)
        : query_(query), stamp_(stamp), out_(out) {
        m_closestDistanceThreshold = kQueryTolerance;
    }

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        if (point.getDistance() > kQueryTolerance) return 0;
        const bool queryFirst = first->getCollisionObject() == &query_;
        const btCollisionObject& hit = *(queryFirst ? second : first)->getCollisionObject();
        ColliderState* collider = ColliderState::Of(hit, queryFirst ? secondIndex : firstIndex);
        if (collider && collider->queryStamp != stamp_) {
            collider->queryStamp = stamp_;
            out_.push_back(collider->ComponentRef());
        }
        return 0;
    }

private:
    const btCollisionObject& query_;
    std::uint32_t stamp_;
    std::vector<Ref<Collider>>& out_;
};

// The nearest collider along a ray. Like the overlap query it ignores the groups: every collider is
// seen, triggers only when asked.
struct ClosestColliderCallback final : btCollisionWorld::ClosestRayResultCallback {
    ClosestColliderCallback(const btVector3& from, const btVector3& to, bool withTriggers)
        : ClosestRayResultCallback(from, to), hitTriggers(withTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (hitTriggers) return true;
        const ColliderState* own =
            ColliderState::Of(*static_cast<btCollisionObject*>(proxy->m_clientObject), 0);
        // A body's own object carries its solid parts only; its triggers have objects of their own.
        return !own || !own->IsTrigger();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet names the child of a compound it went through as a triangle index of part -1.
        const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
        childIndex = info && info->m_shapePart == -1 ? info->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    bool hitTriggers;
    int childIndex = 0;
};

// Wakes the dynamic bodies whose bounds meet a box.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == static_cast<int>(CollisionOwner::Body) &&
            !object->isStaticOrKinematicObject())
            object->activate(true);
        return true;
    }
};

template <class State>
void SwapRemove(std::vector<std::unique_ptr<State>>& list, std::size_t slot) {
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

} // namespace

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    void Flush();
    void PrepareQuery();
    void AttachCollider(ColliderState& collider);
    void DetachCollider(ColliderState& collider);
    void AdoptColliders(BodyState& body);
    void ReleaseBodyParts(BodyState& body);
    BodyState* FindBody(const SceneNode& node) const;
    void MarkRebuild(BodyState& body);
    void RebuildDue();
    void SyncFromScene();
    void SyncCollider(ColliderState& collider);
    void MoveStatic(ColliderState& collider);
    void WriteBack();

    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;
    std::uint32_t queryStamp = 0;
    bool aabbsStale = false; // bodies moved since Bullet last computed their bounds

    // Registered components: states in joining order, and maps from instance ids to them.
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::unordered_map<int, BodyState*> bodyOfComponent;
    std::unordered_map<int, BodyState*> bodyOfObject; // the body each scene object carries
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::unordered_map<int, ColliderState*> colliderOfComponent;
    // Joined but not yet built, or left by their body: built at the next step or query.
    std::vector<BodyState*> pendingBodies;
    std::vector<ColliderState*> pendingColliders;
    bool rebuildDue = false;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<Ref<Collider>> scratchColliders;
    ContactReport contacts;
};

PhysicsWorld::Impl::Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false); // sleeping and static objects keep their bounds
    world.getSolverInfo().m_numIterations = kSolverIterations;
    gDeactivationTime = kTimeToSleep;
    queryObject.setCollisionShape(&querySphere);
}

// Components normally leave before their scene's systems go; whatever is left leaves Bullet here.
PhysicsWorld::Impl::~Impl() {
    for (const auto& body : bodies)
        body->Remove(world);
    for (const auto& collider : colliders)
        collider->RemoveObject(world);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) return *world;
    auto created = std::make_unique<PhysicsWorld>();
    PhysicsWorld& world = *created;
    world.impl_->filter.scene = &scene;
    scene.AddSystem(std::move(created));
    return world;
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.Flush();
    w.SyncFromScene();
    w.world.stepSimulation(dt, 0, dt);
    w.WriteBack();
    w.aabbsStale = true;
    w.contacts.Collect(w.dispatcher);
    w.contacts.Deliver();
}

void PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::vector<Ref<Collider>>& out) {
    Impl& w = *impl_;
    out.clear();
    if (radius < 0.0f) return;
    w.PrepareQuery();
    w.querySphere.setUnscaledRadius(std::max(radius, kQueryTolerance));
    w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    OverlapCollector collector(w.queryObject, ++w.queryStamp, out);
    w.world.contactTest(&w.queryObject, collector);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, bool hitTriggers) {
    const Vec3 direction = ray.direction.Normalized();
    if (direction.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    Impl& w = *impl_;
    w.PrepareQuery();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * maxDistance);
    ClosestColliderCallback callback(from, to, hitTriggers);
    w.world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    const ColliderState* collider = ColliderState::Of(*callback.m_collisionObject, callback.childIndex);
    if (!collider) return false;
    hit.collider = collider->ComponentRef();
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return true;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(ToBullet(gravity));
    for (const auto& body : impl_->bodies)
        body->ApplyGravity(gravity);
}

std::size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->colliders.size();
}

// ---- registration

void PhysicsWorld::Register(Collider& collider) {
    if (collider.inPhysicsWorld_) return;
    collider.inPhysicsWorld_ = true;
    Impl& w = *impl_;
    auto state = std::make_unique<ColliderState>(collider);
    state->slot = w.colliders.size();
    w.colliderOfComponent[collider.GetInstanceID()] = state.get();
    w.pendingColliders.push_back(state.get());
    w.colliders.push_back(std::move(state));
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.inPhysicsWorld_) return;
    collider.inPhysicsWorld_ = false;
    Impl& w = *impl_;
    const auto found = w.colliderOfComponent.find(collider.GetInstanceID());
    if (found == w.colliderOfComponent.end()) return;
    ColliderState& state = *found->second;
    w.DetachCollider(state);
    state.RetireShape(w.retiredShapes);
    std::erase(w.pendingColliders, &state);
    w.colliderOfComponent.erase(found);
    SwapRemove(w.colliders, state.slot);
}

void PhysicsWorld::Register(PhysicsBody& body) {
    if (body.inPhysicsWorld_) return;
    body.inPhysicsWorld_ = true;
    Impl& w = *impl_;
    auto state = std::make_unique<BodyState>(body);
    state->slot = w.bodies.size();
    w.bodyOfComponent[body.GetInstanceID()] = state.get();
    w.bodyOfObject.try_emplace(body.GetSceneObject().GetInstanceID(), state.get());
    w.pendingBodies.push_back(state.get());
    w.bodies.push_back(std::move(state));
}

void PhysicsWorld::Unregister(PhysicsBody& body) {
    if (!body.inPhysicsWorld_) return;
    body.inPhysicsWorld_ = false;
    Impl& w = *impl_;
    const auto found = w.bodyOfComponent.find(body.GetInstanceID());
    if (found == w.bodyOfComponent.end()) return;
    BodyState& state = *found->second;
    w.ReleaseBodyParts(state);
    std::erase(w.pendingBodies, &state);
    w.bodyOfComponent.erase(found);

    // Another body on the same object, if any, takes over its colliders.
    const SceneObject& object = body.GetSceneObject();
    const auto carried = w.bodyOfObject.find(object.GetInstanceID());
    if (carried != w.bodyOfObject.end() && carried->second == &state) {
        w.bodyOfObject.erase(carried);
        for (const auto& component : object.Components()) {
            const auto* other = dynamic_cast<const PhysicsBody*>(component.get());
            if (!other || other == &body || !other->inPhysicsWorld_) continue;
            w.bodyOfObject[object.GetInstanceID()] = w.bodyOfComponent.at(other->GetInstanceID());
            break;
        }
    }
    SwapRemove(w.bodies, state.slot);
}

BodyState* PhysicsWorld::StateOf(const PhysicsBody& body) {
    if (!body.inPhysicsWorld_) return nullptr;
    impl_->Flush();
    const auto found = impl_->bodyOfComponent.find(body.GetInstanceID());
    return found == impl_->bodyOfComponent.end() ? nullptr : found->second;
}

Ref<PhysicsBody> PhysicsWorld::AttachedBodyOf(const Collider& collider) {
    impl_->Flush();
    const auto found = impl_->colliderOfComponent.find(collider.GetInstanceID());
    if (found == impl_->colliderOfComponent.end() || !found->second->body) return {};
    return found->second->body->ComponentRef();
}

// ---- structure

// Queries see every registered collider at the placement of the latest step.
void PhysicsWorld::Impl::PrepareQuery() {
    Flush();
    if (aabbsStale) {
        world.updateAabbs();
        aabbsStale = false;
    }
}

// New bodies first take the colliders below them, then every waiting collider finds its body, then
// every body whose colliders changed is rebuilt once.
void PhysicsWorld::Impl::Flush() {
    if (pendingBodies.empty() && pendingColliders.empty() && !rebuildDue) return;
    for (BodyState* body : pendingBodies)
        AdoptColliders(*body);
    pendingBodies.clear();
    for (std::size_t i = 0; i < pendingColliders.size(); ++i)
        AttachCollider(*pendingColliders[i]);
    pendingColliders.clear();
    RebuildDue();
}

void PhysicsWorld::Impl::AttachCollider(ColliderState& collider) {
    if (collider.attached) return;
    if (collider.NeedsShape()) collider.BuildShape(retiredShapes);
    BodyState* body = FindBody(collider.Component().Node());
    collider.body = body;
    collider.attached = true;
    if (!body) {
        const int group = collider.IsTrigger() ? CollisionGroups::kStaticTrigger : CollisionGroups::kStatic;
        collider.AddObject(world, group);
        return;
    }
    collider.localPosition = Vec3::Zero();
    collider.localRotation = Quat::Identity();
    collider.MeasureLocalPlacement();
    (collider.IsTrigger() ? body->triggers : body->solids).push_back(&collider);
    MarkRebuild(*body);
}

void PhysicsWorld::Impl::DetachCollider(ColliderState& collider) {
    if (!collider.attached) return;
    collider.RemoveObject(world);
    if (BodyState* body = collider.body) {
        std::erase(collider.IsTrigger() ? body->triggers : body->solids, &collider);
        // The body's shape may point at this collider's until it is rebuilt: out of the world till then.
        if (!collider.IsTrigger()) {
            body->Remove(world);
            MarkRebuild(*body);
        }
    }
    collider.body = nullptr;
    collider.attached = false;
}

// Colliders already built below a new body (static ones, or parts of a body further up) move to it.
void PhysicsWorld::Impl::AdoptColliders(BodyState& body) {
    scratchColliders.clear();
    body.Component().GetSceneObject().GetComponentsInChildren(scratchColliders, false);
    for (const Ref<Collider>& candidate : scratchColliders) {
        const auto found = colliderOfComponent.find(candidate->GetInstanceID());
        if (found == colliderOfComponent.end()) continue;
        ColliderState& collider = *found->second;
        if (!collider.attached || collider.body == &body || FindBody(candidate->Node()) != &body) continue;
        DetachCollider(collider);
        pendingColliders.push_back(&collider);
    }
    MarkRebuild(body);
}

// A leaving body's colliders wait to join the next body up, or to stand alone.
void PhysicsWorld::Impl::ReleaseBodyParts(BodyState& body) {
    body.Remove(world);
    for (auto* parts : {&body.solids, &body.triggers})
        for (ColliderState* collider : *parts) {
            collider->RemoveObject(world);
            collider->body = nullptr;
            collider->attached = false;
            pendingColliders.push_back(collider);
        }
    body.solids.clear();
    body.triggers.clear();
}

BodyState* PhysicsWorld::Impl::FindBody(const SceneNode& node) const {
    for (const SceneNode* n = &node; n; n = n->Parent())
        if (const auto found = bodyOfObject.find(n->GetSceneObject().GetInstanceID());
            found != bodyOfObject.end())
            return found->second;
    return nullptr;
}

void PhysicsWorld::Impl::MarkRebuild(BodyState& body) {
    body.needsRebuild = true;
    rebuildDue = true;
}

void PhysicsWorld::Impl::RebuildDue() {
    if (rebuildDue)
        for (const auto& body : bodies)
            if (body->needsRebuild) body->Rebuild(world);
    rebuildDue = false;
    retiredShapes.clear();
}

// ---- the step

// Fields and nodes changed by code since the last step reach Bullet; then kinematic moves and
// velocity changes. Every node is then marked as synchronised.
void PhysicsWorld::Impl::SyncFromScene() {
    for (const auto& body : bodies) {
        if (body->StructureOutdated())
            MarkRebuild(*body);
        else
            body->ApplySettings(world);
    }
    for (std::size_t i = 0; i < colliders.size(); ++i)
        SyncCollider(*colliders[i]);
    Flush();
    for (const auto& body : bodies) {
        if (body->Node().hasChanged) body->TeleportToNode();
        body->ApplyMoves();
        body->BeginStep(world);
    }
    for (const auto& collider : colliders)
        collider->Component().Node().hasChanged = false;
    for (const auto& body : bodies)
        body->Node().hasChanged = false;
}

void PhysicsWorld::Impl::SyncCollider(ColliderState& collider) {
    if (!collider.attached) return;
    const SceneNode& node = collider.Component().Node();
    const bool moved = node.hasChanged;
    // A changed shape, or a node moved under another body (or out from under one), joins afresh.
    if (collider.FieldsOutdated() ||
        (moved && (collider.ScaleOutdated() || FindBody(node) != collider.body))) {
        DetachCollider(collider);
        pendingColliders.push_back(&collider);
        return;
    }
    if (!moved) return;
    if (!collider.body) {
        MoveStatic(collider);
        return;
    }
    // A solid part moved within its body reshapes it; a trigger is only placed again.
    if (!collider.MeasureLocalPlacement()) return;
    if (collider.IsTrigger())
        collider.body->TriggerMoved();
    else
        MarkRebuild(*collider.body);
}

// A static collider moved by code; bodies resting on or against it, before or after, wake up.
void PhysicsWorld::Impl::MoveStatic(ColliderState& collider) {
    btCollisionObject* object = collider.Object();
    if (!object) return;
    const btBroadphaseProxy& proxy = *object->getBroadphaseHandle();
    btVector3 low = proxy.m_aabbMin;
    btVector3 high = proxy.m_aabbMax;
    const Collider& c = collider.Component();
    collider.PlaceObject(c.WorldCenter(), c.WorldRotation());
    world.updateSingleAabb(object);
    low.setMin(proxy.m_aabbMin);
    high.setMax(proxy.m_aabbMax);
    WakeCallback wake;
    broadphase.aabbTest(low, high, wake);
}

void PhysicsWorld::Impl::WriteBack() {
    for (const auto& body : bodies)
        body->EndStep(kMaxAngularSpeed);
}

} // namespace engine
