#include "game/ui/UISection.h"

#include <string>

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UISection)

void UISection::SetLevel(const std::string& number) {
    if (levelCont.alive()) levelCont->SetActive(true);
    if (levelTxt.alive()) levelTxt->SetText(number);
}

// A marker that is not on screen keeps no state: its animator starts from its defaults when shown, and
// the bar is rebuilt at every start of a game.
void UISection::Refresh(bool current, bool complete) {
    if (!anim.alive() || !anim->IsActiveAndEnabled()) return;
    anim->SetBool("Current", current);
    anim->SetBool("Complete", complete);
}
