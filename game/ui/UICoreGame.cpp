#include "game/ui/UICoreGame.h"

#include <cstdint>

#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/LevelNumber.h"
#include "game/flow/ScoreController.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"

RF_OBJECT_IMPL(UICoreGame)

namespace {

// A pooled pop-up goes back to its pool instead: destroying one behind its pool's back would leave the
// pool holding a dead object. One already parked is left where it is.
void RemoveNow(engine::SceneObject& popup) {
    const engine::Ref<Toolkit::Pooling::PooledObject> pooled =
        popup.GetComponent<Toolkit::Pooling::PooledObject>();
    if (pooled.alive() && pooled->PoolId() != -1) {
        if (pooled->Used()) Toolkit::Pooling::PoolsManager::ReleasePooledObject(*pooled);
        return;
    }
    engine::Scene::DestroyImmediate(popup);
}

// Alive and on screen: a pooled pop-up parked again by its own removal counts as gone.
bool InUse(const engine::Ref<Toolkit::UI::UIIncrementableCounter>& popup) {
    if (!popup.alive()) return false;
    const engine::Ref<Toolkit::Pooling::PooledObject> pooled =
        popup->GetComponent<Toolkit::Pooling::PooledObject>();
    return !pooled.alive() || pooled->Used();
}

} // namespace

void UICoreGame::OnSetup() {
    if (!appController.alive() || !appController->coreGame.alive()) return;
    const CoreController& core = *appController->coreGame;
    if (core.scoreController.alive())
        core.scoreController->onScore.AddListener(
            *this, [this](int s, engine::Ref<engine::SceneObject> obj, ScoreType type) {
                OnScore(s, std::move(obj), type);
            });
    if (sectionsProgression.alive()) sectionsProgression->Setup(appController);
}

// At every start of a game: the level counter counts from the number it showed before.
void UICoreGame::Show() {
    UIMenu::Show();
    CleanUI();
    if (!appController.alive()) return;
    if (level.alive()) LevelNumber::CountTo(*level, appController->GetPlayerLevel());
    if (score.alive()) score->Init(0);
    ListenToPlayer();
    if (sectionsProgression.alive()) sectionsProgression->InitSections();
}

// The runner is new for every level; a runner listened to before is let go first, so a second start of
// the same level does not count its changes twice.
void UICoreGame::ListenToPlayer() {
    if (ItemsCharacter* old = listenedItems_.TryGet()) old->onChangeNbrItem.Remove(itemsListener_);
    listenedItems_.Reset();
    const engine::Ref<Player>& player = appController->coreGame->CurrentPlayer;
    if (!player.alive() || !player->character.alive() || !player->character->itemsCharacter.alive()) return;
    listenedItems_ = player->character->itemsCharacter;
    itemsListener_ =
        listenedItems_->onChangeNbrItem.Add(*this, [this](int value) { OnChangeNbrItem(value); });
}

void UICoreGame::CleanUI() {
    if (poppingSizeUp.alive()) RemoveNow(poppingSizeUp->GetSceneObject());
    if (poppingSizeDown.alive()) RemoveNow(poppingSizeDown->GetSceneObject());
    poppingSizeUp.Reset();
    poppingSizeDown.Reset();
}

void UICoreGame::OnScore(int /*s*/, engine::Ref<engine::SceneObject> /*obj*/, ScoreType /*type*/) {
    if (score.alive() && appController.alive())
        score->SetTargetValue(appController->coreGame->scoreController->Score());
}

// A change of 0 counts with the losses.
void UICoreGame::OnChangeNbrItem(int value) {
    if (!ActiveCounter) return;
    if (value > 0)
        Pop(poppingGainTemplate, poppingSizeUp, sizeUpTime, sizeUpValue, value);
    else
        Pop(poppingLoseTemplate, poppingSizeDown, sizeDownTime, sizeDownValue, value);
}

void UICoreGame::Pop(const engine::Ref<Toolkit::UI::UIIncrementableCounter>& template_,
                     engine::Ref<Toolkit::UI::UIIncrementableCounter>& popup, float& time, float& value,
                     int change) {
    const float now = engine::Time::Now();
    if (now - time > reuseSizeUpDelay || !InUse(popup)) {
        if (!template_.alive()) return;
        engine::SceneNode* parent = spawnCont.alive() ? &spawnCont->Node() : nullptr;
        popup = Toolkit::Pooling::PoolsManager::InstantiateTemplate(
            template_, parent, template_->GetSceneObject().Node().LocalPosition(), engine::Quat::Identity(),
            false);
        if (!popup.alive()) return;
        value = 0;
    }
    value += static_cast<float>(change);
    popup->SetTargetValue(static_cast<std::int64_t>(value));
    popup->GetSceneObject().SetActive(true);
    time = engine::Time::Now();
}

bool UICoreGame::OnBack() {
    if (pauseMenu.alive() && pauseMenu->Open()) return true;
    return UIMenu::OnBack();
}
