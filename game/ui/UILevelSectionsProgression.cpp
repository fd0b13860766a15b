/*
 * Draws the level's progress as a row of markers and keeps it in step with the core controller.
 * Setup must come first: it stores the controller and subscribes to the section events.
 * InitSections rebuilds the row for the level at hand, and RefreshSections then restyles the
 * markers in place from CurrentSectionIndex.
 */
#include "game/ui/UILevelSectionsProgression.h"

#include "game/flow/LevelNumber.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UILevelSectionsProgression)

// A completed section turns the current marker complete; the next index makes the next marker current.
void UILevelSectionsProgression::Setup(engine::Ref<AppController> app) {
    appController = std::move(app);
    if (!appController.alive() || !appController->coreGame.alive()) return;
    CoreController& core = *appController->coreGame;
    core.onSectionCompleted.AddListener(*this, [this] { RefreshSections(true); });
    core.onSectionChanged.AddListener(*this, [this] { RefreshSections(false); });
}

// The old markers go at the end of the frame; the new ones are plain clones.
void UILevelSectionsProgression::InitSections() {
    if (!appController.alive() || !appController->coreGame.alive()) return;
    const std::int64_t level = appController->GetPlayerLevel();
    if (startSection.alive()) {
        startSection->SetLevel(LevelNumber::Text(level));
        // The start marker stands before the first section, so it is complete and not current from
        // the outset.
        startSection->Refresh(false, true);
    }
    sections.clear();
    if (!sectionsCont.alive()) return;
    engine::SceneNode& cont = sectionsCont->Node();
    for (std::size_t i = 0; i < cont.ChildCount(); ++i)
        engine::Scene::Destroy(cont.Child(i).GetSceneObject());
    const std::size_t count = appController->coreGame->CurrentLevelTemplates().size();
    if (sectionTemplate.alive()) {
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Ref<UISection> marker = engine::Scene::Instantiate(*sectionTemplate, &cont);
            // For a saved index of 3 the start marker reads 4 and this last one 5. Comparing i + 1
            // with count avoids subtracting from an unsigned count.
            if (i + 1 == count && marker.alive()) marker->SetLevel(LevelNumber::Text(level, 2));
            sections.push_back(marker);
        }
    }
    RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
    if (!appController.alive() || !appController->coreGame.alive()) return;
    const int k = appController->coreGame->CurrentSectionIndex;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int index = static_cast<int>(i);
        // With k = 1 of three sections, marker 0 is complete, 1 is current and 2 is neither;
        // currentComplete makes marker 1 both current and complete.
        if (sections[i].alive())
            sections[i]->Refresh(index == k, index < k || (index == k && currentComplete));
    }
}
