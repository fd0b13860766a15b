#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"
#include "toolkit/UI/UIInputBlocker.h"

#include <string>

namespace test {

// The reference canvas over a 1080 x 1920 window (canvas units are pixels, centre (540, 960)): a
// full-screen Background image; a Button (200 x 100, centred) with its Label; an Overlay image drawn
// over the button's right end (x 590..690); a Blocker image carrying a UIInputBlocker 400 above the
// centre; and an inactive button 400 below it.
struct BlockingScreen {
    explicit BlockingScreen(TestWorld& world) : w(world) {
        engine::UiCanvas::SetAllScreenSizes(1080, 1920);
        canvas = w.CreateWith<engine::UiCanvas>("Canvas");
        engine::SceneObject& background = Element("Background", canvas->Node(), {0, 0}, {0, 0});
        const engine::Ref<engine::UiRect> full = background.GetComponent<engine::UiRect>();
        full->anchorMin = {0, 0};
        full->anchorMax = {1, 1};
        engine::SceneObject& button = Element("Button", background.Node(), {0, 0}, {200, 100});
        button.AddComponent<engine::UiButton>();
        Element("Label", button.Node(), {0, 0}, {180, 80}, false);
        Element("Overlay", background.Node(), {100, 0}, {100, 100});
        Element("Blocker", background.Node(), {0, 400}, {200, 100})
            .AddComponent<Toolkit::UI::UIInputBlocker>();
        engine::SceneObject& off = Element("OffButton", background.Node(), {0, -400}, {200, 100});
        off.AddComponent<engine::UiButton>();
        off.SetActive(false);
    }

    engine::SceneObject& Element(const std::string& name, engine::SceneNode& parent, engine::Vec2 position,
                                 engine::Vec2 size, bool image = true) {
        engine::SceneObject& o = w.Create(name, &parent);
        const engine::Ref<engine::UiRect> rect = o.AddComponent<engine::UiRect>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        if (image)
            o.AddComponent<engine::UiImage>();
        else
            o.AddComponent<engine::UiText>();
        return o;
    }

    TestWorld& w;
    engine::Ref<engine::UiCanvas> canvas;
};

} // namespace test
