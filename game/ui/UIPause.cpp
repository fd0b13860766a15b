#include "game/ui/UIPause.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIPause)

bool UIPause::Open() {
    Toolkit::PauseController* pause = pauseController.TryGet();
    if (!pause || !pause->Started()) return false;
    pause->Pause();
    if (!pause->Paused()) return false; // a disabled controller holds nothing
    Show();
    return true;
}

void UIPause::Resume() {
    Hide();
    if (Toolkit::PauseController* pause = pauseController.TryGet(); pause && pause->Paused()) pause->Resume();
}

void UIPause::Restart() {
    EndPause();
    if (appController.alive()) appController->Restart();
}

void UIPause::Home() {
    EndPause();
    if (appController.alive()) appController->Quit();
}

// The back key resumes: the player never lands on a bare in-game screen that stays frozen.
bool UIPause::OnBack() {
    Resume();
    return true;
}

void UIPause::EndPause() {
    Hide();
    if (Toolkit::PauseController* pause = pauseController.TryGet(); pause && pause->Paused())
        pause->Resumed();
}
