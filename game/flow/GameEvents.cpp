/*
 * Finds a scene's event set or creates it on first request, so raisers and listeners share one
 * instance whichever comes first.
 */
#include "game/flow/GameEvents.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <stdexcept>

GameEvents& GameEvents::Of(engine::Scene& scene) {
    if (GameEvents* events = scene.GetSystem<GameEvents>()) return *events;
    auto created = std::make_unique<GameEvents>();
    // Taken before the move empties the pointer; the object itself stays where it is.
    GameEvents& events = *created;
    scene.AddSystem(std::move(created));
    return events;
}

GameEvents& GameEvents::Of(const engine::Component& component) {
    engine::Scene* scene = component.GetSceneObject().GetScene();
    if (!scene) throw std::logic_error("gameplay events are raised only in the world");
    return Of(*scene);
}
