#pragma once

#include "platform/core/Callback.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Character;
class ItemFood;
class Princess;

namespace engine {
class Component;
} // namespace engine

// The gameplay moments of a level, each raised once, where it happens, by the code that makes the
// game's own calls for it (vibrations, analytics, effects keep their places and their order). Sounds,
// the events file, pop-ups, camera shakes and analytics hear them here instead of guessing them from
// animation counters or from the order of other events.
//
// One set per scene, reached like the scene's other systems:
//
//     GameEvents::Of(*this).onSteal.Add(*this, [this](const GameEvents::Steal& e) { ... });
//
// Always listen with an owner (Add(owner, fn)): the listener is dropped when its owner dies. The
// events are invoked synchronously, in the middle of the operation that raises them; a listener must
// not assume the rest of that operation has run (a pick-up's item is still flying to the stack), and
// should leave the game's state alone (play, show, count, write). The references in an event are alive
// when it is raised; keep them as refs, test them before use in a later frame.
class GameEvents : public engine::SceneSystem {
public:
    // A runner took a free item. Raised after the item started its flight to the stack.
    struct PickUp {
        engine::Ref<Character> runner;
        engine::Ref<ItemFood> item;
    };
    // A runner robbed another: count items (the touched one, those above it and the victim's flying
    // ones) now fly to the thief, who is protected from theft for a while.
    struct Steal {
        engine::Ref<Character> thief;
        engine::Ref<Character> victim;
        int count = 0;
    };
    // Of two runners that collided, loser carried fewer items and is about to be stunned; winner stays on
    // its feet. Both bodies report a collision, so one collision may be settled (and raised) twice.
    struct Bump {
        engine::Ref<Character> winner;
        engine::Ref<Character> loser;
    };
    // The runner is frozen and out of every contact for duration seconds.
    struct Stun {
        engine::Ref<Character> runner;
        float duration = 0;
    };
    // A bumped runner threw off its stack: count items (landed and flying) scatter on the ground.
    struct FoodLost {
        engine::Ref<Character> runner;
        int count = 0;
    };
    // A runner delivered its stack at a drop zone: landed items will be eaten by its princess, flying
    // ones fly to her mouth too but are not eaten. Raised before she eats.
    struct Delivery {
        engine::Ref<Character> runner;
        engine::Ref<Princess> princess;
        int landed = 0;
        int flying = 0;
    };
    // A princess ate a delivery of eaten items: her food count went from foodBefore to food (bad food
    // counts down), her shape and gauge follow at once, her size step by step with the combo.
    struct PrincessGrowth {
        engine::Ref<Princess> princess;
        int eaten = 0;
        int foodBefore = 0;
        int food = 0;
    };
    // A step of a princess's combo counter, which now shows "+shown". step counts from 0 within one
    // delivery; the last step shows the whole delivery.
    struct ComboStep {
        engine::Ref<Princess> princess;
        int step = 0;
        int shown = 0;
        bool last = false;
    };
    // The level ended: won by the player's team or lost. winner is the first full princess, none when
    // the player won by finishing the level's last section.
    struct LevelEnd {
        bool won = false;
        engine::Ref<Princess> winner;
    };

    engine::Callback<const PickUp&> onPickUp;
    engine::Callback<const Steal&> onSteal;
    engine::Callback<const Bump&> onBump;
    engine::Callback<const Stun&> onStun;
    engine::Callback<const FoodLost&> onFoodLost;
    engine::Callback<const Delivery&> onDelivery;
    engine::Callback<const PrincessGrowth&> onPrincessGrowth;
    engine::Callback<const ComboStep&> onComboStep;
    engine::Callback<const LevelEnd&> onLevelEnd;

    // The scene's events, created on first use.
    static GameEvents& Of(engine::Scene& scene);
    // The events of the scene the component lives in; throws std::logic_error outside the world.
    static GameEvents& Of(const engine::Component& component);
};
