/*
 * Shows either the team lanes or the section bar, and fills each lane from its princess's food.
 * Bind finds the core controller through the parent menu and subscribes to its events, with Update
 * retrying until that works. A warmup then lays out the lanes and snaps them, while later growth
 * only moves their targets.
 */
#include "game/ui/UIRaceBar.h"

#include "game/characters/TeamHandler.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "game/princess/Princess.h"
#include "game/ui/UIMenu.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

#include <algorithm>
#include <cstddef>

RF_OBJECT_IMPL(UIRaceBar)

void UIRaceBar::Start() {
    // Laid out at once, since a warmup raised before the listener was added would otherwise be
    // missed.
    if (Bind()) OnWarmup();
}

// The screen's application controller is handed over when the UI root is created: the core controller
// is reached through it, once.
bool UIRaceBar::Bind() {
    // Binding succeeds only once; a second pass would register both listeners again.
    if (core_.alive()) return true;
    const engine::Ref<UIMenu> menu = GetSceneObject().GetComponentInParent<UIMenu>();
    if (!menu.alive() || !menu->appController.alive() || !menu->appController->coreGame.alive()) return false;
    core_ = menu->appController->coreGame;
    core_->onWarmup.AddListener(*this, [this] { OnWarmup(); });
    GameEvents::Of(*this).onPrincessGrowth.Add(*this,
                                               [this](const GameEvents::PrincessGrowth&) { Refresh(false); });
    return true;
}

void UIRaceBar::Update() {
    if (!core_.alive() && Bind()) OnWarmup();
}

// Uses core_ unchecked, so it may run only after Bind has succeeded.
void UIRaceBar::OnWarmup() {
    const bool oneSection = core_->CurrentLevelTemplates().size() <= 1;
    if (lanesCont.alive()) lanesCont->alpha = oneSection ? 1.0f : 0.0f;
    if (sectionsBar.alive()) sectionsBar->alpha = oneSection ? 0.0f : 1.0f;
    const std::size_t teams = core_->AllPrincess.size();
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        if (!lanes[i].alive()) continue;
        // With three lanes and two teams, lane 2 is switched off and skipped.
        lanes[i]->GetSceneObject().SetActive(i < teams);
        if (i >= teams) continue;
        const Princess* princess = core_->AllPrincess[i].TryGet();
        if (princess != nullptr && princess->team.alive()) lanes[i]->SetColor(princess->team->TeamDef.color);
    }
    Refresh(true);
}

// Each lane shows its princess's food out of the level's maximum; bad food lowers it again.
void UIRaceBar::Refresh(bool snap) {
    if (!core_.alive() || !core_->def.alive()) return;
    // At least 1, so a maximum of 0 cannot cause a division by zero.
    const float maxFood = static_cast<float>(std::max(core_->def->princess.maxFood, 1));
    const std::size_t count = std::min(lanes.size(), core_->AllPrincess.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Princess* princess = core_->AllPrincess[i].TryGet();
        if (!lanes[i].alive() || princess == nullptr) continue;
        // 15 food out of 60 gives 0.25; the clamp keeps food below 0 or above the maximum within
        // the gauge.
        const float fill = std::clamp(static_cast<float>(princess->currentFood) / maxFood, 0.0f, 1.0f);
        // A new level must not animate down from the last one's fill, so warmup resets the gauge
        // directly.
        if (snap)
            lanes[i]->QuickResetToLevel(0, fill);
        else
            lanes[i]->SetTargetValue(fill, 0);
    }
}
