#include "game/characters/Character.h"

#include "game/flow/GameEvents.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemHandler.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Effects/FX.h"

#include <cstddef>

RF_OBJECT_IMPL(Character)

void Character::SetTeam(int teamIdx, engine::Ref<ItemsController> itemsController,
                        engine::Ref<Princess> teamPrincess) {
    princess = teamPrincess;
    itemsCharacter->Init(engine::Ref<Character>(this), itemsController);
    team->SetTeam(teamIdx);
    // The team's own material, shared by all its runners.
    if (renderer.alive()) renderer->material = team->TeamDef.materialCharacter;
    ListenToStack();
    isCarryingHash = engine::AnimationDriver::StringToHash("IsCarrying");
    speedHash = engine::AnimationDriver::StringToHash("Speed");
}

// Owned: the stack may be destroyed after this runner.
void Character::ListenToStack() {
    itemsCharacter->itemHandler->onCollideCharacter.Add(
        *this, [this](engine::Ref<Character> other) { OnCollideCharacter(other); });
    itemsCharacter->onDropItem.Add(*this, [this] { OnDropItem(); });
    itemsCharacter->onChangeNbrItem.Add(*this, [this](int newItem) { OnChangeNbrItem(newItem); });
}

// The change comes after the lists changed and NbrItems counts landed items only: a first pick-up,
// still flying, already counts as carrying, while a robbed runner keeping fewer items than it lost
// shows empty-handed.
void Character::OnChangeNbrItem(int newItem) {
    if (anim.alive()) anim->SetBool(isCarryingHash, newItem + itemsCharacter->NbrItems() > 0);
}

void Character::OnDropItem() {
    if (anim.alive()) anim->Play("Throw");
}

void Character::Update() {
    if (!anim.alive() || !bodyCharacterController.alive() || !bodyCharacterController->body.alive()) return;
    const engine::Ref<CoreDef> def = GetCoreDef();
    const float top = isPlayer ? def->player.maxMoveSpeed : def->AI.maxMoveSpeed;
    const float speed = bodyCharacterController->body->Velocity().Magnitude();
    anim->SetFloat(speedHash, top != 0 ? engine::Mathf::Clamp01(speed / top) : 0.0f);
}

// Both bodies report the same bump; each report is settled on its own with the counts of the moment,
// and a report from a stunned runner is ignored.
void Character::OnCollideCharacter(engine::Ref<Character> other) {
    if (!other.alive() || !other->itemsCharacter.alive()) return;
    const int mine = itemsCharacter->NbrItems();
    const int theirs = other->itemsCharacter->NbrItems();
    if (mine == theirs || !bodyCharacterController->IsActiveAndEnabled()) return;
    Character& loser = mine < theirs ? *this : *other;
    Character& winner = mine < theirs ? *other : *this;
    GameEvents::Of(*this).onBump.Invoke({engine::Ref<Character>(winner), engine::Ref<Character>(loser)});
    loser.bodyCharacterController->SetActive(false);
    loser.StartRoutine(loser.StunRoutine());
    if (GetCoreDef()->LoseBurgersOnCollide) loser.LoseBurgers();
}

// The items scatter from where they are and become collectable one after another.
void Character::LoseBurgers() {
    const auto lost = itemsCharacter->listItemToSteal(itemsCharacter->GetFirstItem());
    if (!lost) return;
    GameEvents::Of(*this).onFoodLost.Invoke({engine::Ref<Character>(this), static_cast<int>(lost->size())});
    engine::SceneNode* const parent = Node().Parent();
    const float now = engine::Time::Now();
    for (std::size_t i = 0; i < lost->size(); ++i) {
        const engine::Ref<ItemFood>& item = (*lost)[i];
        item->InitItem(nullptr, true);
        item->Node().SetParent(parent, true);
        item->vulnerableTime = now + kLostItemDelay + kLostItemDelayStep * static_cast<float>(i);
    }
}

// The body lives on a child and runs away from the root, which stays at the spawn spot: both go to
// the new spot. The items ride on the root, so they are carried by what the root did not give them.
void Character::TeleportTo(engine::Vec3 position) {
    engine::SceneNode& body = bodyCharacterController->Node();
    const engine::Vec3 bodyShift = position - body.Position();
    const engine::Vec3 rootShift = position - Node().Position();
    Node().SetPosition(position);
    if (bodyCharacterController->body.alive())
        bodyCharacterController->body->Teleport(position);
    else
        body.SetPosition(position);
    itemsCharacter->CarryStackBy(bodyShift - rootShift, bodyShift);
}

engine::TimedRoutine Character::StunRoutine() {
    if (anim.alive()) anim->SetTrigger("Stun");
    PlayStunEffect();
    const float duration = GetCoreDef()->stunDuration;
    GameEvents::Of(*this).onStun.Invoke({engine::Ref<Character>(this), duration});
    SetStunned(true);
    co_await engine::WaitSeconds{duration};
    SetStunned(false);
}

// The effect stays with the runner's moving node, above it by the template's own offset. It goes back
// to its pool by itself.
void Character::PlayStunEffect() {
    const engine::Ref<engine::SceneObject> templ = GetCoreDef()->templateStunFX;
    if (!templ.alive()) return;
    const engine::Ref<Toolkit::FX> fx =
        Toolkit::FX::TryPlayInstance(templ->GetComponent<Toolkit::FX>(), mover, {});
    if (fx.alive()) fx->Node().SetLocalPosition(templ->Node().Position());
}

void Character::SetStunned(bool stunned) {
    if (!bodyCharacterController.alive()) return;
    bodyCharacterController->SetActive(!stunned);
    if (bodyCharacterController->body.alive()) bodyCharacterController->body->detectCollisions = !stunned;
}
