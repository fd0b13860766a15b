#include "game/ui/UIVictory.h"

#include <cstdint>

#include "game/flow/ScoreController.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIVictory)

// The victory is already recorded: the saved index is the next level's, so it is also the number of the
// level just cleared, and the best score already includes this one. The mark is on for a new best and
// for a score equal to the old best.
void UIVictory::Show() {
    UIMenu::Show();
    if (!appController.alive()) return;
    const std::int64_t score = appController->coreGame->scoreController->Score();
    if (scoreCounter.alive()) {
        scoreCounter->Init(0);
        scoreCounter->SetTargetValue(score);
    }
    if (levelCounter.alive()) levelCounter->Init(appController->GetPlayerLevel());
    if (best.alive()) best->SetActive(score >= appController->GetBestScore());
}

void UIVictory::Continue() {
    Quit();
}

void UIVictory::Quit() {
    if (appController.alive()) appController->Quit();
    Hide();
}
