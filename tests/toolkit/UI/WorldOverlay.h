#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <string>

namespace test {

// A camera at the origin looking along +z (60 degrees, 9:16) and, over a window of the given size, the
// reference canvas holding Panel, moved off the canvas centre, and Label inside it: the element that
// tests place over world points.
struct WorldOverlay {
    WorldOverlay(TestWorld& world, engine::Vec2 screen) : w(world) {
        engine::UiCanvas::SetAllScreenSizes(screen.x, screen.y);
        camera = w.CreateWith<engine::Camera>("Camera");
        canvas = w.CreateWith<engine::UiCanvas>("Canvas");
        panel = Element("Panel", canvas->Node(), {100, 50});
        label = Element("Label", panel->Node(), {-30, 20});
    }
    ~WorldOverlay() { engine::UiCanvas::SetAllScreenSizes(1080, 1920); }

    engine::Ref<engine::UiRect> Element(const std::string& name, engine::SceneNode& parent,
                                        engine::Vec2 anchoredPosition) {
        engine::SceneObject& o = w.Create(name, &parent);
        const engine::Ref<engine::UiRect> rect = o.AddComponent<engine::UiRect>();
        rect->anchoredPosition = anchoredPosition;
        rect->sizeDelta = {80, 40};
        canvas->Layout();
        return rect;
    }
    // Where the label's centre sits, in reference canvas units from the lower-left corner.
    engine::Vec2 LabelCentre() const {
        canvas->Layout();
        return label->GetWorldRect().Center();
    }

    TestWorld& w;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::UiCanvas> canvas;
    engine::Ref<engine::UiRect> panel, label;
};

// The world point (1, 2, 10) seen by that camera: viewport (0.65396, 0.67321), in reference canvas units.
inline constexpr engine::Vec3 kWorldPoint{1, 2, 10};
inline constexpr engine::Vec2 kWorldPointOnCanvas{0.653962f * 1080, 0.673205f * 1920};

} // namespace test
