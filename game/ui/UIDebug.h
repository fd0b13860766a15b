#pragma once

#include <string>

#include "game/flow/AppController.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "toolkit/UI/TextWrapper.h"

class Section;

// The content of the debug panel: the full build version, and shortcuts for testers (reset the saved
// data, restart, quit or skip the level, fade the debug UI, pick the section to play next). Content
// binds the panel's buttons to the bindable methods.
class UIDebug : public engine::Component {
    RF_OBJECT(UIDebug)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("infos", infos);
        v("ui", ui);
        v("searchResultList", searchResultList);
        v("searchResultMenu", searchResultMenu);
        v("searchResultButtonTemplate", searchResultButtonTemplate);
    }
    template <class M>
    static void Methods(M& m) {
        m("ResetData", &UIDebug::ResetData);
        m("RestartLevel", &UIDebug::RestartLevel);
        m("QuitLevel", &UIDebug::QuitLevel);
        m("LevelUp", &UIDebug::LevelUp);
        m("ToggleUI", &UIDebug::ToggleUI);
        m("OpenLevels", &UIDebug::OpenLevels);
        m("ClearSearchResult", &UIDebug::ClearSearchResult);
    }

    void Awake() override;
    void Start() override;

    void UpdateInfo();
    void ResetData();
    void RestartLevel();
    void QuitLevel();
    void LevelUp();
    void ToggleUI(bool value);
    // Lists "DEFAULT LEVELS" and every section template of the progression; choosing one warms the
    // level up again, with that section forced once or with none.
    void OpenLevels();
    // The entries go at the end of the frame.
    void ClearSearchResult();
    void AddSearchResult(engine::Callback<>::Function action, const std::string& name);

    engine::Ref<Toolkit::UI::TextWrapper> infos; // the version line
    engine::Ref<engine::UiGroup> ui;             // faded by ToggleUI
    engine::Ref<engine::SceneObject> searchResultList;
    engine::Ref<UIMenu> searchResultMenu;
    engine::Ref<engine::UiButton> searchResultButtonTemplate; // holds a UiRichText label

    engine::Ref<AppController> app; // the scene's, found at creation

private:
    void PlayLevels(const engine::Ref<Section>& forced);
};
