#pragma once

#include <string>

#include "game/ui/UIWorldPopup.h"
#include "platform/core/Colour.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Character;
class CoreController;

// The in-game screen's pop-ups over the arena, from the level's events: what the player's runner gains
// ("+1" on a pick-up, "+N" on a theft) and loses ("-N" when robbed or bumped) over its head, and every
// delivery as "+N" in its team's colour over the princess who eats it. A change of nothing shows
// nothing. Gains that come quickly one after another add up in one pop-up.
class UIWorldPopups : public engine::Component {
    RF_OBJECT(UIWorldPopups)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("popupTemplate", popupTemplate);
        v("gainColour", gainColour);
        v("lossColour", lossColour);
        v("runnerOffset", runnerOffset);
        v("princessOffset", princessOffset);
        v("reuseDelay", reuseDelay);
    }

    void Start() override;

    engine::Ref<UIWorldPopup> popupTemplate;
    engine::Colour gainColour{1, 0.95f, 0.6f, 1};
    engine::Colour lossColour{1, 0.45f, 0.45f, 1};
    engine::Vec3 runnerOffset{0, 2.4f, 0};   // above the head (the stack is shown by the camera's zoom)
    engine::Vec3 princessOffset{0, 0.6f, 0}; // above her food gauge, which rises as she grows
    float reuseDelay = 0.8f;                 // s between gains that add up

private:
    bool Bind();
    void RunnerChange(const engine::Ref<Character>& runner, int change);
    engine::Ref<UIWorldPopup> Spawn(engine::Ref<engine::SceneObject> target, engine::Vec3 offset,
                                    const std::string& text, engine::Colour colour);

    engine::Ref<CoreController> core_;
    engine::Ref<UIWorldPopup> gain_; // the player's current gain pop-up
    int gainValue_ = 0;
    float gainAt_ = -1;
};
