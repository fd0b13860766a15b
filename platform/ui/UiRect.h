#pragma once

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Rect.h"

namespace engine {

// The rectangle of a UI element, laid out against the rectangle of its parent element (the UiRect on
// the parent node's object). Anchors are fractions of the parent rectangle; the pivot is the fraction
// of this one that sits at the anchored position and about which it scales. The node's local scale
// scales the element; the node's local position is kept at the pivot's place in the parent (see
// SyncNode), so that UI nodes measure screen pixels in the world. Final, so that an object's rectangle
// is found by its exact type (see On).
class UiRect final : public Component {
    RF_OBJECT(UiRect)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("pivot", pivot);
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;    // pivot's offset from its anchor point
    Vec2 sizeDelta{100, 100}; // size beyond the anchors' span
    Vec2 pivot{0.5f, 0.5f};

    // Where an element's own space lands in canvas space (canvas units from the canvas's lower-left
    // corner): the point of its pivot, and the product of the scales down to it.
    struct Placement {
        Vec2 origin;
        Vec2 scale{1, 1};

        Placement Child(Vec2 pivotInParent, Vec2 childScale) const;
        Rect Apply(const Rect& local) const;
    };
    // An element's rectangle in its own space and its placement: what its children are laid out in.
    struct Resolved {
        Rect local;
        Placement placement;

        Rect World() const { return placement.Apply(local); }
    };

    // The first rectangle of an object, or nullptr. The layout asks this of every UI node every frame:
    // comparing type records is far cheaper than the dynamic_cast of GetComponent.
    static UiRect* On(const SceneObject& object);
    Ref<UiRect> ParentRect() const;
    // Own space: the pivot is the origin.
    Rect GetLocalRect() const { return Resolve().local; }
    // The parent's space (its pivot is the origin), before this element's own scale.
    Rect GetRectInParent() const;
    // Canvas units from the canvas's lower-left corner, with every scale on the way applied.
    Rect GetWorldRect() const { return Resolve().World(); }
    Vec2 Size() const { return GetLocalRect().size; }

    // The geometry against the parent's, for walks down the tree; a root is laid out against an empty
    // parent rectangle at the origin.
    Resolved Resolve() const;
    Resolved ResolveWithin(const Resolved& parent) const;
    // The pivot's place in the parent's space.
    Vec2 PivotPositionWithin(const Rect& parentLocal) const;

    // Puts the node's local x and y at the pivot's place. When code has moved the node since the last
    // sync, the element follows the node instead: its anchored position takes up the move (the
    // geometry above already reads a moved node).
    void SyncNode(const Rect& parentLocal);
    // SyncNode within the parent's geometry, then this element's geometry: ResolveWithin after the
    // sync, without working the pivot's place out again. The layout's walk does this for every node.
    Resolved SyncAndResolve(const Resolved& parent);

    void Awake() override;

private:
    friend class UiCanvas;

    Vec2 AnchorReference(const Rect& parentLocal) const;
    Vec2 SyncedPivot(const Rect& parentLocal);
    bool NodeMovedByCode() const;

    bool drivenByCanvas_ = false; // the canvas sets this rect's size and node
    bool synced_ = false;
    Vec2 syncedLocal_; // node position written by the latest sync
};

} // namespace engine
