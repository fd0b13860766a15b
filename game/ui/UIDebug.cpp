/*
 * Forwards the debug panel's buttons to the AppController that Awake finds in the scene; with none
 * found, those shortcuts do nothing. The level picker is built at run time: OpenLevels empties the
 * list, shows its menu and adds a button per choice, and each button's callback ends in
 * PlayLevels. PlayLevels stores the choice in the core game's debugForcedLevel before it calls
 * Quit on the controller.
 */
#include "game/ui/UIDebug.h"

#include <vector>

#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/flow/ProgressionDef.h"
#include "game/level/Section.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiRichText.h"
#include "toolkit/core/VersionUtils.h"

RF_OBJECT_IMPL(UIDebug)

namespace {

constexpr const char* kDefaultLevels = "DEFAULT LEVELS";

engine::Ref<AppController> FindAppController(const engine::Scene* scene) {
    if (!scene) return {};
    for (const auto& root : scene->Roots())
        if (const engine::Ref<AppController> app = root->GetComponentInChildren<AppController>(true);
            app.alive())
            return app;
    return {};
}

} // namespace

void UIDebug::Awake() {
    app = FindAppController(GetSceneObject().GetScene());
}

void UIDebug::Start() {
    UpdateInfo();
}

void UIDebug::UpdateInfo() {
    const engine::Ref<Toolkit::VersionData> data = Toolkit::VersionUtils::GetVersionData();
    if (infos.alive() && data.alive()) infos->SetText("Version : " + data->GetFullDebugVersion());
}

void UIDebug::ResetData() {
    if (app.alive()) app->ResetData();
}

void UIDebug::RestartLevel() {
    if (app.alive()) app->Restart();
}

void UIDebug::QuitLevel() {
    if (app.alive()) app->Quit();
}

void UIDebug::LevelUp() {
    if (app.alive()) app->DebugNextLevel();
}

void UIDebug::ToggleUI(bool value) {
    // Only the alpha changes; the group's object stays active.
    if (ui.alive()) ui->alpha = value ? 1.0f : 0.0f;
}

void UIDebug::OpenLevels() {
    ClearSearchResult();
    if (searchResultMenu.alive()) searchResultMenu->Show();
    // Added ahead of the checks below, so this entry is offered even when no progression can be
    // reached.
    AddSearchResult([this] { PlayLevels({}); }, kDefaultLevels);
    if (!app.alive() || !app->coreGame.alive() || !app->coreGame->def.alive()) return;
    const engine::Ref<ProgressionDef> progression = app->coreGame->def->progression;
    if (!progression.alive()) return;
    for (const engine::Ref<Section>& section : progression->sections) {
        if (!section.alive()) continue;
        // The callback keeps its own copy of the Ref, because it runs long after the loop variable
        // is gone.
        AddSearchResult([this, section] { PlayLevels(section); }, section->GetSceneObject().GetName());
    }
}

// A chosen section is played as the level's forced middle sections once; none drops any such choice.
void UIDebug::PlayLevels(const engine::Ref<Section>& forced) {
    if (!app.alive() || !app->coreGame.alive()) return;
    std::vector<engine::Ref<Section>>& levels = app->coreGame->debugForcedLevel;
    // Clearing first keeps at most one forced section: picking one and then another leaves only
    // the second.
    levels.clear();
    if (forced.IsSet()) levels.push_back(forced);
    app->Quit();
}

void UIDebug::ClearSearchResult() {
    if (!searchResultList.alive()) return;
    const engine::SceneNode& list = searchResultList->Node();
    // Destruction waits for the end of the frame, so the child count and the indices hold during
    // the loop; with immediate removal every second entry would be skipped.
    for (std::size_t i = 0; i < list.ChildCount(); ++i)
        engine::Scene::Destroy(list.Child(i).GetSceneObject());
}

void UIDebug::AddSearchResult(engine::Callback<>::Function action, const std::string& name) {
    if (!searchResultButtonTemplate.alive()) return;
    engine::SceneNode* parent = searchResultList.alive() ? &searchResultList->Node() : nullptr;
    const engine::Ref<engine::UiButton> button =
        engine::Scene::Instantiate(*searchResultButtonTemplate, parent);
    if (!button.alive()) return;
    button->onClick.AddListener(*this, std::move(action));
    const engine::Ref<engine::UiRichText> label =
        button->GetSceneObject().GetComponentInChildren<engine::UiRichText>(true);
    if (label.alive()) label->text = name;
}
