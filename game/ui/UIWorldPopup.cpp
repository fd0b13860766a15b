/*
 * Runs one pop-up from Show to its release into the pool. Show stores the content and restarts the
 * clock, and each late update derives place, scale and alpha from the share of the lifetime gone,
 * so calling Show again midway just starts the animation over. The last world point is kept, so
 * the text plays out in place when its target is gone.
 */
#include "game/ui/UIWorldPopup.h"

#include "game/ui/ViewBand.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <algorithm>

RF_OBJECT_IMPL(UIWorldPopup)

namespace {

// Share of the lifetime over which it pops in, and the share left when it starts to fade.
constexpr float kPopIn = 0.12f;
constexpr float kFadeFrom = 0.65f;

} // namespace

void UIWorldPopup::Show(engine::Ref<engine::SceneObject> target, engine::Vec3 offset,
                        const std::string& content, engine::Colour colour) {
    target_ = target;
    offset_ = offset;
    if (target_.alive()) lastWorld_ = target_->Node().Position() + offset_;
    colour_ = colour;
    shownAt_ = engine::Time::Now();
    if (text.alive()) text->text = content;
    if (shadow.alive()) {
        shadow->text = content;
        // Dark behind a light text, light behind a dark one (a team colour): readable on every floor.
        const float light = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
        // The pop-ups' default gain colour (1, 0.95, 0.6) gives about 0.94, so its shadow is dark.
        shadow->colour =
            light > 0.5f ? engine::Colour{0.16f, 0.06f, 0.14f, 0.8f} : engine::Colour{1, 1, 1, 0.85f};
    }
    GetSceneObject().SetActive(true);
    // Placed and scaled at once, so a reused object does not appear with the place and size of its
    // previous showing.
    LateUpdate();
}

float UIWorldPopup::Age() const {
    return engine::Time::Now() - shownAt_;
}

bool UIWorldPopup::Place(engine::Vec3 viewport, engine::Vec2 parentSize, engine::Vec2 halfSize,
                         engine::Vec2& out) const {
    return ViewBand{margin, topReserved}.Place(viewport, parentSize, halfSize, out);
}

void UIWorldPopup::LateUpdate() {
    // A lifetime of zero or less counts as already over.
    const float t = lifetime > 0 ? Age() / lifetime : 1.0f;
    if (t >= 1.0f) {
        target_ = {};
        Toolkit::Pooling::PoolsManager::ReleaseObject(GetSceneObject());
        return;
    }
    if (target_.alive()) lastWorld_ = target_->Node().Position() + offset_;
    const engine::Ref<engine::UiRect> rect = GetSceneObject().GetComponent<engine::UiRect>();
    const engine::Ref<engine::UiRect> parent =
        rect.alive() ? rect->ParentRect() : engine::Ref<engine::UiRect>();
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!rect.alive() || !parent.alive() || !camera.alive()) return;
    engine::Vec2 at;
    const engine::Vec2 half = rect->sizeDelta * 0.5f;
    // Behind the camera the look stays as it was, but the age still runs and the release comes on
    // time.
    if (!Place(camera->WorldToViewportPoint(lastWorld_), parent->Size(), half, at)) return;
    // The rise is added after Place has clamped the point, so the top limit has to be applied
    // again.
    rect->anchoredPosition = {
        at.x, std::min(at.y + rise * t, ViewBand{margin, topReserved}.Top(parent->Size().y, half.y))};
    // Scale goes from 0.6 to 1.2 at t = 0.12, then back to 1 at t = 0.24, where it stays.
    const float size =
        t < kPopIn ? 0.6f + 0.6f * (t / kPopIn) : 1.2f - 0.2f * std::min((t - kPopIn) / kPopIn, 1.0f);
    Node().SetLocalScale({size, size, 1});
    // Halfway through the fade, at t = 0.825, this gives 1 - 0.175 / 0.35 = 0.5.
    const float alpha = t < kFadeFrom ? 1.0f : 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom);
    if (text.alive()) text->colour = {colour_.r, colour_.g, colour_.b, colour_.a * alpha};
    if (shadow.alive()) shadow->colour.a = 0.8f * alpha;
}
