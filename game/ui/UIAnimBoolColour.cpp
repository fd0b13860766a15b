/*
 * Start resolves the parameter once; LateUpdate then polls the bool and writes the chosen colour
 * to every live graphic.
 */
#include "game/ui/UIAnimBoolColour.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIAnimBoolColour)

void UIAnimBoolColour::Start() {
    hash_ = engine::AnimationDriver::StringToHash(parameter);
    declared_ = animator.alive() && animator->HasParameter(hash_);
}

void UIAnimBoolColour::LateUpdate() {
    // An undeclared parameter or a dead animator counts as false, so the graphics take offColour.
    const bool on = declared_ && animator.alive() && animator->GetBool(hash_);
    const engine::Colour& colour = on ? onColour : offColour;
    for (const engine::Ref<engine::UiGraphic>& graphic : graphics)
        if (engine::UiGraphic* g = graphic.TryGet()) g->colour = colour;
}
