#include "game/characters/AutoPlayer.h"

#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/princess/Princess.h"
#include "platform/core/Time.h"
#include "platform/ui/UiCanvas.h"
#include "toolkit/core/RandomExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Seconds between two path plans towards the same target.
constexpr float kReplanSeconds = 0.25f;
// A target that moved further than this is planned again at once.
constexpr float kTargetMovedDistance = 1.0f;
// Closer than this to a corner, the runner heads for the next one.
constexpr float kCornerReachedDistance = 0.6f;
// Runners with bigger stacks are avoided within this radius, harder the closer they are.
constexpr float kClearRadius = 4.5f;
constexpr float kAvoidWeight = 2.0f;
// A burger this close to a bigger stack costs as much as this many more units of running.
constexpr float kGuardedRadius = 3.0f;
constexpr float kGuardedPenalty = 15.0f;
// The finger stays inside the joystick's radius, so its centre never gets dragged along.
constexpr float kReachOfRadius = 0.9f;
// Smaller changes of the finger's place are not worth a step of the script.
constexpr float kFingerStepPixels = 2.0f;
// The novice's error holds for a while, as a hand drifts, before it drifts the other way.
constexpr float kErrorMinSeconds = 0.4f;
constexpr float kErrorMaxSeconds = 0.9f;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

engine::Vec3 PositionOf(const Character& c) {
    return c.mover->Node().Position();
}

// Good food counts up, bad food counts down, as the princess will count them.
int NetFood(const Character& c) {
    int net = 0;
    for (const engine::Ref<ItemFood>& item : c.itemsCharacter->itemsParts)
        if (const ItemFood* food = item.TryGet()) net += food->goodFood ? 1 : -1;
    return net;
}

engine::Vec2 ScreenCentre() {
    return engine::UiCanvas::DefaultScreenSize() * 0.5f;
}

} // namespace

std::optional<BotSkill> BotSkillNamed(std::string_view name) {
    if (name == "expert") return BotSkill::Expert;
    if (name == "novice") return BotSkill::Novice;
    if (name == "idle") return BotSkill::Idle;
    return std::nullopt;
}

AutoPlayer::AutoPlayer(engine::Ref<CoreController> core, std::shared_ptr<engine::ScriptedTouchSource> touches,
                       BotSkill skill)
    : core_(std::move(core)), touches_(std::move(touches)), skill_(skill) {
    if (skill_ == BotSkill::Novice) deliverAt = kNoviceDeliverAt;
}

void AutoPlayer::Update() {
    const Character* me = skill_ == BotSkill::Idle ? nullptr : Runner();
    if (me == nullptr) {
        recentCount_ = 0; // the next level is seen afresh
        Lift();
        return;
    }
    const engine::Vec3 target = ChooseTarget(*me);
    const engine::Vec3 heading = Heading(*me, target);
    Steer(skill_ == BotSkill::Novice ? Imprecise(Late(heading)) : heading);
}

// What the novice saw a reaction time ago is what its finger does now.
engine::Vec3 AutoPlayer::Late(engine::Vec3 heading) {
    const float now = engine::Time::Now();
    recent_[recentNext_] = {now, heading};
    recentNext_ = (recentNext_ + 1) % recent_.size();
    recentCount_ = std::min(recentCount_ + 1, recent_.size());
    // Newest first: the first heading at least the reaction time old.
    for (std::size_t back = 1; back <= recentCount_; ++back) {
        const PastHeading& h = recent_[(recentNext_ + recent_.size() - back) % recent_.size()];
        if (now - h.at >= kNoviceReactionSeconds) return h.direction;
    }
    return engine::Vec3::Zero(); // it has only just begun to look
}

