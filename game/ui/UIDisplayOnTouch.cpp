#include "game/ui/UIDisplayOnTouch.h"

#include "platform/input/Input.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIDisplayOnTouch)

namespace {

constexpr const char* kVisible = "IsVisible";

// The first touch, while the finger is on the screen (not on the frame it lifts).
const engine::Touch* HeldTouch() {
    if (engine::Input::TouchCount() == 0) return nullptr;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const bool lifting =
        touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    return lifting ? nullptr : &touch;
}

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
