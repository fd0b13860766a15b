/*
 * Turns three gameplay events into an animation trigger or an effect, from listeners registered in
 * Awake. Each listener tests the references it needs and does nothing when one is gone, so an
 * unset effect leaves the others working.
 */
#include "game/flow/GameFeedback.h"

#include "game/characters/Character.h"
#include "game/flow/GameEvents.h"
#include "game/food/MoveToPosition.h"
#include "game/princess/Princess.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(GameFeedback)

namespace {

bool IsPlayers(const engine::Ref<Character>& runner) {
    const Character* c = runner.TryGet();
    return c != nullptr && c->isPlayer;
}

} // namespace

void GameFeedback::Awake() {
    GameEvents& events = GameEvents::Of(*this);
    events.onPickUp.Add(*this, [this](const GameEvents::PickUp& e) {
        // There is no IsPlayers test here, so AI runners fire the trigger too.
        if (const Character* c = e.runner.TryGet(); c != nullptr && c->anim.alive())
            c->anim->SetTrigger(pickUpTrigger);
    });
    events.onBump.Add(*this, [this](const GameEvents::Bump& e) {
        // When the winner is not the player's, the loser is taken and tested in turn, so a bump
        // between two AI runners shakes nothing.
        const engine::Ref<Character>& mine = IsPlayers(e.winner) ? e.winner : e.loser;
        if (IsPlayers(mine) && bumpShake.alive())
            Toolkit::FX::PlayInstance(bumpShake, engine::Ref<engine::SceneObject>(mine->GetSceneObject()));
    });
    events.onLevelEnd.Add(*this, [this](const GameEvents::LevelEnd& e) {
        const Princess* winner = e.winner.TryGet();
        // A win by finishing the last section carries no winner and so brings no confetti.
        if (!e.won || winner == nullptr || !confetti.alive()) return;
        // On her body, which flies to the end spot: the confetti goes with her.
        const engine::Ref<engine::SceneObject> body =
            winner->moveToEndCinematic.alive() ? winner->moveToEndCinematic->GetSceneObject()
                                               : engine::Ref<engine::SceneObject>(winner->GetSceneObject());
        Toolkit::FX::PlayInstance(confetti, body);
    });
}
