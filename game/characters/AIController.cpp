/*
 * Keeps a copied list of AI references until one call flags them all active.
 */
#include "game/characters/AIController.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(AIController)

void AIController::InitLevel(const std::vector<engine::Ref<AI>>& allAIs) {
    AllAIs = allAIs;
}

void AIController::AllAIsGo() {
    // Each reference must still be alive here; an empty list does nothing.
    for (const engine::Ref<AI>& ai : AllAIs)
        ai->isActif = true;
}

void AIController::Reset() {}
