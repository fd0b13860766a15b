#include "game/ui/UIGameOver.h"

#include "game/flow/LevelNumber.h"
#include "game/flow/ScoreController.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIGameOver)

// The score counts up from 0; the level was not advanced, so its number is the saved index plus 1.
void UIGameOver::Show() {
    UIMenu::Show();
    if (!appController.alive()) return;
    if (scoreCounter.alive()) {
        scoreCounter->Init(0);
        scoreCounter->SetTargetValue(appController->coreGame->scoreController->Score());
    }
    if (levelCounter.alive()) LevelNumber::Show(*levelCounter, appController->GetPlayerLevel());
}

void UIGameOver::Quit() {
    if (appController.alive()) appController->Quit();
}
