#pragma once

#include <vector>

#include "game/characters/TeamHandler.h"
#include "game/flow/CoreBehaviour.h"
#include "game/food/MoveToPosition.h"
#include "game/princess/EndCinematic.h"
#include "game/princess/ExplosionDef.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/core/Callback.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimedRoutine.h"
#include "toolkit/UI/UIIncrementableGauge.h"

class ItemFood;

// A team's princess on her podium. She eats what her runner delivers: the count, her blend shapes and
// her gauge change at once, while a combo counter counts the delivery up and she grows step by step.
// Full, she decides the level; when her last combo ends her podium breaks and she flies to the
// section's end-sequence spot.
class Princess : public CoreBehaviour {
    RF_OBJECT(Princess)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("visual", visual);
        v("anim", anim);
        v("GaugeBar", GaugeBar);
        v("team", team);
        v("renderer", renderer);
        v("platform", platform);
        v("explosionOnBig", explosionOnBig);
        v("moveToEndCinematic", moveToEndCinematic);
        v("moveWithPodium", moveWithPodium);
        v("foodCanvas", foodCanvas);
        v("mouthPosition", mouthPosition);
        v("breakablePlatform", breakablePlatform);
        v("ComboAnim", ComboAnim);
        v("comboText", comboText);
    }

    void Awake() override;

    // Called once by the core controller right after creating her.
    void SetTeam(int teamIdx, engine::Ref<EndCinematic> newEndCinematic);
    // A delivery, in stack order; raises onBigPrincess when it leaves her full.
    void TakeAllFood(const std::vector<engine::Ref<ItemFood>>& list);
    void TakeFood(engine::Ref<ItemFood> food);
    void UpdateScale(int count);
    void UdateGauge(bool force); // force is not used
    engine::TimedRoutine BurgerComboTriggers(int count);

    void DestroyPlatform();
    void GoToEndCinematic();
    void EjectToPosition(engine::Vec3 position, engine::Vec3 destination);
    engine::TimedRoutine RotateToIdentity();

    // Fullness 0..1 of a food count; 0 when the rules give no maximum.
    float Fullness(int count) const;

    engine::Ref<engine::SceneObject> visual;                 // not read by the game
    engine::Ref<engine::AnimationDriver> anim;               // bool "Player", trigger "Eat", float "Food"
    engine::Ref<Toolkit::UI::UIIncrementableGauge> GaugeBar; // shown in the team colour
    engine::Ref<TeamHandler> team;
    engine::Ref<engine::SkinnedMeshRenderer> renderer;  // her body; blend shape 0 is full
    engine::Ref<engine::SkinnedMeshRenderer> platform;  // the whole podium; blend shape 0 is full
    engine::Ref<ExplosionDef> explosionOnBig;           // the podium break
    engine::Ref<MoveToPosition> moveToEndCinematic;     // on her body node, the node growth scales
    engine::Ref<MoveToPosition> moveWithPodium;         // carries her with her podium
    engine::Ref<engine::SceneObject> foodCanvas;        // her food display
    engine::Ref<engine::SceneObject> mouthPosition;     // where eaten items fly to
    engine::Ref<engine::SceneObject> breakablePlatform; // the podium in pieces, shown when it breaks
    engine::Ref<engine::AnimationDriver> ComboAnim;     // trigger "Show"
    engine::Ref<engine::WorldText> comboText;

    engine::Callback<engine::Ref<Princess>> onBigPrincess; // after every delivery that leaves her full
    engine::Callback<> onDestroyPlatform;                  // her podium breaks
    int currentFood = 0;                                   // 0 .. maxFood
    int foodId = 0;                                        // id of "Food"
    std::vector<engine::Ref<engine::PhysicsBody>>
        breakables;                         // pieces of breakablePlatform, in hierarchy order
    engine::Ref<EndCinematic> endCinematic; // set by SetTeam
    int comboShowId = 0;                    // id of "Show"
};
