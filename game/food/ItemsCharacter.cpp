#include "game/food/ItemsCharacter.h"

#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/GameEvents.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemHandler.h"
#include "game/food/ItemsController.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/princess/Princess.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Vibration/VibrationManager.h"

#include <algorithm>
#include <cstddef>

RF_OBJECT_IMPL(ItemsCharacter)

namespace {

using Vibration = Toolkit::Vibration::VibrationManager;

constexpr float kFlightToStack = 0.2f; // s
constexpr float kFeedbackStep = 0.01f; // s between two squashes of the ripple
constexpr float kMaxTailStep = 0.5f;   // tail: largest fraction of the way an item moves per frame

} // namespace

void ItemsCharacter::Init(engine::Ref<Character> character, engine::Ref<ItemsController> controller) {
    vulnerableTime = 0;
    itemsParts.clear();
    chara = character;
    toFollow = character->mover;
    itemHandler->onTryTakeItem.Add(*this, [this](engine::Ref<ItemFood> item) { OnTryTakeItem(item); });
    itemHandler->onDropItem.Add(*this, [this](engine::Ref<DropZone> zone) { OnDropItem(zone); });
    itemHandler->onDropItemAllTeam.Add(
        *this, [this](engine::Ref<DropZoneAllTeam> zone) { OnDropItemAllTeam(zone); });
    itemsController = controller;
}

// Own items and the contacts of a stunned runner are ignored.
void ItemsCharacter::OnTryTakeItem(engine::Ref<ItemFood> itemFood) {
    if (itemFood->curCharacter == chara || !chara->bodyCharacterController->IsActiveAndEnabled()) return;
    const bool taken = itemFood->curCharacter.alive() ? Steal(itemFood) : TakeFree(itemFood);
    if (!taken) return;
    if (chara->isPlayer) Vibration::Vibrate(Vibration::VibrationType::SMALL);
    // A ripple already running goes on beside the new one.
    stackFeedback = StartRoutine(StartStackFeedback());
}

bool ItemsCharacter::TakeFree(const engine::Ref<ItemFood>& itemFood) {
    if (!itemFood->PickUpItem(chara)) return false;
    AddBodyPart(itemFood);
    itemsController->ItemWasTaken(itemFood);
    onChangeNbrItem.Invoke(1);
    GameEvents::Of(*this).onPickUp.Invoke({chara, itemFood});
    return true;
}

// The thief is protected for a while, so that the victim cannot take its food straight back.
bool ItemsCharacter::Steal(const engine::Ref<ItemFood>& itemFood) {
    const engine::Ref<Character> victim = itemFood->curCharacter;
    const std::optional<std::vector<engine::Ref<ItemFood>>> stolen =
        victim->itemsCharacter->listItemToSteal(itemFood);
    if (!stolen) return false;
    AddBodyPart(*stolen);
    SetInvincible(invincibilityTime);
    const int count = static_cast<int>(stolen->size());
    onChangeNbrItem.Invoke(count);
    GameEvents::Of(*this).onSteal.Invoke({chara, victim, count});
    return true;
}

// No team check: a runner may deliver at any zone, always to its own princess.
void ItemsCharacter::OnDropItem(engine::Ref<DropZone> obj) {
    OnDropItemAllTeam(obj->dropZoneAllTeam);
}

// Items still flying go to the mouth too, but only the landed ones are eaten.
void ItemsCharacter::OnDropItemAllTeam(engine::Ref<DropZoneAllTeam> obj) {
    if (itemsParts.empty()) return;
    if (obj.alive()) obj->DidDrop(chara->team->TeamIdx);
    StopStackFeedback();
    onDropItem.Invoke();
    GameEvents::Of(*this).onDelivery.Invoke(
        {chara, chara->princess, NbrItems(), static_cast<int>(comingBurgers.size())});
    if (chara->isPlayer) Vibration::Vibrate(Vibration::VibrationType::MEDIUM);
    chara->princess->TakeAllFood(itemsParts);
    const int held = NbrItems() + static_cast<int>(comingBurgers.size());
    DropItemsPart();
    onChangeNbrItem.Invoke(-held);
}

engine::Ref<ItemFood> ItemsCharacter::GetFirstItem() const {
    return itemsParts.empty() ? engine::Ref<ItemFood>() : itemsParts.front();
}

std::optional<std::vector<engine::Ref<ItemFood>>>
ItemsCharacter::listItemToSteal(engine::Ref<ItemFood> itemFood) {
    if (engine::Time::Now() < vulnerableTime) return std::nullopt;
    const auto from = std::find(itemsParts.begin(), itemsParts.end(), itemFood);
    if (from == itemsParts.end()) return std::nullopt;
    StopStackFeedback();
    std::vector<engine::Ref<ItemFood>> taken(from, itemsParts.end());
    itemsParts.erase(from, itemsParts.end());
    taken.insert(taken.end(), comingBurgers.begin(), comingBurgers.end());
    comingBurgers.clear();
    onChangeNbrItem.Invoke(-static_cast<int>(taken.size()));
    return taken;
}

