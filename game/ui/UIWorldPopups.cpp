/*
 * Turns the level's events into pooled pop-ups. Pick-ups, thefts and losses pass through
 * RunnerChange, which drops everyone but the player, while deliveries spawn a text for whichever
 * team made them. The player's current gain pop-up, its sum and the time of its last gain are
 * carried between events, which is how quick gains share one text.
 */
#include "game/ui/UIWorldPopups.h"

#include "game/characters/Character.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "game/princess/Princess.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Localization/LocalizationManager.h"
#include "toolkit/Localization/LocalizationUtils.h"
#include "toolkit/Pooling/PoolsManager.h"

RF_OBJECT_IMPL(UIWorldPopups)

namespace {

std::string Localized(const char* key, int value) {
    using Toolkit::Localization::LocalizationManager;
    using Toolkit::Localization::LocalizationUtils;
    return engine::Format(LocalizationUtils::Localize(LocalizationManager::CurrentInstanceLocale(), key),
                          value);
}

// An empty reference counts as not the player's, so callers need no check of their own.
bool IsPlayers(const engine::Ref<Character>& runner) {
    const Character* c = runner.TryGet();
    return c != nullptr && c->isPlayer;
}

} // namespace

void UIWorldPopups::Start() {
    Bind();
    GameEvents& events = GameEvents::Of(*this);
    events.onPickUp.Add(*this, [this](const GameEvents::PickUp& e) { RunnerChange(e.runner, 1); });
    // One theft is two changes of opposite sign; a theft between two rivals shows nothing.
    events.onSteal.Add(*this, [this](const GameEvents::Steal& e) {
        RunnerChange(e.thief, e.count);
        RunnerChange(e.victim, -e.count);
    });
    events.onFoodLost.Add(*this, [this](const GameEvents::FoodLost& e) { RunnerChange(e.runner, -e.count); });
    events.onDelivery.Add(*this, [this](const GameEvents::Delivery& e) {
        const Princess* princess = e.princess.TryGet();
        // Leaving here also skips the reset below, so a delivery of which nothing landed does not
        // interrupt the player's running count.
        if (princess == nullptr || e.landed <= 0 || !princess->team.alive()) return;
        const engine::Ref<engine::SceneObject> over =
            princess->foodCanvas.alive() ? princess->foodCanvas
                                         : engine::Ref<engine::SceneObject>(princess->GetSceneObject());
        Spawn(over, princessOffset, Localized("GAIN_FORMAT", e.landed), princess->team->TeamDef.color);
        // Only the reference is dropped: the pop-up itself plays out and releases itself.
        if (IsPlayers(e.runner)) gain_ = {}; // the next pick-up starts a new count
    });
}

bool UIWorldPopups::Bind() {
    if (core_.alive()) return true;
    const engine::Ref<UIMenu> menu = GetSceneObject().GetComponentInParent<UIMenu>();
    if (!menu.alive() || !menu->appController.alive()) return false;
    core_ = menu->appController->coreGame;
    return core_.alive();
}

// Only the player's runner gets pop-ups of its own: the rivals' deliveries show over their princesses.
void UIWorldPopups::RunnerChange(const engine::Ref<Character>& runner, int change) {
    if (!IsPlayers(runner) || change == 0 || !runner->mover.alive()) return;
    const float now = engine::Time::Now();
    // A loss gets a pop-up of its own and leaves the gain count alone. The value is passed with
    // its minus sign.
    if (change < 0) {
        Spawn(runner->mover, runnerOffset, Localized("LOSS_FORMAT", change), lossColour);
        return;
    }
    // The reference can outlive the showing, since a released pop-up is still an object, hence the
    // active test. Each gain renews the delay: with 0.8 s, pick-ups at 0, 0.5 and 1.0 s read 1, 2
    // and 3, and one at 2.0 s starts again at 1.
    const bool adding = gain_.alive() && gain_->GetSceneObject().activeSelf() && now - gainAt_ <= reuseDelay;
    gainValue_ = adding ? gainValue_ + change : change;
    gainAt_ = now;
    if (adding)
        gain_->Show(runner->mover, runnerOffset, Localized("GAIN_FORMAT", gainValue_), gainColour);
    else
        gain_ = Spawn(runner->mover, runnerOffset, Localized("GAIN_FORMAT", gainValue_), gainColour);
}

// Pop-ups become children of this node. The result is empty without a template or when the pool
// yields nothing; RunnerChange may store that, as its alive test then starts a new count.
engine::Ref<UIWorldPopup> UIWorldPopups::Spawn(engine::Ref<engine::SceneObject> target, engine::Vec3 offset,
                                               const std::string& text, engine::Colour colour) {
    if (!popupTemplate.alive()) return {};
    const engine::Ref<UIWorldPopup> popup =
        Toolkit::Pooling::PoolsManager::InstantiateTemplate(popupTemplate, &Node());
    if (popup.alive()) popup->Show(target, offset, text, colour);
    return popup;
}
