#pragma once

#include <cstddef>
#include <vector>

#include "game/flow/AppController.h"
#include "game/ui/UISection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The in-game progress bar of the level's sections: a start marker with the level's number, then one
// marker per section, the last one showing the next level's number. The marker of the section being
// played is current; those behind it are complete.
class UILevelSectionsProgression : public engine::Component {
    RF_OBJECT(UILevelSectionsProgression)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("startSection", startSection);
        v("sectionTemplate", sectionTemplate);
        v("sectionsCont", sectionsCont);
    }

    void Setup(engine::Ref<AppController> app);
    // Rebuilds the bar for the level about to be played.
    void InitSections();
    void RefreshSections(bool currentComplete);

    engine::Ref<UISection> startSection;
    engine::Ref<UISection> sectionTemplate; // one marker per section, cloned
    engine::Ref<engine::SceneObject> sectionsCont;

    std::vector<engine::Ref<UISection>> sections; // the markers of the current level, in section order
    engine::Ref<AppController> appController;
};
