/*
 * Projects the target through the main camera in each late update and turns success or failure
 * into the group's alpha. A failed step leaves the rectangle where it last stood, only
 * transparent.
 */
#include "game/ui/UIWorldAnchor.h"

#include "game/ui/ViewBand.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiRect.h"

RF_OBJECT_IMPL(UIWorldAnchor)

void UIWorldAnchor::LateUpdate() {
    const bool shown = Follow();
    if (group.alive()) group->alpha = shown ? 1.0f : 0.0f;
}

bool UIWorldAnchor::Follow() {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    const engine::Ref<engine::UiRect> rect = GetSceneObject().GetComponent<engine::UiRect>();
    const engine::Ref<engine::UiRect> parent =
        rect.alive() ? rect->ParentRect() : engine::Ref<engine::UiRect>();
    if (!camera.alive() || !parent.alive() || !target.alive()) return false;
    const ViewBand band{margin, topReserved};
    // The subject is tested before the target is placed, because Place would pull an off-screen
    // point back to the edge and still succeed. An empty subject skips the test.
    if (subject.alive() &&
        !band.Contains(camera->WorldToViewportPoint(subject->Node().Position() + subjectOffset)))
        return false;
    engine::Vec2 at;
    if (!band.Place(camera->WorldToViewportPoint(target->Node().Position()), parent->Size(),
                    rect->sizeDelta * 0.5f, at))
        return false;
    rect->anchoredPosition = at;
    return true;
}
