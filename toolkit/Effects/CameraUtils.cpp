/*
 * Derives what a camera sees at a depth from its field of view, aspect and distance along z. The
 * camera's rotation is not read.
 */
#include "toolkit/Effects/CameraUtils.h"

#include <cmath>

namespace Toolkit {
namespace {

constexpr float kDegToRad = 0.017453292f;

float TanHalfFov(const engine::Camera& cam) {
    return std::tan(cam.fieldOfView * 0.5f * kDegToRad);
}

} // namespace

CameraUtils::CamBounds CameraUtils::GetCamBounds(engine::Ref<engine::Camera> cam, float z) {
    const float h = GetFrustumHeightAtZ(cam, z);
    const float y = cam->Node().Position().y;
    return {y + h * 0.5f, y - h * 0.5f};
}

float CameraUtils::GetFrustumHeightAtZ(engine::Ref<engine::Camera> cam, float z) {
    // A field of view of 90 degrees at distance 10 gives a height of 20.
    return std::fabs(cam->Node().Position().z - z) * 2.0f * TanHalfFov(*cam);
}

float CameraUtils::GetFrustumWidthAtZ(engine::Ref<engine::Camera> cam, float z) {
    return GetFrustumHeightAtZ(cam, z) * cam->aspect;
}

float CameraUtils::GetCamZForFrustumWidthAtZ(engine::Ref<engine::Camera> cam, float z, float width) {
    // Solves the width formula for the distance and steps back towards -z: 90 degrees, aspect 2,
    // width 40 and z 0 give -10.
    return z + width / (TanHalfFov(*cam) * -2.0f * cam->aspect);
}

} // namespace Toolkit
