#pragma once

#include <optional>
#include <vector>

#include "game/flow/CoreBehaviour.h"
#include "game/food/StackPositionsDynamic.h"
#include "platform/core/Callback.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimedRoutine.h"

class Character;
class DropZone;
class DropZoneAllTeam;
class ItemFood;
class ItemHandler;
class ItemsController;

// A runner's carried food: the items landed on it (itemsParts, bottom first) and those still flying
// to it (comingBurgers). Turns the runner's contacts into pick-ups, steals and deliveries, and moves
// the items as a swaying column (stacked mode) or as a tail behind the runner.
class ItemsCharacter : public CoreBehaviour {
    RF_OBJECT(ItemsCharacter)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("itemHandler", itemHandler);
        v("minDistance", minDistance);
        v("distanceBtw", distanceBtw);
        v("speed", speed);
        v("invincibilityTime", invincibilityTime);
        v("stackController", stackController);
        v("stackOffset", stackOffset);
    }

    // The runner's set-up, before anything else reaches its stack.
    void Init(engine::Ref<Character> character, engine::Ref<ItemsController> controller);
    void OnTryTakeItem(engine::Ref<ItemFood> itemFood);
    void OnDropItem(engine::Ref<DropZone> obj);
    // Delivers to the runner's own princess, whichever zone was touched; obj plays the effect.
    void OnDropItemAllTeam(engine::Ref<DropZoneAllTeam> obj);

    int NbrItems() const { return static_cast<int>(itemsParts.size()); }
    // The bottom item; none when nothing has landed.
    engine::Ref<ItemFood> GetFirstItem() const;
    // Takes off the stack itemFood and everything above it, plus every flying item. Nothing while the
    // stack is protected or when itemFood has not landed on it.
    std::optional<std::vector<engine::Ref<ItemFood>>> listItemToSteal(engine::Ref<ItemFood> itemFood);
    void SetInvincible(float duration);
    // The runner's body jumped by bodyShift: the stack goes with it. Items, children of this node, are
    // moved by itemShift (what this node's own move did not give them); flights start from as far
    // along, and the column keeps its lean.
    void CarryStackBy(engine::Vec3 itemShift, engine::Vec3 bodyShift);

    void AddBodyPart(engine::Ref<ItemFood> itemFood);
    void AddBodyPart(const std::vector<engine::Ref<ItemFood>>& itemsFood);
    // A flight to the stack ended: the first flying item lands at the bottom.
    void AddBodyPartToDynamicStack();
    void DropItemsPart();
    void MoveStack();
    void MoveTail();
    engine::TimedRoutine StartStackFeedback();

    // Seconds the item at that place of a delivery takes to reach the mouth (without the cap).
    static float GetTimeForBurgerIndexToEat(int index);

    void Update() override;

    engine::Ref<ItemHandler> itemHandler;
    float minDistance = 0.25f; // tail: distance at which a follower moves at the base rate
    float distanceBtw = 0.25f; // tail: spacing between items
    float speed = 1;           // tail: follow rate
    std::vector<engine::Ref<ItemFood>> itemsParts; // landed, index 0 at the stack base
    float dis = 0;                                 // tail: last distance measured to the followed item
    engine::Ref<Character> chara;
    engine::Ref<engine::SceneObject> toFollow; // the runner's moving node, head of the tail
    engine::Callback<int> onChangeNbrItem;     // signed change of the items held, landed and flying
    engine::Callback<> onDropItem;             // a delivery took place
    float invincibilityTime = 1;               // s a thief cannot be robbed
    engine::Ref<ItemsController> itemsController;
    float vulnerableTime = 0;                           // s, game clock: no theft before it
    engine::Ref<StackPositionsDynamic> stackController; // its node is the stack base
    engine::Vec3 stackOffset{0, 0.7f, 0};               // stacked: from one item to the next
    engine::RoutineHandle stackFeedback;                // the feedback routine started last
    std::vector<engine::Ref<ItemFood>> comingBurgers;   // flying to the stack base, in sending order
    static inline int maxBurgersVisualDelay = 17;       // cap of the place used for delivery delays

private:
    // The two ways of taking a touched item; false when nothing was taken.
    bool TakeFree(const engine::Ref<ItemFood>& itemFood);
    bool Steal(const engine::Ref<ItemFood>& itemFood);
    void StopStackFeedback();
    // Re-parents the item beside the runner and sends it into the princess's mouth.
    void SendToPrincess(const engine::Ref<ItemFood>& item, float duration);

    std::vector<engine::SceneNode*> stackNodes_; // reused every frame by MoveStack
};
