#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {

// How the reference resolution is fitted to the screen: by a blend of width and height, or so that the
// reference just fits inside the screen (Expand) or just covers it (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array<EnumEntry, 3> entries{
        {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}}};
};

// The root of a UI tree, drawn over the whole screen. It scales the reference resolution to the screen:
// one canvas unit is ScaleFactor() pixels, and the canvas measures the screen size divided by it. Its
// object's UiRect (added when missing) takes the canvas size, and its node sits at the screen's centre
// scaled by the factor, so the nodes of the tree measure screen pixels in the world. Canvases with a
// higher sorting order draw in front; among equals the one enabled later does.
class UiCanvas : public Component {
    RF_OBJECT(UiCanvas)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }

    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0; // 0: the width decides, 1: the height decides, blended between
    int sortingOrder = 0;

    // Screen pixels; sizes that are not positive are ignored.
    void SetScreenSize(float width, float height);
    Vec2 ScreenSize() const { return screenSize_; }
    float ScaleFactor() const { return scale_; }
    Vec2 CanvasSize() const { return screenSize_ / scale_; }
    // Screen pixels (origin bottom-left) to canvas units (origin at the canvas's lower-left corner).
    Vec2 ScreenToCanvasPoint(Vec2 screen) const { return screen / scale_; }
    bool ContainsScreenPoint(Vec2 screen) const;
    Ref<UiRect> CanvasRect() const { return rect_; }

    // Brings every node of the tree in step with its rectangle (UiRect::SyncNode), parents first. Runs
    // in LateUpdate; the renderer runs it again right before drawing. The canvases' Update also feeds
    // the frame's touch to the event system (once per frame, whichever canvas comes first).
    void Layout();

    // The window's size in the current scene: taken by every canvas now and by canvases created later.
    static void SetAllScreenSizes(float width, float height);
    static Vec2 DefaultScreenSize();
    // The current scene's enabled canvases in draw order, the front-most last.
    static const std::vector<Ref<UiCanvas>>& Canvases();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend class UiWorld;
    void Apply();

    Ref<UiRect> rect_;
    Vec2 screenSize_ = DefaultScreenSize();
    float scale_ = 1;
    std::uint64_t enableOrder_ = 0;
};

} // namespace engine
