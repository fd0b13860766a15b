#pragma once

#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

class CoreController;

// Badges at the edge of the view, in team colour, pointing at what matters and lies off-screen: the
// player's princess (where to deliver) and every rival runner carrying a stack worth robbing. The
// badges stay out of the band the HUD keeps at the top. Each badge is a rectangle anchored at the
// bottom-left of this element, with a child "Badge" whose image takes the team colour and a text below
// it that shows an arrow glyph.
class UIEdgeArrows : public engine::Component {
    RF_OBJECT(UIEdgeArrows)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("arrows", arrows);
        v("minItems", minItems);
        v("margin", margin);
        v("topReserved", topReserved);
    }

    void LateUpdate() override;

    std::vector<engine::Ref<engine::UiRect>> arrows; // enough for the princess and every rival
    int minItems = 5;          // a rival runner is pointed at from this many landed items
    float margin = 70;         // canvas units between a badge's centre and the edge
    float topReserved = 0.12f; // share of the height at the top that the HUD keeps

    // Where a viewport point (x, y from 0 to 1, z the depth) lies off the view, the badge's centre in
    // canvas units and the glyph pointing at it; false while the point is on screen.
    struct Placement {
        engine::Vec2 centre;
        const char* glyph = "";
    };
    bool Place(engine::Vec3 viewport, engine::Vec2 canvasSize, Placement& out) const;

private:
    bool Bind();
    void Show(std::size_t& next, engine::Vec3 world, engine::Vec2 size, engine::Colour colour);

    engine::Ref<CoreController> core_;
};
