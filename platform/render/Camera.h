#pragma once

#include "platform/core/Ray.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

// A perspective view from its node along the node's forward axis. Viewport space runs from (0, 0)
// at the bottom-left to (1, 1) at the top-right of the view; its z is the depth along the view
// direction, negative behind the camera.
class Camera : public Component {
    RF_OBJECT(Camera)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("fieldOfView", fieldOfView);
        v("nearClip", nearClip);
        v("farClip", farClip);
    }

    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspect = 9.0f / 16.0f; // width / height of the view; set by whoever owns the window

    // Points behind the camera come out mirrored in x and y with a negative z; a point in the camera's
    // plane divides by zero.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The world point at viewport (x, y) and depth z.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // The ray from the camera's position through viewport (x, y).
    Ray ViewportPointToRay(Vec2 viewport) const;
    // The same through a point of the screen (pixels, origin bottom-left) of the camera's scene.
    Ray ScreenPointToRay(Vec2 screenPoint) const;

    // The current scene's first enabled camera on an active object, in the order they were enabled;
    // none when there is no such camera.
    static Ref<Camera> Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    float HalfHeightAtUnitDepth() const;
};

} // namespace engine