void ItemsCharacter::CarryStackBy(engine::Vec3 itemShift, engine::Vec3 bodyShift) {
    for (const engine::Ref<ItemFood>& item : itemsParts)
        item->Node().SetPosition(item->Node().Position() + itemShift);
    for (const engine::Ref<ItemFood>& item : comingBurgers) {
        item->Node().SetPosition(item->Node().Position() + itemShift);
        item->moveToPosition->origin = item->moveToPosition->origin + bodyShift;
    }
    if (stackController.alive()) stackController->currentTop = stackController->currentTop + bodyShift;
}

void ItemsCharacter::SetInvincible(float duration) {
    vulnerableTime = engine::Time::Now() + duration;
}

// The item flies to the stack base and follows it, so that it lands on the moving runner.
void ItemsCharacter::AddBodyPart(engine::Ref<ItemFood> itemFood) {
    if (GetCoreDef()->stackBurgers) {
        itemFood->body->detectCollisions = false;
        engine::Colour hidden = itemFood->cercleTeam->colour;
        hidden.a = 0;
        itemFood->cercleTeam->colour = hidden;
    }
    itemFood->Node().SetParent(&Node(), true);
    comingBurgers.push_back(itemFood);
    MoveToPosition& mover = *itemFood->moveToPosition;
    mover.multiplierY = 1;
    const engine::Ref<ItemsCharacter> self(this);
    mover.StartMove(itemFood->Node().Position(), stackController->Node().Position(), kFlightToStack, [self] {
        if (self.alive()) self->AddBodyPartToDynamicStack();
    });
    mover.followDestination = stackController->GetSceneObject();
}

// The result of each pick-up is not consulted: a stolen item joins the stack even when protected.
void ItemsCharacter::AddBodyPart(const std::vector<engine::Ref<ItemFood>>& itemsFood) {
    for (const engine::Ref<ItemFood>& item : itemsFood) {
        item->PickUpItem(chara);
        AddBodyPart(item);
    }
}

// Whichever flight ended, the first item sent lands, at the bottom, lifting the others by one.
void ItemsCharacter::AddBodyPartToDynamicStack() {
    if (comingBurgers.empty()) return;
    const engine::Ref<ItemFood> landed = comingBurgers.front();
    landed->Node().SetPosition(stackController->Node().Position());
    comingBurgers.erase(comingBurgers.begin());
    itemsParts.insert(itemsParts.begin(), landed);
}

// All flights start together and last 0.05 s longer per place, so the items reach the mouth one
// after another, bottom first.
void ItemsCharacter::DropItemsPart() {
    const int landed = NbrItems();
    for (int i = 0; i < landed; ++i)
        SendToPrincess(itemsParts[static_cast<std::size_t>(i)],
                       GetTimeForBurgerIndexToEat(std::min(maxBurgersVisualDelay, i)));
    const int flying = static_cast<int>(comingBurgers.size());
    for (int j = 0; j < flying; ++j)
        SendToPrincess(comingBurgers[static_cast<std::size_t>(j)],
                       GetTimeForBurgerIndexToEat(std::min(maxBurgersVisualDelay, j) + landed));
    comingBurgers.clear();
    itemsParts.clear();
}

void ItemsCharacter::SendToPrincess(const engine::Ref<ItemFood>& item, float duration) {
    item->Node().SetParent(Node().Parent(), true);
    item->IsDrop(chara->princess, duration);
}

void ItemsCharacter::MoveStack() {
    stackNodes_.clear();
    for (const engine::Ref<ItemFood>& item : itemsParts)
        stackNodes_.push_back(&item->Node());
    stackController->UpdateStackMovement(stackNodes_, stackOffset);
}

// Each item follows the one before it (the first follows the runner), keeping distanceBtw and the
// runner's height; the further it lags, the larger its step.
void ItemsCharacter::MoveTail() {
    const float delta = engine::Time::Delta();
    for (std::size_t i = 0; i < itemsParts.size(); ++i) {
        engine::SceneNode& cur = itemsParts[i]->Node();
        const engine::SceneNode& prev = i == 0 ? toFollow->Node() : itemsParts[i - 1]->Node();
        const engine::Vec3 curPosition = cur.Position();
        const engine::Vec3 prevPosition = prev.Position();
        dis = engine::Vec3::Distance(prevPosition, curPosition);
        const engine::Vec3 dir = (prevPosition - curPosition).Normalized();
        engine::Vec3 target = prevPosition - dir * distanceBtw;
        target.y = toFollow->Node().Position().y;
        const float t = std::min(speed * delta * dis / minDistance, kMaxTailStep);
        cur.SetPosition(engine::Vec3::Slerp(curPosition, target, t));
        cur.SetRotation(engine::Quat::Slerp(cur.Rotation(), prev.Rotation(), t));
    }
}

engine::TimedRoutine ItemsCharacter::StartStackFeedback() {
    // The live list is read at every step: the stack may change during the ripple.
    for (std::size_t i = 0; i < itemsParts.size(); ++i) {
        itemsParts[i]->StretchSquash();
        co_await engine::WaitSeconds{kFeedbackStep};
    }
}

float ItemsCharacter::GetTimeForBurgerIndexToEat(int index) {
    return 0.17f + static_cast<float>(index) * 0.05f;
}

void ItemsCharacter::Update() {
    if (GetCoreDef()->stackBurgers)
        MoveStack();
    else
        MoveTail();
}

void ItemsCharacter::StopStackFeedback() {
    if (stackFeedback) StopRoutine(stackFeedback);
}
