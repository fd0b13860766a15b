#pragma once

#include "game/characters/BodyCharacterController.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/CoreBehaviour.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimedRoutine.h"

class ItemsCharacter;
class ItemsController;
class Princess;

// A runner of the arena, the player's or an AI's. It ties its body, team, carried food and animation
// together and settles bumps: of two runners that collide, the one carrying fewer items is stunned
// and, when the rules say so, drops all its food.
class Character : public CoreBehaviour {
    RF_OBJECT(Character)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("bodyCharacterController", bodyCharacterController);
        v("itemsCharacter", itemsCharacter);
        v("mover", mover);
        v("team", team);
        v("anim", anim);
        v("renderer", renderer);
    }

    // Once, after the runner has been placed at its spawn position.
    void SetTeam(int teamIdx, engine::Ref<ItemsController> itemsController,
                 engine::Ref<Princess> teamPrincess);
    // Throws off the whole stack and the flying items, unless the stack is protected.
    void LoseBurgers();
    // Between two sections: the runner, its body and its stack stand at `position` at once, and the body
    // keeps no speed from the previous arena.
    void TeleportTo(engine::Vec3 position);

    // Listeners of the carried stack. newItem is the signed change of the items held, flying included.
    void OnChangeNbrItem(int newItem);
    void OnDropItem();
    void OnCollideCharacter(engine::Ref<Character> other);

    void Update() override;

    engine::Ref<BodyCharacterController> bodyCharacterController;
    engine::Ref<ItemsCharacter> itemsCharacter;
    // Moves with the body; the stack, the camera and the stun effect follow it.
    engine::Ref<engine::SceneObject> mover;
    engine::Ref<TeamHandler> team;
    // Offers the bool "IsCarrying", the float "Speed" (0 to 1), the trigger "Stun" and the state "Throw".
    engine::Ref<engine::AnimationDriver> anim;
    engine::Ref<engine::MeshRenderer> renderer; // shows the team's material

    bool isPlayer = false;
    engine::Ref<Princess> princess; // of the runner's team
    int isCarryingHash = engine::AnimationDriver::StringToHash("IsCarrying");
    int speedHash = engine::AnimationDriver::StringToHash("Speed");

    // Seconds the first lost item cannot be picked up, and the extra delay of each next one.
    static constexpr float kLostItemDelay = 0.3f;
    static constexpr float kLostItemDelayStep = 0.02f;

private:
    // Frozen and out of every contact for the rules' stunDuration, then driven again.
    engine::TimedRoutine StunRoutine();
    void PlayStunEffect();
    void SetStunned(bool stunned);
    void ListenToStack();
};
