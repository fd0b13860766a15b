/*
 * Takes a burger from lying free to being carried to flying into a mouth, switching its body,
 * pick-up volume and team circle to match. InitItem frees it, PickUpItem gives it to a runner, and
 * IsDrop starts the last flight, whose end destroys it. Update settles a thrown burger once enough
 * game time has passed since the throw.
 */
#include "game/food/ItemFood.h"

#include "game/characters/Character.h"
#include "game/characters/TeamHandler.h"
#include "game/food/SpawnItem.h"
#include "game/princess/Princess.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(ItemFood)

void ItemFood::InitItem(engine::Ref<SpawnItem> spawnItem, bool rdmForce) {
    if (rdmForce)
        ThrowRandomly();
    else
        body->isKinematic = true;
    // Carrying may have switched off the body's collisions and the pick-up volume, so both are
    // turned on again here.
    body->detectCollisions = true;
    ShowTeamCircle(false);
    curCharacter.Reset();
    collider->SetActive(true);
    curSpawnItem = spawnItem;
    stretchSquash = engine::AnimationDriver::StringToHash("StretchSquash");
}

// A random horizontal direction and strength, and a fixed push upwards.
void ItemFood::ThrowRandomly() {
    const ItemDef& items = GetCoreDef()->items;
    body->isKinematic = false;
    LastChangeTime = engine::Time::Now();
    // Normalised, so that strength alone sets the horizontal push, not how far from the centre the
    // random point fell.
    const engine::Vec2 direction = engine::Random::InsideUnitCircle().Normalized();
    const float strength =
        engine::Random::Range(items.minMaxForceImpulseDir.x, items.minMaxForceImpulseDir.y);
    body->AddForce({strength * direction.x, items.forceImpulseUp, strength * direction.y},
                   engine::ForceMode::Impulse);
    needDisableBody = true;
}

bool ItemFood::PickUpItem(engine::Ref<Character> character) {
    // Checked first, so a refused pick-up changes neither the item nor its spawner.
    if (!IsVulnerable()) return false;
    if (curSpawnItem.alive()) {
        // Detached once: after the reset, a later steal, which passes through here again, leaves
        // the spawner alone.
        curSpawnItem->DetachItem();
        curSpawnItem.Reset();
    }
    ShowTeamCircle(true);
    cercleTeam->colour = character->team->TeamDef.color;
    curCharacter = character;
    collider->SetActive(false);
    body->isKinematic = true;
    StretchSquash();
    return true;
}

void ItemFood::StretchSquash() {
    anim->SetTrigger(stretchSquash);
}

// The end point is taken now: the item does not follow the mouth while it flies.
void ItemFood::IsDrop(engine::Ref<Princess> p, float durationToDropAnim) {
    onDeleteItem.Invoke(engine::Ref<ItemFood>(this));
    body->isKinematic = true;
    moveToPosition->multiplierY = 5;
    const engine::Ref<ItemFood> self(this);
    moveToPosition->StartMove(Node().Position(), p->mouthPosition->Node().Position(), durationToDropAnim,
                              [self] {
                                  if (self.alive()) self->DestroyItem();
                              });
}

void ItemFood::DestroyItem() {
    engine::Scene::Destroy(GetSceneObject());
}

void ItemFood::SetInvincible(float duration) {
    // Called at 10 s with a duration of 2, this refuses pick-ups up to and including 12 s, as
    // IsVulnerable compares strictly.
    vulnerableTime = engine::Time::Now() + duration;
}

bool ItemFood::IsVulnerable() const {
    return vulnerableTime < engine::Time::Now();
}

float ItemFood::Duration() const {
    return engine::Time::Now() - LastChangeTime;
}

// A thrown item tumbles for a while, then freezes where it lies.
void ItemFood::Update() {
    // needDisableBody stays set after a throw; the kinematic test is what ends the wait, for a
    // carried item as for a settled one.
    if (!needDisableBody || body->isKinematic) return;
    if (Duration() > GetCoreDef()->items.timebeforeDisableRigidbody) body->isKinematic = true;
}

void ItemFood::ShowTeamCircle(bool show) {
    cercleTeam->GetSceneObject().SetActive(show);
}
