/*
 * Passes touches through the joystick and writes the result as the body's requested velocity.
 */
#include "game/characters/Player.h"

#include "platform/core/Vec2.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(Player)

void Player::Start() {
    character->isPlayer = true;
}

void Player::EndLevel() {
    // Stops the runner here, since InputUp sends nothing once active is false.
    RequestVelocity(engine::Vec3::Zero());
    active = false;
}

void Player::InputDown(engine::Vec3 screenPosition) {
    if (active) joystickController->ResetMove(screenPosition);
}

void Player::InputMove(engine::Vec3 screenPosition) {
    if (!active) return;
    const engine::Vec2 move = joystickController->GetMove(screenPosition);
    // A move of (0, 0.5) asks for half of maxMoveSpeed along +z.
    RequestVelocity(engine::Vec3{move.x, 0, move.y} * GetCoreDef()->player.maxMoveSpeed);
}

void Player::InputUp() {
    if (active) RequestVelocity(engine::Vec3::Zero());
}

void Player::RequestVelocity(engine::Vec3 velocity) {
    character->bodyCharacterController->requestVelocity = velocity;
}
