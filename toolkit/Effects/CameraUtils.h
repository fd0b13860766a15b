#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Ref.h"

namespace Toolkit {

// Frustum geometry of a perspective camera looking towards +z; z is a world depth.
struct CameraUtils {
    struct CamBounds {
        float top = 0;    // world y
        float bottom = 0; // world y
    };

    static CamBounds GetCamBounds(engine::Ref<engine::Camera> cam, float z);
    static float GetFrustumHeightAtZ(engine::Ref<engine::Camera> cam, float z);
    static float GetFrustumWidthAtZ(engine::Ref<engine::Camera> cam, float z);
    // The camera depth at which the plane at depth z shows exactly `width`.
    static float GetCamZForFrustumWidthAtZ(engine::Ref<engine::Camera> cam, float z, float width);
};

} // namespace Toolkit
