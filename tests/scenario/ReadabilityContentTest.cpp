// Readability of the real content: team colours stand out on every floor they are played on, and the
// menus' texts sit on panels they contrast with (ratios of relative luminance, as for the web).

#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/flow/ProgressionDef.h"
#include "game/level/Section.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Turns an sRGB channel from 0 to 1 into linear light, with a straight segment near black and a
// power curve above it: 0.5 becomes about 0.214.
float Linear(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
float Luminance(engine::Colour c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// The lighter colour always goes on top, so the order of the arguments does not matter. The result
// runs from 1 for equal luminance to 1.05 / 0.05 = 21 for black and white.
float Contrast(engine::Colour a, engine::Colour b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string Hex(engine::Colour c) {
    // Room for the hash, six digits and the terminator. A channel of 0.5 becomes 127.5, rounds to
    // 128 and prints as 80.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

} // namespace

TEST(Readability, TeamColoursStandOutOnEveryFloor) {
    test::Scenario s;
    const CoreDef& def = *s.core().def;
    for (const engine::Ref<Section>& section : def.progression->sections) {
        engine::SceneObject* floor = section->GetSceneObject().FindChild("Floor");
        ASSERT_NE(floor, nullptr) << section->GetSceneObject().GetName();
        // Only the material's plain colour is compared; lighting is not considered.
        const engine::Colour ground = floor->GetComponent<engine::MeshRenderer>()->material->colour;
        for (std::size_t t = 0; t < def.teams.size(); ++t) {
            const TeamDef& team = def.teams[t];
            // Both the team's own colour and its runner's material colour must pass, as the two
            // are set separately.
            for (const engine::Colour c : {team.color, team.materialCharacter->colour})
                EXPECT_GE(Contrast(c, ground), 3.0f)
                    << "team " << t << " " << Hex(c) << " on the floor of "
                    << section->GetSceneObject().GetName() << " " << Hex(ground);
        }
    }
}

// Every text of the menus and the in-game screen is drawn over a panel (an image drawn before it, nearly
// opaque, under the text's middle), never straight on the arena, and contrasts with it at 4.5:1.
TEST(Readability, MenuTextsSitOnPanelsTheyContrastWith) {
    test::Scenario s;
    engine::SceneObject& ui = *s.world().scene().Find("UI");
    for (const char* screen : {"MainMenu", "CoreGame", "Victory", "GameOver"}) {
        engine::SceneObject& root = *ui.FindChild(screen);
        // Depth-first, the order the screen is drawn in.
        std::vector<engine::SceneObject*> order;
        std::vector<engine::SceneObject*> stack{&root};
        while (!stack.empty()) {
            engine::SceneObject* o = stack.back();
            stack.pop_back();
            order.push_back(o);
            // Children are pushed last to first so that the first one is popped first. A root with
            // children A and B, where A holds A1, comes out as root, A, A1, B.
            for (std::size_t i = o->Node().ChildCount(); i-- > 0;)
                stack.push_back(&o->Node().Child(i).GetSceneObject());
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            const engine::Ref<engine::UiText> text = order[i]->GetComponent<engine::UiText>();
            // Objects named "Shadow" are left out, so their texts need neither panel nor contrast.
            if (!text.alive() || order[i]->GetName() == "Shadow") continue;
            const engine::Rect r = order[i]->GetComponent<engine::UiRect>()->GetWorldRect();
            const engine::Vec2 middle = r.min + r.size * 0.5f;
            const engine::UiImage* panel = nullptr;
            // Searches backwards from the text's own object, so the first match is the nearest
            // image drawn beneath it. Testing before decrementing lets the unsigned index reach 0
            // and stop without wrapping.
            for (std::size_t j = i + 1; j-- > 0 && panel == nullptr;) {
                const engine::Ref<engine::UiImage> image = order[j]->GetComponent<engine::UiImage>();
                // An image with alpha below 0.8 lets what is behind it show, so the search goes on
                // past it.
                if (!image.alive() || image->colour.a < 0.8f) continue;
                const engine::Rect p = order[j]->GetComponent<engine::UiRect>()->GetWorldRect();
                if (middle.x >= p.min.x && middle.x <= p.min.x + p.size.x && middle.y >= p.min.y &&
                    middle.y <= p.min.y + p.size.y)
                    panel = image.TryGet();
            }
            const std::string where = std::string(screen) + "/" + order[i]->GetName();
            // Ends the test here, because the next check reads the panel's colour.
            ASSERT_NE(panel, nullptr) << where << " is drawn straight on the arena";
            EXPECT_GE(Contrast(text->colour, panel->colour), 4.5f)
                << where << ": " << Hex(text->colour) << " on " << Hex(panel->colour);
        }
    }
}