engine::Vec3 AutoPlayer::Imprecise(engine::Vec3 heading) {
    const float now = engine::Time::Now();
    if (now >= errorUntil_) {
        errorRadians_ =
            Toolkit::RandomExtensions::MinMax(random_, -kNoviceMaxErrorDegrees, kNoviceMaxErrorDegrees) *
            kDegreesToRadians;
        errorUntil_ = now + Toolkit::RandomExtensions::MinMax(random_, kErrorMinSeconds, kErrorMaxSeconds);
    }
    const float c = std::cos(errorRadians_), s = std::sin(errorRadians_);
    return {heading.x * c - heading.z * s, heading.y, heading.x * s + heading.z * c};
}

Character* AutoPlayer::Runner() const {
    const Player* player = core_.alive() ? core_->CurrentPlayer.TryGet() : nullptr;
    if (player == nullptr || !player->active) return nullptr;
    Character* me = player->character.TryGet();
    if (me == nullptr || !me->itemsCharacter.alive() || !me->mover.alive()) return nullptr;
    return me;
}

engine::Vec3 AutoPlayer::ChooseTarget(const Character& me) const {
    const bool carrying = NetFood(me) > 0;
    if (carrying && WorthDelivering(me) && !core_->CurrentDropZone.empty())
        return core_->CurrentDropZone.front()->targetDrop->Node().Position();
    engine::Vec3 food;
    if (NearestFreeFood(me, food)) return food;
    if (carrying && skill_ != BotSkill::Novice && !core_->CurrentDropZone.empty())
        return core_->CurrentDropZone.front()->targetDrop->Node().Position();
    return NearestSpawner(PositionOf(me)); // wait where the next burger will appear
}

// Enough for the princess to be full, the usual batch, or anything at all when a rival is about to
// end the level.
bool AutoPlayer::WorthDelivering(const Character& me) const {
    if (skill_ == BotSkill::Novice) return me.itemsCharacter->NbrItems() >= deliverAt;
    const int net = NetFood(me);
    const Princess* princess = me.princess.TryGet();
    const int maxFood = core_->def->princess.maxFood;
    const int needed = princess != nullptr ? maxFood - princess->currentFood : deliverAt;
    return net >= std::min(deliverAt, std::max(needed, 1)) || RivalNearlyFull();
}

// A rival runner carrying enough to fill its princess ends the level on its next delivery: food kept
// back is worth nothing then.
bool AutoPlayer::RivalNearlyFull() const {
    const int maxFood = core_->def->princess.maxFood;
    for (const engine::Ref<Character>& ref : core_->AllCharacters) {
        const Character* c = ref.TryGet();
        if (c == nullptr || c->isPlayer || !c->itemsCharacter.alive()) continue;
        if (const Princess* p = c->princess.TryGet();
            p && maxFood - p->currentFood <= c->itemsCharacter->NbrItems())
            return true;
    }
    return false;
}

// Free good burgers only: bad food would cost the princess. One near a bigger stack is worth less.
bool AutoPlayer::NearestFreeFood(const Character& me, engine::Vec3& found) const {
    const engine::Vec3 from = PositionOf(me);
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<ItemFood>& ref : core_->itemsController->AllItems) {
        const ItemFood* item = ref.TryGet();
        if (item == nullptr || !item->goodFood || item->curCharacter.alive()) continue;
        const engine::Vec3 at = item->Node().Position();
        float cost = engine::Vec3::Distance(Flat(at), Flat(from));
        for (const engine::Ref<Character>& other : core_->AllCharacters)
            if (const Character* c = other.TryGet();
                c && Threatens(*c, me) &&
                engine::Vec3::Distance(Flat(PositionOf(*c)), Flat(at)) < kGuardedRadius)
                cost += kGuardedPenalty;
        if (cost < best) {
            best = cost;
            found = at;
        }
    }
    return best < std::numeric_limits<float>::infinity();
}

engine::Vec3 AutoPlayer::NearestSpawner(engine::Vec3 from) const {
    engine::Vec3 nearest = from;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<SpawnItem>& spawner : core_->itemsController->AllSpawnItem) {
        const engine::Vec3 at = spawner->Node().Position();
        const float d = (Flat(at) - Flat(from)).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = at;
        }
    }
    return nearest;
}

