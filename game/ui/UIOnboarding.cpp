/*
 * Works out afresh each frame which lesson applies and touches the hint and hand objects only when
 * the answer changes. Events feed two flags, which Decide combines with the game's state and the
 * player's stack. The core controller is reached through the parent menu, and Decide retries Bind
 * until that succeeds.
 */
#include "game/ui/UIOnboarding.h"
#include "game/ui/HeldTouch.h"

#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "game/food/ItemsCharacter.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/ui/UiCanvas.h"

#include <cmath>

RF_OBJECT_IMPL(UIOnboarding)

namespace {

// Faster than this, the runner is running (units per second).
constexpr float kRunningSpeed = 1.0f;

} // namespace

void UIOnboarding::Start() {
    // step_ already starts as None, so Update would see no change and leave a panel or hand that
    // was authored visible on screen.
    Show(Step::None);
    Bind();
}

bool UIOnboarding::Bind() {
    // Returning early once bound keeps the listeners below from being added twice.
    if (core_.alive()) return true;
    const engine::Ref<UIMenu> menu = GetSceneObject().GetComponentInParent<UIMenu>();
    if (!menu.alive() || !menu->appController.alive() || !menu->appController->coreGame.alive()) return false;
    core_ = menu->appController->coreGame;
    // Each warmup starts the lessons over, so a replayed first level teaches again until it has
    // been won once.
    core_->onWarmup.AddListener(*this, [this] {
        ran_ = false;
        delivered_ = false;
    });
    core_->onGameWon.AddListener(*this, [this] {
        if (core_->CurrentLevelIdx != 0) return;
        engine::PlayerPrefs::SetInt(preferenceKey, 1);
        engine::PlayerPrefs::Save();
    });
    GameEvents::Of(*this).onDelivery.Add(*this, [this](const GameEvents::Delivery& e) {
        if (const Character* c = e.runner.TryGet(); c != nullptr && c->isPlayer) delivered_ = true;
    });
    return true;
}

UIOnboarding::Step UIOnboarding::Decide() {
    if (!Bind()) return Step::None;
    const CoreController& core = *core_;
    // Index 0 is the first level; a delivery ends the lessons for this attempt, the stored
    // preference for good.
    if (core.CurrentLevelIdx != 0 || delivered_ || engine::PlayerPrefs::GetInt(preferenceKey) != 0)
        return Step::None;
    if (core.GameStateMachine.CurrentState() != &core.GS_STARTED) return Step::None;
    const Player* player = core.CurrentPlayer.TryGet();
    const Character* me = player != nullptr ? player->character.TryGet() : nullptr;
    if (me == nullptr || !me->itemsCharacter.alive()) return Step::None;
    // Carrying comes before running: a player who loses the whole stack before delivering drops
    // back to an earlier hint.
    if (me->itemsCharacter->NbrItems() > 0) return Step::Deliver;
    // ran_ latches, so a runner who stops again keeps the pick-up hint instead of returning to the
    // drag lesson.
    if (const BodyCharacterController* body = me->bodyCharacterController.TryGet();
        body != nullptr && body->requestVelocity.Magnitude() > kRunningSpeed)
        ran_ = true;
    return ran_ ? Step::PickUp : Step::Drag;
}

void UIOnboarding::Update() {
    const Step next = Decide();
    if (next != step_) Show(next);
    if (step_ == Step::Drag) PlaceHand(engine::Time::Now());
}

void UIOnboarding::Show(Step step) {
    step_ = step;
    if (hintPanel.alive()) hintPanel->SetActive(step != Step::None);
    if (hand.alive()) hand->SetActive(step == Step::Drag);
    if (!hint.alive() || step == Step::None) return;
    hint->ChangeKey(step == Step::Drag ? dragKey : step == Step::PickUp ? pickUpKey : deliverKey);
}

// Under the finger once it is down; until then the hand drags up and back by itself.
void UIOnboarding::PlaceHand(float now) {
    if (!hand.alive()) return;
    if (const engine::Touch* touch = HeldTouch()) {
        hand->Node().SetPosition({touch->position.x, touch->position.y, 0});
        return;
    }
    // A period of zero or less would break the division, so the hand then rests at demoFrom.
    const float phase = demoPeriod > 0 ? std::fmod(now, demoPeriod) / demoPeriod : 0.0f;
    // The cosine eases the hand out and back without a jump: t is 0 at phase 0, 0.5 at 0.25, 1 at
    // 0.5 and 0 again at 1. With the default shares, the height goes from 0.3 through 0.375 to
    // 0.45 and back.
    const float t = 0.5f - 0.5f * std::cos(phase * 2 * engine::Mathf::PI);
    const engine::Vec2 share = demoFrom + (demoTo - demoFrom) * t;
    const engine::Vec2 screen = engine::UiCanvas::DefaultScreenSize();
    hand->Node().SetPosition({share.x * screen.x, share.y * screen.y, 0});
}
