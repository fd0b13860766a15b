/*
 * Puts arrow badges at the edge of the free view, pointing to targets outside it: the first
 * princess of the core game, and non-player characters carrying at least minItems items.
 * LateUpdate rebuilds the set each frame: Show gives each such target the next entry of arrows,
 * and entries left over are switched off. The princess goes first, so she keeps her badge when
 * there are more targets than entries. Place does the geometry, and no badge shows until Bind has
 * reached the core game through the parent menu.
 */
#include "game/ui/UIEdgeArrows.h"

#include "game/characters/Character.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsCharacter.h"
#include "game/princess/Princess.h"
#include "game/ui/UIMenu.h"
#include "game/ui/ViewBand.h"
#include "platform/core/Colour.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

RF_OBJECT_IMPL(UIEdgeArrows)

namespace {

// The eight arrows, counter-clockwise from the right.
constexpr std::array<const char*, 8> kGlyphs = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};

const char* GlyphFor(engine::Vec2 direction) {
    const float angle = std::atan2(direction.y, direction.x); // -pi .. pi
    // Rounds to the nearest eighth of a turn, and & 7 wraps negative results: straight down is
    // -pi/2, which gives -2 and then 6, the down arrow. Both -pi and pi end at 4, the left arrow.
    const int octant = static_cast<int>(std::lround(angle / (3.14159265f / 4))) & 7;
    return kGlyphs[static_cast<std::size_t>(octant)];
}

} // namespace

bool UIEdgeArrows::Place(engine::Vec3 viewport, engine::Vec2 canvasSize, Placement& out) const {
    const float top = 1 - topReserved;
    if (ViewBand{0, topReserved}.Contains(viewport)) return false;
    const bool inFront = viewport.z > 0;
    // From the middle of the free view towards the point; behind the camera the projection flips.
    const engine::Vec2 middle{0.5f, top * 0.5f};
    engine::Vec2 d{viewport.x - middle.x, viewport.y - middle.y};
    if (!inFront) d = d * -1.0f;
    // A point that projects onto the very middle gives no direction, so the arrow points down.
    if (d.SqrMagnitude() < 1e-8f) d = {0, -1};
    // In canvas units, so that the badge slides along the edge at the true angle.
    const engine::Vec2 c{middle.x * canvasSize.x, middle.y * canvasSize.y};
    const engine::Vec2 dir{d.x * canvasSize.x, d.y * canvasSize.y};
    // c.y is half the free height, so the badge stays margin units inside the free area, below the
    // strip reserved at the top.
    const float halfW = c.x - margin, halfH = c.y - margin;
    // The edge reached first sets the scale. With halfW 400, halfH 800 and dir (200, 100) the
    // factors are 2 and 8; 2 wins, and the badge sits 400 right of and 100 * 2 = 200 above the
    // centre. A component near zero gets 1e9, which avoids the division and leaves the choice to
    // the other axis.
    const float scale = std::min(std::fabs(dir.x) > 1e-6f ? halfW / std::fabs(dir.x) : 1e9f,
                                 std::fabs(dir.y) > 1e-6f ? halfH / std::fabs(dir.y) : 1e9f);
    out.centre = {c.x + dir.x * scale, c.y + dir.y * scale};
    out.glyph = GlyphFor(dir);
    return true;
}

bool UIEdgeArrows::Bind() {
    // The core game is looked up again only once the cached one is dead.
    if (core_.alive()) return true;
    const engine::Ref<UIMenu> menu = GetSceneObject().GetComponentInParent<UIMenu>();
    if (!menu.alive() || !menu->appController.alive()) return false;
    core_ = menu->appController->coreGame;
    return core_.alive();
}

void UIEdgeArrows::Show(std::size_t& next, engine::Vec3 world, engine::Vec2 size, engine::Colour colour) {
    if (next >= arrows.size()) return;
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera.alive()) return;
    Placement at;
    if (!Place(camera->WorldToViewportPoint(world), size, at)) return;
    // The index advances only after Place has accepted the target, so one already in view uses up
    // no badge.
    engine::UiRect& rect = *arrows[next++];
    rect.GetSceneObject().SetActive(true);
    rect.anchoredPosition = at.centre;
    if (engine::SceneObject* badge = rect.GetSceneObject().FindChild("Badge"))
        if (const engine::Ref<engine::UiImage> image = badge->GetComponent<engine::UiImage>(); image.alive())
            image->colour = colour;
    if (const engine::Ref<engine::UiText> text =
            rect.GetSceneObject().GetComponentInChildren<engine::UiText>();
        text.alive())
        text->text = at.glyph;
}

void UIEdgeArrows::LateUpdate() {
    std::size_t next = 0;
    const engine::Ref<engine::UiRect> own = GetSceneObject().GetComponent<engine::UiRect>();
    if (Bind() && own.alive()) {
        const engine::Vec2 size = own->Size();
        const CoreController& core = *core_;
        if (const Princess* mine = core.AllPrincess.empty() ? nullptr : core.AllPrincess[0].TryGet();
            mine != nullptr && mine->team.alive())
            Show(next, mine->Node().Position() + engine::Vec3{0, 1.5f, 0}, size, mine->team->TeamDef.color);
        for (const engine::Ref<Character>& ref : core.AllCharacters) {
            const Character* c = ref.TryGet();
            if (c == nullptr || c->isPlayer || !c->itemsCharacter.alive() || !c->mover.alive() ||
                !c->team.alive())
                continue;
            if (c->itemsCharacter->NbrItems() >= minItems)
                Show(next, c->mover->Node().Position() + engine::Vec3{0, 1, 0}, size, c->team->TeamDef.color);
        }
    }
    // Also runs when Bind fails: next is then still 0, so every live badge is hidden.
    for (std::size_t i = next; i < arrows.size(); ++i)
        if (arrows[i].alive()) arrows[i]->GetSceneObject().SetActive(false);
}
