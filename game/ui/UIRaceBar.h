#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiGroup.h"
#include "toolkit/UI/UIIncrementableGauge.h"

class CoreController;

// The race of the level in the HUD: one lane per team, filling in the team's colour as its princess
// eats, the player's lane first. It takes the place of the section bar in a level of one section, which
// has nothing to show there; a level of several sections shows the section bar instead.
class UIRaceBar : public engine::Component {
    RF_OBJECT(UIRaceBar)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("lanes", lanes);
        v("lanesCont", lanesCont);
        v("sectionsBar", sectionsBar);
    }

    void Start() override;
    void Update() override;

    // Lanes in team order; those past the level's number of teams are hidden.
    std::vector<engine::Ref<Toolkit::UI::UIIncrementableGauge>> lanes;
    // Faded in and out rather than switched off, so that both stay set up and animated.
    engine::Ref<engine::UiGroup> lanesCont;   // shown in a level of one section
    engine::Ref<engine::UiGroup> sectionsBar; // shown in a level of several sections

private:
    bool Bind();
    void OnWarmup();
    void Refresh(bool snap);

    engine::Ref<CoreController> core_;
};
