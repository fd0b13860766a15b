#include "toolkit/UI/UIMoveToTarget.h"

#include "platform/core/Time.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIMoveToTarget)

namespace {

// Brings the element's anchored position and its node in step, whichever of them code moved last
// (aligning over a world point moves the node).
void Sync(engine::UiRect& rect) {
    const engine::Ref<engine::UiRect> parent = rect.ParentRect();
    rect.SyncNode(parent.IsSet() ? parent->GetLocalRect() : engine::Rect{});
}

engine::Vec2 AnchoredPosition(engine::UiRect& rect) {
    Sync(rect);
    return rect.anchoredPosition;
}

void SetAnchoredPosition(engine::UiRect& rect, engine::Vec2 position) {
    Sync(rect);
    rect.anchoredPosition = position;
    Sync(rect);
}

} // namespace

void UIMoveToTarget::OnEnable() {
    StartRoutine(MoveAnim());
}

void UIMoveToTarget::Start() {
    rectTransform = ComponentsUtils::GetRequiredComponent<engine::UiRect>(*this);
    if (autoStart) StartMove();
}

void UIMoveToTarget::StartMove() {
    StartRoutine(MoveAnim());
}

// The last step may overshoot t = 1; the curves hold their last key's value past it.
engine::TimedRoutine UIMoveToTarget::MoveAnim() {
    co_await engine::EndOfFrame{};
    co_await engine::WaitSeconds{initialDelay};
    float remaining = animDuration;
    const engine::Vec2 start = AnchoredPosition(*rectTransform);
    const engine::Vec3 destination = target->Node().LocalPosition();
    const engine::Vec2 delta = engine::Vec2{destination.x, destination.y} - start;
    while (remaining > 0) {
        remaining -= engine::Time::Delta();
        const float t = 1 - remaining / animDuration;
        SetAnchoredPosition(*rectTransform,
                            {start.x + xCurve.Evaluate(t) * delta.x, start.y + yCurve.Evaluate(t) * delta.y});
        co_await engine::EndOfFrame{};
    }
    onMoveDone.Invoke();
    if (destroyOnEnd) Pooling::PoolsManager::ReleaseObject(GetSceneObject());
}

} // namespace Toolkit::UI
