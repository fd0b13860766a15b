#pragma once

#include <string>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

// A short text over something of the arena ("+3" over a runner, "+8" over a princess): it follows its
// target through the main camera, rises a little, fades, and goes back to its pool. It is kept inside
// the view, clear of the HUD's band at the top, so it is never cut at an edge. Its rectangle is anchored
// at the bottom-left corner of its parent, a rectangle over the whole screen.
class UIWorldPopup : public engine::Component {
    RF_OBJECT(UIWorldPopup)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("text", text);
        v("shadow", shadow);
        v("lifetime", lifetime);
        v("rise", rise);
        v("margin", margin);
        v("topReserved", topReserved);
    }

    // Shows the text over the target (offset in world units above its node) for a new lifetime.
    void Show(engine::Ref<engine::SceneObject> target, engine::Vec3 offset, const std::string& content,
              engine::Colour colour);
    // The target it follows, while it shows.
    engine::Ref<engine::SceneObject> Target() const { return target_; }
    float Age() const;

    void LateUpdate() override;

    // Where a viewport point (0..1 from the bottom-left, z the depth) shows on a parent of that size,
    // kept inside the view; false when it is behind the camera.
    bool Place(engine::Vec3 viewport, engine::Vec2 parentSize, engine::Vec2 halfSize,
               engine::Vec2& out) const;

    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiText> shadow; // optional: the same text behind it, for contrast on any floor
    float lifetime = 1.1f;              // s
    float rise = 90;                    // canvas units over the lifetime
    float margin = 20;                  // canvas units kept from the view's edges
    float topReserved = 0.12f;          // share of the height at the top that the HUD keeps

private:
    engine::Ref<engine::SceneObject> target_;
    engine::Vec3 offset_;
    engine::Vec3 lastWorld_;
    engine::Colour colour_;
    float shownAt_ = 0;
};
