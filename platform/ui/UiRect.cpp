/*
 * Works out where UI elements lie by resolving anchors, size and pivot against the parent's
 * rectangle, and keeps scene nodes in step with the result. Resolve climbs to the root and
 * composes placements on the way back, while ResolveWithin and SyncAndResolve take a parent
 * already resolved, for walks down the tree. The position last written to the node is remembered,
 * so a differing one means that other code moved it.
 */
#include "platform/ui/UiRect.h"

#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiRect)

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

} // namespace

UiRect::Placement UiRect::Placement::Child(Vec2 pivotInParent, Vec2 childScale) const {
    // A parent at origin 100 with scale 2 puts a child pivot at 10 on 120; a child scale of 0.5
    // then gives a total of 1.
    return {origin + Mul(scale, pivotInParent), Mul(scale, childScale)};
}

Rect UiRect::Placement::Apply(const Rect& local) const {
    const Vec2 a = origin + Mul(scale, local.min);
    return Rect::FromCorners(a, a + Mul(scale, local.size));
}

UiRect* UiRect::On(const SceneObject& object) {
    const TypeInfo& type = StaticType();
    for (const auto& component : object.Components())
        if (&component->GetTypeInfo() == &type) return static_cast<UiRect*>(component.get());
    return nullptr;
}

Ref<UiRect> UiRect::ParentRect() const {
    const SceneNode* parent = Node().Parent();
    return parent ? Ref<UiRect>(On(parent->GetSceneObject())) : Ref<UiRect>();
}

Rect UiRect::GetRectInParent() const {
    const Ref<UiRect> parentRect = ParentRect();
    const Resolved parent = parentRect.IsSet() ? parentRect->Resolve() : Resolved{};
    const Rect local = ResolveWithin(parent).local;
    return {PivotPositionWithin(parent.local) + local.min, local.size};
}

UiRect::Resolved UiRect::Resolve() const {
    if (drivenByCanvas_) return ResolveWithin(Resolved{});
    const Ref<UiRect> parent = ParentRect();
    return ResolveWithin(parent.IsSet() ? parent->Resolve() : Resolved{});
}

// The layout rule: the anchors mark a span of the parent's rectangle, sizeDelta grows it, and the
// pivot sits at the anchors' reference point moved by anchoredPosition.
UiRect::Resolved UiRect::ResolveWithin(const Resolved& parent) const {
    // The pivot offset cancels out, so the lower-left corner lands on zero: width 800 and pivot
    // 0.5 give a local minimum of -400 and an origin of 400.
    if (drivenByCanvas_) return {{Mul(-pivot, sizeDelta), sizeDelta}, {Mul(pivot, sizeDelta), {1, 1}}};
    const Rect& p = parent.local;
    const Vec2 span = Mul(anchorMax - anchorMin, p.size);
    // With anchors 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives 180; equal anchors leave
    // sizeDelta alone as the size.
    const Vec2 size = span + sizeDelta;
    const Vec3 scale = Node().LocalScale();
    return {{Mul(-pivot, size), size}, parent.placement.Child(PivotPositionWithin(p), {scale.x, scale.y})};
}

Vec2 UiRect::PivotPositionWithin(const Rect& parentLocal) const {
    if (NodeMovedByCode()) return XY(Node().LocalPosition());
    return AnchorReference(parentLocal) + anchoredPosition;
}

Vec2 UiRect::AnchorReference(const Rect& parentLocal) const {
    const Vec2 aMin = parentLocal.min + Mul(anchorMin, parentLocal.size);
    const Vec2 aMax = parentLocal.min + Mul(anchorMax, parentLocal.size);
    return aMin + Mul(aMax - aMin, pivot);
}

bool UiRect::NodeMovedByCode() const {
    // Before the first sync there is no written position to compare with, so the node's own
    // position does not count as a move.
    return synced_ && !drivenByCanvas_ && !XY(Node().LocalPosition()).Equals(syncedLocal_);
}

void UiRect::SyncNode(const Rect& parentLocal) {
    if (drivenByCanvas_) return;
    SyncedPivot(parentLocal);
}

// The pivot's place after the sync: where PivotPositionWithin finds it then, the node no longer
// counting as moved by code.
Vec2 UiRect::SyncedPivot(const Rect& parentLocal) {
    SceneNode& node = Node();
    const Vec3 local = node.LocalPosition();
    const Vec2 anchor = AnchorReference(parentLocal);
    // A move has to be taken up before the target is computed, or the node would be put back. With
    // anchor 10 and offset 5 the node sits at 15; moved to 40, the offset becomes 30 and the
    // target stays 40.
    if (synced_ && !XY(local).Equals(syncedLocal_)) anchoredPosition = XY(local) - anchor;
    const Vec2 target = anchor + anchoredPosition;
    if (!XY(local).Equals(target)) node.SetLocalPosition({target.x, target.y, local.z});
    syncedLocal_ = target;
    synced_ = true;
    return target;
}

UiRect::Resolved UiRect::SyncAndResolve(const Resolved& parent) {
    if (drivenByCanvas_) return ResolveWithin(parent);
    const Vec2 pivotInParent = SyncedPivot(parent.local);
    const Vec2 size = Mul(anchorMax - anchorMin, parent.local.size) + sizeDelta;
    const Vec3 scale = Node().LocalScale();
    return {{Mul(-pivot, size), size}, parent.placement.Child(pivotInParent, {scale.x, scale.y})};
}

void UiRect::Awake() {
    const Ref<UiRect> parent = ParentRect();
    // This first sync places the node from anchoredPosition, replacing whatever local x and y it
    // had.
    SyncNode(parent.IsSet() ? parent->GetLocalRect() : Rect{});
}

} // namespace engine
