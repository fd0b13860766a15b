#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiGroup.h"

// Keeps a screen element over a point of the arena, such as a princess's food gauge over her head,
// drawn at the same size however far away she stands. Its rectangle, anchored at the bottom-left of a
// parent over the whole screen, follows the target through the main camera, moved inside the view and
// clear of the HUD's band. It shows, through its group, only while its subject is in that part of the
// view: once she is out of it, the edge arrows point at her instead.
class UIWorldAnchor : public engine::Component {
    RF_OBJECT(UIWorldAnchor)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("target", target);
        v("subject", subject);
        v("subjectOffset", subjectOffset);
        v("group", group);
        v("margin", margin);
        v("topReserved", topReserved);
    }

    void LateUpdate() override;

    engine::Ref<engine::SceneObject> target;  // the point followed
    engine::Ref<engine::SceneObject> subject; // what must be in the view for the element to show
    engine::Vec3 subjectOffset{0, 1.5f, 0};   // world units above the subject's node
    engine::Ref<engine::UiGroup> group;       // hidden through it
    float margin = 20;                        // canvas units kept from the view's edges
    float topReserved = 0.12f;                // share of the height at the top that the HUD keeps

private:
    bool Follow();
};
