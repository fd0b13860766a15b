#pragma once

#include "game/food/ItemsCharacter.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIPause.h"
#include "platform/core/Callback.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/UI/UIIncrementableCounter.h"

enum class ScoreType;

// The in-game screen: the level's number, the score counting up, the section progress bar, and pop-up
// counters that sum up the food the player's runner gains or loses in quick succession. A change that
// comes within reuseSizeUpDelay of the previous one of the same sign adds to the current pop-up; after
// a longer pause a new pop-up opens and the old one is left to its own animation and removal.
class UICoreGame : public UIMenu {
    RF_OBJECT(UICoreGame)

public:
    template <class V>
    void Fields(V& v) {
        UIMenu::Fields(v);
        v("level", level);
        v("score", score);
        v("sectionsProgression", sectionsProgression);
        v("spawnCont", spawnCont);
        v("ActiveCounter", ActiveCounter);
        v("poppingGainTemplate", poppingGainTemplate);
        v("poppingLoseTemplate", poppingLoseTemplate);
        v("reuseSizeUpDelay", reuseSizeUpDelay);
        v("pauseMenu", pauseMenu);
    }

    void OnSetup() override;
    void Show() override;
    // Removes the current pop-ups at once.
    void CleanUI();
    void OnScore(int s, engine::Ref<engine::SceneObject> obj, ScoreType type);
    void OnChangeNbrItem(int value);
    // The back key during play opens the pause screen.
    bool OnBack() override;

    engine::Ref<Toolkit::UI::UIIncrementableCounter> level;
    engine::Ref<Toolkit::UI::UIIncrementableCounter> score;
    engine::Ref<UILevelSectionsProgression> sectionsProgression;
    engine::Ref<engine::SceneObject> spawnCont; // parent of the pop-up counters
    bool ActiveCounter = false;                 // switches the pop-up counters on
    engine::Ref<Toolkit::UI::UIIncrementableCounter> poppingGainTemplate;
    engine::Ref<Toolkit::UI::UIIncrementableCounter> poppingLoseTemplate;
    float reuseSizeUpDelay = 0;     // s, for gains and losses alike
    engine::Ref<UIPause> pauseMenu; // opened by the back key; may be empty

    engine::Ref<Toolkit::UI::UIIncrementableCounter> poppingSizeUp; // the current gain pop-up
    float sizeUpTime = 0;                                           // game clock of its last update
    float sizeUpValue = 0;                                          // the gain it shows
    engine::Ref<Toolkit::UI::UIIncrementableCounter> poppingSizeDown;
    float sizeDownTime = 0;
    float sizeDownValue = 0; // the loss it shows (zero or negative)

private:
    // The pop-up of one sign: reused within the delay, otherwise a new one from the template.
    void Pop(const engine::Ref<Toolkit::UI::UIIncrementableCounter>& template_,
             engine::Ref<Toolkit::UI::UIIncrementableCounter>& popup, float& time, float& value, int change);
    void ListenToPlayer();

    engine::Ref<ItemsCharacter> listenedItems_; // the runner whose item count feeds the pop-ups
    engine::ListenerId itemsListener_ = 0;
};
