// Every text of the game's screens fits its box in every language: each localized text is laid out in
// its rectangle, as the renderer lays it out (best fit shrinking the boxes marked for it), and no line
// is wider than the box nor the lines taller than it.

#include "game/flow/CoreController.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/FontAtlas.h"
#include "platform/services/DeviceLanguage.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextLayout.h"
#include "tests/support/Scenario.h"
#include "toolkit/Localization/LocalizationManager.h"
#include "toolkit/Localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Switches the running scene to one language at a time, runs a frame, then re-applies each
// localized text under the UI root and lays it out afresh. Boxes are converted from canvas units
// to screen pixels first, because the layout is given pixels. What is drawn is thrown away: the
// test measures the lines the layout keeps after drawing, comparing each width and the summed
// heights with the box.
TEST(TextFit, EveryLocalizedTextFitsItsBoxInEveryLanguage) {
    test::Scenario s;
    const engine::FontAtlas* font = engine::FontAtlas::Default();
    ASSERT_NE(font, nullptr);
    engine::SceneObject& ui = *s.world().scene().Find("UI");
    const float scale = ui.GetComponent<engine::UiCanvas>()->ScaleFactor();
    for (const engine::DeviceLanguage language :
         {engine::DeviceLanguage::English, engine::DeviceLanguage::French}) {
        Toolkit::Localization::LocalizationManager::Instance()->SetLanguage(language);
        s.Frames(1);
        int checked = 0;
        for (const engine::Ref<Toolkit::Localization::LocalizedText>& localized :
             ui.GetComponentsInChildren<Toolkit::Localization::LocalizedText>(true)) {
            localized->ApplyLocalization();
            engine::SceneObject& object = localized->GetSceneObject();
            const engine::Ref<engine::UiText> text = object.GetComponent<engine::UiText>();
            // Objects without a live text, or with an empty one, are skipped and stay out of the
            // count below.
            if (!text.alive() || text->text.empty()) continue;
            const engine::Rect box = object.GetComponent<engine::UiRect>()->GetWorldRect();
            // Position and size both take the canvas scale: at a scale of 2, a 100 by 30 box is
            // measured as 200 by 60 pixels.
            const engine::Rect pixels{box.min * scale, box.size * scale};
            const std::vector<engine::TextSpan> spans{
                {0, static_cast<std::uint32_t>(text->text.size()), text->colour, text->fontSize, text->bold}};
            engine::UiTextLayout layout;
            engine::DrawList2D out;
            layout.Draw(*font, engine::UiTextLayout::BlockOf(*text, text->text, spans), pixels, scale,
                        {1, 1, 1, 1}, out);
            const std::string what = std::string(engine::DeviceLanguageName(language)) + " '" + text->text +
                                     "' in " + object.GetName();
            float height = 0;
            for (const engine::UiTextLayout::Line& line : layout.Lines()) {
                // One pixel of slack absorbs rounding: a 200 pixel box accepts a line of 201.
                EXPECT_LE(line.width, pixels.size.x + 1) << what << " is too wide";
                height += line.height;
            }
            EXPECT_LE(height, pixels.size.y + 1) << what << " is too tall";
            ++checked;
        }
        // The count restarts for each language, so a run that finds ten texts or fewer fails
        // instead of passing with almost nothing measured.
        EXPECT_GT(checked, 10) << "the screens' texts were laid out";
    }
}
