/*
 * Sums the burgers landed on the player's stack at each delivery. Awake attaches both listeners:
 * warm-up zeroes the sum, and deliveries by other runners are ignored.
 */
#include "game/flow/LevelStats.h"

#include "game/characters/Character.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(LevelStats)

void LevelStats::Awake() {
    if (core.alive()) core->onWarmup.AddListener(*this, [this] { delivered_ = 0; });
    GameEvents::Of(*this).onDelivery.Add(*this, [this](const GameEvents::Delivery& e) {
        if (const Character* c = e.runner.TryGet(); c != nullptr && c->isPlayer && e.landed > 0)
            delivered_ += e.landed;
    });
}
