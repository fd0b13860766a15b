/*
 * Turns a camera's pose and lens settings into the matrices of a frame. The axes come first, then
 * the view built from them, then the projection and their product, which is what
 * WorldToViewportPoint projects with.
 */
#include "platform/render/RenderView.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneNode.h"

namespace engine {

RenderView RenderView::Of(const Camera& camera) {
    const SceneNode& node = camera.Node();
    RenderView v;
    v.position = node.Position();
    const Quat rotation = node.Rotation();
    v.right = rotation * Vec3::Right();
    v.up = rotation * Vec3::Up();
    v.forward = rotation * Vec3::Forward();
    // The inverse of a rotation and a translation: the axes become rows.
    Mat4& m = v.view;
    const Vec3 rows[3] = {v.right, v.up, v.forward};
    for (int r = 0; r < 3; ++r) {
        m.At(r, 0) = rows[r].x;
        m.At(r, 1) = rows[r].y;
        m.At(r, 2) = rows[r].z;
        // The camera's position measured along each axis, negated: an unrotated camera at (0, 0,
        // -10) gets 10 in the third row, so the world origin lies at depth 10.
        m.At(r, 3) = -Vec3::Dot(rows[r], v.position);
    }
    v.projection = Mat4::Perspective(camera.fieldOfView, camera.aspect, camera.nearClip, camera.farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

Vec3 RenderView::WorldToViewportPoint(Vec3 world) const {
    const Vec3 clip = viewProjection.TransformPoint(world);
    const float w = viewProjection.TransformW(world);
    // Dividing by w gives -1..1 across the view, which becomes 0..1: clip.x of -w lands on 0, and
    // 0 on 0.5.
    return {0.5f + 0.5f * clip.x / w, 0.5f + 0.5f * clip.y / w, w};
}

} // namespace engine