// A bump with a runner that carries more stuns us; a stunned runner bumps nobody.
bool AutoPlayer::Threatens(const Character& other, const Character& me) const {
    if (&other == &me || !other.itemsCharacter.alive() || !other.mover.alive()) return false;
    const BodyCharacterController* body = other.bodyCharacterController.TryGet();
    if (body == nullptr || !body->IsActiveAndEnabled()) return false;
    return other.itemsCharacter->NbrItems() > me.itemsCharacter->NbrItems();
}

engine::Vec3 AutoPlayer::Heading(const Character& me, engine::Vec3 target) {
    const engine::Vec3 from = PositionOf(me);
    const engine::Vec3 toCorner = Flat(NextCorner(from, target) - from);
    if (toCorner.SqrMagnitude() < kCornerReachedDistance * kCornerReachedDistance * 0.25f)
        return engine::Vec3::Zero();                              // there: stand and wait
    if (skill_ == BotSkill::Novice) return toCorner.Normalized(); // a first-timer does not see threats
    return (toCorner.Normalized() + AwayFromThreats(me)).Normalized();
}

// Hedges and walls stand between the runner and many targets: it follows the section's walkable
// surface, planned again now and then.
engine::Vec3 AutoPlayer::NextCorner(engine::Vec3 from, engine::Vec3 target) {
    const float now = engine::Time::Now();
    if (now - plannedAt_ > kReplanSeconds ||
        engine::Vec3::Distance(target, plannedTarget_) > kTargetMovedDistance) {
        path_.corners.clear();
        path_.status = engine::NavMeshPathStatus::PathInvalid;
        engine::NavMesh::CalculatePath(from, target, path_);
        plannedTarget_ = target;
        plannedAt_ = now;
    }
    if (path_.status == engine::NavMeshPathStatus::PathInvalid) return target;
    // The first corner is where the runner stood when the path was planned.
    for (std::size_t i = 1; i < path_.corners.size(); ++i)
        if (engine::Vec3::Distance(Flat(path_.corners[i]), Flat(from)) > kCornerReachedDistance)
            return path_.corners[i];
    return target;
}

engine::Vec3 AutoPlayer::AwayFromThreats(const Character& me) const {
    const engine::Vec3 from = Flat(PositionOf(me));
    engine::Vec3 away = engine::Vec3::Zero();
    for (const engine::Ref<Character>& other : core_->AllCharacters) {
        const Character* c = other.TryGet();
        if (c == nullptr || !Threatens(*c, me)) continue;
        const engine::Vec3 d = from - Flat(PositionOf(*c));
        const float dist = d.Magnitude();
        if (dist < kClearRadius) away += d.Normalized() * (kAvoidWeight * (1 - dist / kClearRadius));
    }
    return away;
}

// One finger, down at the screen centre; its offset from there is the joystick's direction
// (world +x is screen right, world +z is screen up). No heading lifts it, which stops the runner.
void AutoPlayer::Steer(engine::Vec3 heading) {
    if (heading.SqrMagnitude() < 1e-6f) {
        Lift();
        return;
    }
    if (!touching_) {
        touches_->Down(ScreenCentre());
        touching_ = true;
        fingerOffset_ = {};
        return;
    }
    const JoystickController* joystick = core_->CurrentPlayer->joystickController.TryGet();
    const float ratio = joystick != nullptr ? joystick->maxScreenRatio : 0.0f;
    const float radius = ratio * engine::UiCanvas::DefaultScreenSize().y;
    const float reach = std::max(radius * kReachOfRadius, kFingerStepPixels * 2);
    const engine::Vec2 offset = engine::Vec2{heading.x, heading.z} * reach;
    if (engine::Vec2::Distance(offset, fingerOffset_) < kFingerStepPixels) return;
    touches_->MoveTo(ScreenCentre() + offset);
    fingerOffset_ = offset;
}

void AutoPlayer::Lift() {
    if (!touching_) return;
    touches_->Up();
    touching_ = false;
}
