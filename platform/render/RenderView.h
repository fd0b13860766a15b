#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/Mat4.h"

namespace engine {

class Camera;

// The matrices of one camera for one frame. The view keeps the game's left-handed frame (+Z ahead of
// the camera) and the projection takes it as it is, so the GPU sees points where the camera's own
// WorldToViewportPoint puts them.
struct RenderView {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 position;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};

    static RenderView Of(const Camera& camera);
    // Viewport (0, 0) bottom-left to (1, 1) top-right, z the view depth, from the clip-space result.
    Vec3 WorldToViewportPoint(Vec3 world) const;
};

} // namespace engine
