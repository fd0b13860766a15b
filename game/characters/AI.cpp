#include "game/characters/AI.h"

#include "game/characters/BodyCharacterController.h"
#include "game/food/SpawnItem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

#include <cstddef>
#include <limits>

RF_OBJECT_IMPL(AI)

namespace {

// Closer than this to a corner, the runner has reached it.
constexpr float kCornerReachedDistance = 0.6f;
// A pick-up this close (horizontally) to the target spoils the path: the item was probably the target.
constexpr float kTakenNearTargetDistance = 5.0f;
// Wandering picks a spot within this radius of a spawner.
constexpr float kWanderRadius = 5.0f;
// How far an unreachable start or target may be snapped onto the surface.
constexpr float kSampleDistance = 25.0f;
// A runner that has moved less than this in kStuckDelay while following a path is stuck; it then
// steps back onto the surface, or aside, for kUnstickDuration.
constexpr float kStuckDistance = 0.3f;
constexpr float kStuckDelay = 0.75f;
constexpr float kUnstickDuration = 0.35f;

} // namespace

void AI::InitAI(engine::Ref<ItemsController> itController, engine::Ref<DropZone> dZ) {
    path.corners.clear();
    path.status = engine::NavMeshPathStatus::PathInvalid;
    dropZone = dZ;
    itemsController = itController;
}

void AI::Go() {
    isActif = true;
}

void AI::StopAI() {
    isActif = false;
    SetRequestVelocity(engine::Vec3::Zero());
}

void AI::Start() {
    SetNbrItemBeforeDrop();
    SetRequestVelocity(engine::Vec3::Zero());
    // The registry outlives the level's runners: the listeners go with this AI.
    character->itemsCharacter->onDropItem.Add(*this, [this] { OnDropItem(); });
    character->itemsCharacter->onChangeNbrItem.Add(*this, [this](int nbr) { OnChangeNbrItem(nbr); });
    itemsController->OnItemWasTaken.Add(*this, [this](engine::Ref<ItemFood> item) { ItemWasTaken(item); });
}

void AI::OnDropItem() {
    countItemPickup = 0;
    SetNbrItemBeforeDrop();
}

void AI::OnChangeNbrItem(int nbr) {
    if (nbr > 0) countItemPickup += nbr;
}

void AI::ItemWasTaken(engine::Ref<ItemFood> disappearedItem) {
    if (disappearedItem->curCharacter == character) return;
    const engine::Vec3 itemPosition = disappearedItem->Node().Position();
    const engine::Vec3 targetAtItemHeight{currentTarget.x, itemPosition.y, currentTarget.z};
    if (engine::Vec3::Distance(targetAtItemHeight, itemPosition) < kTakenNearTargetDistance) navPath.Reset();
}

void AI::SetNbrItemBeforeDrop() {
    const engine::Vec2 minMax = GetCoreDef()->AI.minMaxBeforeDrop;
    nbrItemBeforeDrop = engine::Random::Range(static_cast<int>(minMax.x), static_cast<int>(minMax.y));
}

bool AI::NeedDropItem() const {
    return countItemPickup >= nbrItemBeforeDrop && character->itemsCharacter->NbrItems() > 0;
}

void AI::Update() {
    if (!isActif) return;
    if (navPath.Duration() > GetCoreDef()->AI.repathDelay)
        UpdatePath();
    else if (currentTarget == DropPosition() && character->itemsCharacter->NbrItems() <= 0)
        UpdatePath(); // robbed on the way to deliver
    if (Unsticking()) return;
    // A partial path is never followed: the runner stands and plans until it gets a complete one.
    if (navPath.status != NavPath::Status::Ready) {
        SetRequestVelocity(engine::Vec3::Zero());
        UpdatePath();
        WatchProgress(MoverPosition());
        return;
    }
    FollowPath();
}

bool AI::Unsticking() {
    if (engine::Time::Now() >= unstickUntil_) return false;
    SetRequestVelocity(unstickDirection_ * GetCoreDef()->AI.maxMoveSpeed);
    return true;
}

