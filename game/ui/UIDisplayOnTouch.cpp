#include "game/ui/UIDisplayOnTouch.h"
#include "game/ui/HeldTouch.h"

#include "platform/input/Input.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIDisplayOnTouch)

namespace {

constexpr const char* kVisible = "IsVisible";

} // namespace

void UIDisplayOnTouch::Start() {
    isShown = false;
    if (humanHandAnim.alive()) humanHandAnim->SetBool(kVisible, false);
}

// UI nodes measure screen pixels in the world, so the touch's pixels place the hand under the finger.
void UIDisplayOnTouch::Update() {
    bool pressed = false;
    if (CoreDef.alive() && CoreDef->showHumanHand) {
        if (const engine::Touch* touch = HeldTouch()) {
            pressed = true;
            if (humanHandAnim.alive())
                humanHandAnim->Node().SetPosition({touch->position.x, touch->position.y, 0});
        }
    }
    if (pressed != isShown) SetVisible(pressed);
}

void UIDisplayOnTouch::SetVisible(bool visible) {
    if (humanHandAnim.alive()) humanHandAnim->SetBool(kVisible, visible);
    isShown = visible;
}
