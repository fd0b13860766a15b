/*
 * Looks up the game's rules through the scene tree and remembers them for later calls.
 */
#include "game/flow/CoreBehaviour.h"

#include "game/flow/CoreDefProvider.h"

#include <stdexcept>

engine::Ref<CoreDef> CoreBehaviour::GetCoreDef() const {
    // A reference set beforehand wins, and a dead one leads to a new search.
    if (coreDef.alive()) return coreDef;
    const engine::Ref<CoreDefProvider> provider = GetComponentInParent<CoreDefProvider>();
    if (!provider.alive())
        throw std::runtime_error("Object " + GetSceneObject().GetName() +
                                 " is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a "
                                 "CoreDef reference");
    coreDef = provider->coreDef;
    return coreDef;
}
