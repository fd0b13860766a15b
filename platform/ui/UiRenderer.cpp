/*
 * Walks the canvases and their element trees, appending image quads and text to one draw list.
 * Layout runs for a canvas before its tree is drawn; DrawTree then resolves each element against
 * its parent's geometry and passes that and the group state down. Geometry stays in canvas units
 * until DrawGraphic converts it to pixels. The layout object and span buffer are shared by all
 * canvases through Pass.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/FontAtlas.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiImageMesh.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextLayout.h"

namespace engine {
namespace {

// What a walk down one canvas carries.
struct Pass {
    DrawList2D& out;
    float canvasScale; // pixels per canvas unit
    UiTextLayout& layout;
    std::vector<TextSpan>& spans; // scratch for plain texts
};

Rect ToPixels(const Rect& canvasRect, float scale) {
    return {canvasRect.min * scale, canvasRect.size * scale};
}

// The font is baked on the first text drawn, so screens without text never wait for it.
void DrawText(Pass& pass, UiTextBase& text, const Rect& pixels, float pixelsPerUnit, Colour multiply) {
    if (text.text.empty()) return;
    const FontAtlas* font = FontAtlas::Default();
    if (!font) return;
    if (auto* rich = dynamic_cast<UiRichText*>(&text)) {
        const std::string& plain = rich->PlainText();
        pass.layout.Draw(*font, UiTextLayout::BlockOf(text, plain, rich->Spans()), pixels, pixelsPerUnit,
                         multiply, pass.out);
        return;
    }
    // One span covers the whole string, its length in bytes; assign reuses the buffer's storage
    // from earlier texts.
    pass.spans.assign(
        1, TextSpan{0, static_cast<std::uint32_t>(text.text.size()), text.colour, text.fontSize, text.bold});
    pass.layout.Draw(*font, UiTextLayout::BlockOf(text, text.text, pass.spans), pixels, pixelsPerUnit,
                     multiply, pass.out);
}

void DrawGraphic(Pass& pass, UiGraphic& graphic, const UiRect::Resolved& self, float alpha) {
    const Rect pixels = ToPixels(self.World(), pass.canvasScale);
    // Font sizes and corner radii follow the vertical scale alone: canvas scale 2 and element
    // scale 0.5 give 1 pixel per unit.
    const float pixelsPerUnit = pass.canvasScale * self.placement.scale.y;
    if (auto* image = dynamic_cast<UiImage*>(&graphic)) {
        Colour c = image->TintedColour();
        c.a *= alpha;
        if (c.a > 0) UiImageMesh::Add(pass.out, *image, pixels, pixelsPerUnit, c);
    } else if (auto* text = dynamic_cast<UiTextBase*>(&graphic)) {
        const Colour tint = graphic.tint;
        // The text's own colour travels in its spans, so only the tint and the group alpha are
        // multiplied in here.
        DrawText(pass, *text, pixels, pixelsPerUnit, {tint.r, tint.g, tint.b, tint.a * alpha});
    }
}

// Groups come by value, so a group found here affects this object and its descendants but not its
// siblings.
void DrawTree(Pass& pass, const SceneObject& object, const UiRect::Resolved& parent, UiGroupState groups) {
    if (!object.activeInHierarchy()) return;
    const Ref<UiRect> rect = object.GetComponent<UiRect>();
    // An object without a UiRect ends the walk for its whole subtree, since its children would
    // have no parent geometry.
    if (!rect.IsSet()) return;
    const UiRect::Resolved self = rect->ResolveWithin(parent);
    if (const Ref<UiGroup> group = object.GetComponent<UiGroup>(); group.IsSet())
        groups = groups.Under(*group);
    // At zero alpha this object's graphics are skipped, but its children are still visited.
    if (groups.alpha > 0)
        for (const auto& c : object.Components())
            if (auto* graphic = dynamic_cast<UiGraphic*>(c.get()); graphic && graphic->enabled())
                DrawGraphic(pass, *graphic, self, groups.alpha);
    const SceneNode& node = object.Node();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        DrawTree(pass, node.Child(i).GetSceneObject(), self, groups);
}

} // namespace

void UiRenderer::Build(DrawList2D& out) {
    // Static so that their storage survives between frames; as shared scratch, they require that
    // calls to Build do not overlap.
    static UiTextLayout layout;
    static std::vector<TextSpan> spans;
    out.Clear();
    for (const Ref<UiCanvas>& canvas : UiCanvas::Canvases()) {
        if (!canvas.alive() || !canvas->IsActiveAndEnabled()) continue;
        canvas->Layout();
        Pass pass{out, canvas->ScaleFactor(), layout, spans};
        DrawTree(pass, canvas->GetSceneObject(), UiRect::Resolved{}, UiGroupState{});
    }
}

} // namespace engine