// Standing still by choice is no progress to watch: the clock restarts whenever the runner is not
// trying to move, and whenever it has moved far enough.
void AI::WatchProgress(engine::Vec3 position) {
    const float now = engine::Time::Now();
    const engine::Vec3 moved = position - progressFrom_;
    const BodyCharacterController& body = *character->bodyCharacterController;
    const bool trying = body.IsActiveAndEnabled() && body.requestVelocity.SqrMagnitude() > 0; // not stunned
    if (!trying || engine::Vec3{moved.x, 0, moved.z}.Magnitude() > kStuckDistance) {
        progressFrom_ = position;
        progressSince_ = now;
        return;
    }
    if (now - progressSince_ < kStuckDelay) return;
    engine::NavMeshHit onSurface;
    engine::Vec3 away;
    if (engine::NavMesh::SamplePosition(position, onSurface, kSampleDistance))
        away = onSurface.position - position;
    away.y = 0;
    if (away.Magnitude() < 0.05f) { // on the surface already: held by something that moves, step aside
        const engine::Vec3 ahead = navPath.CurrentTarget() - position;
        away = engine::Vec3{-ahead.z, 0, ahead.x} * (engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f);
    }
    if (away.SqrMagnitude() > 0) unstickDirection_ = away.Normalized();
    unstickUntil_ = now + kUnstickDuration;
    progressFrom_ = position;
    progressSince_ = unstickUntil_;
    navPath.Reset(); // plan again from where the step leaves it
}

// On reaching a corner the velocity is left as it was for that frame. The direction is flattened
// after normalising, so a corner above or below the runner slows it down.
void AI::FollowPath() {
    const engine::Vec3 corner = navPath.CurrentTarget();
    const engine::Vec3 position = MoverPosition();
    if (engine::Vec3::Distance(position, corner) < kCornerReachedDistance) {
        navPath.GoNext();
        return;
    }
    engine::Vec3 direction = (corner - position).Normalized();
    direction.y = 0;
    SetRequestVelocity(direction * GetCoreDef()->AI.maxMoveSpeed);
    WatchProgress(position);
}

// The chance to go to a random position is the probability of wandering.
void AI::UpdatePath() {
    if (NeedDropItem()) {
        ComputePath(DropPosition());
        return;
    }
    engine::Ref<ItemFood> food;
    if (GetCoreDef()->AI.chanceToGoToRandomPosition <= engine::Random::Range(0.0f, 1.0f))
        food = GetNearestItemFood();
    if (food.alive()) {
        ComputePath(food->Node().Position());
        return;
    }
    if (itemsController->AllSpawnItem.empty()) return; // nowhere to wander: stand still
    ComputePath(RandomPositionNearSpawner());
}

engine::Vec3 AI::RandomPositionNearSpawner() const {
    const std::vector<engine::Ref<SpawnItem>>& spawners = itemsController->AllSpawnItem;
    const int index = engine::Random::Range(0, static_cast<int>(spawners.size()));
    const engine::Vec2 p = engine::Random::InsideUnitCircle();
    return spawners[static_cast<std::size_t>(index)]->Node().Position() +
           engine::Vec3{kWanderRadius * p.x, 0, kWanderRadius * p.y};
}

// An invalid answer usually means the runner or the target is off the surface (knocked aside, or a
// target up in the air): both ends are snapped onto it and the query is asked again.
void AI::ComputePath(engine::Vec3 targetPosition) {
    const engine::Vec3 from = MoverPosition();
    path.corners.clear();
    path.status = engine::NavMeshPathStatus::PathInvalid;
    engine::NavMesh::CalculatePath(from, targetPosition, path);
    engine::NavMeshHit start;
    if (path.status == engine::NavMeshPathStatus::PathInvalid &&
        engine::NavMesh::SamplePosition(from, start, kSampleDistance)) {
        const engine::Vec3 flat{targetPosition.x, 0, targetPosition.z};
        engine::NavMeshHit end;
        targetPosition = engine::NavMesh::SamplePosition(flat, end, kSampleDistance) ? end.position : flat;
        engine::NavMesh::CalculatePath(start.position, targetPosition, path);
    }
    navPath.SetPath(path.corners, path.status == engine::NavMeshPathStatus::PathPartial);
    currentTarget = targetPosition;
}

// In list order, so the first of equally near items wins.
engine::Ref<ItemFood> AI::GetNearestItemFood() const {
    const engine::Vec3 position = MoverPosition();
    engine::Ref<ItemFood> nearest;
    float nearestSqrDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<SpawnItem>& spawner : itemsController->AllSpawnItem) {
        const engine::Ref<ItemFood>& item = spawner->curItem;
        if (!item.alive()) continue;
        const float sqrDistance = (item->Node().Position() - position).SqrMagnitude();
        if (sqrDistance < nearestSqrDistance) {
            nearest = item;
            nearestSqrDistance = sqrDistance;
        }
    }
    return nearest;
}

engine::Vec3 AI::MoverPosition() const {
    return character->mover->Node().Position();
}

engine::Vec3 AI::DropPosition() const {
    return dropZone->targetDrop->Node().Position();
}

void AI::SetRequestVelocity(engine::Vec3 velocity) const {
    character->bodyCharacterController->requestVelocity = velocity;
}
