#pragma once

#include "platform/core/Colour.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Rect.h"

namespace engine {

class UiImage;

// The quads of one image: its rectangle cut to the fill amount (an edge-grown bar or a sweep about
// the centre), with rounded corners made of the quarters of a disc texture when the image is plain.
class UiImageMesh {
public:
    // `pixels` is the image's rectangle on screen; `pixelsPerUnit` scales its corner radius.
    static void Add(DrawList2D& out, UiImage& image, const Rect& pixels, float pixelsPerUnit, Colour colour);

private:
    static void AddBar(DrawList2D& out, const UiImage& image, const Rect& pixels, float radius, Colour colour,
                       std::uint32_t texture);
    static void AddRounded(DrawList2D& out, const Rect& r, float radius, Colour colour);
    static void AddRadial(DrawList2D& out, const UiImage& image, const Rect& pixels, Colour colour,
                          std::uint32_t texture);
};

} // namespace engine
