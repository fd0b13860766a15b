#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Mathf.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

// How an image shows less than all of itself: a bar that grows from one edge, or a sweep about the
// centre (round timers).
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
};

// A tinted rectangle, plain or showing a sprite, drawn filled up to its fill amount (gauges, progress
// bars) and, when plain, with rounded corners.
class UiImage : public UiGraphic {
    RF_OBJECT(UiImage)

public:
    template <class V>
    void Fields(V& v) {
        UiGraphic::Fields(v);
        v("sprite", sprite);
        v("fillAmount", fillAmount_);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("cornerRadius", cornerRadius);
    }

    // An image below the content folder ("ui/coin.png"); empty draws the plain colour.
    Ref<engine::Texture> sprite; // "@ui/coin"; none for a plain image
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 grows from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: the sweep starts at the bottom (0), right (1), top (2) or left (3).
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Canvas units; plain images only (a sprite brings its own shape). Clamped to half the shorter side.
    float cornerRadius = 0;

    // 0..1; values outside are clamped.
    float FillAmount() const { return Mathf::Clamp01(fillAmount_); }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // The texture drawn: one set by code, else the sprite's, else 0 (white).
    std::uint32_t Texture();
    // A texture of the registry made by code; 0 goes back to the sprite.
    void SetTexture(std::uint32_t texture) { texture_ = texture; }

private:
    float fillAmount_ = 1;
    std::uint32_t texture_ = 0;
};

} // namespace engine
