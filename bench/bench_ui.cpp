// Cost of preparing the UI for drawing: the layout of an in-game screen and its 2D triangles.

#include "game/GameTypes.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// Hangs a new object under the parent and returns its T, or its rect when T is UiRect. Both
// anchors are set to the same point, so there is no span between them to stretch over and the size
// is given outright.
template <class T>
Ref<T> Element(Scene& scene, SceneNode& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = scene.CreateObject("Element", &parent);
    const Ref<UiRect> rect = o.AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    // The rect is already on the object by now, so asking for a UiRect returns that one instead of
    // adding a second.
    if constexpr (std::is_same_v<T, UiRect>)
        return rect;
    else
        return o.AddComponent<T>();
}

// An in-game screen of 31 elements: a top bar with the level and score, a coin counter, the section
// progress bar with its markers, a combo pop-up, three round buttons with labels and a hint panel.
void BuildInGameScreen(Scene& scene) {
    // The canvas object is itself one of the 31 elements. The other 30 come from Element: 5 for
    // the top bar, 12 for the progress bar, 2 for the coins, 3 for the combo, 6 for the buttons
    // and 2 for the hint.
    SceneNode& root = scene.CreateObject("Canvas").AddComponent<UiCanvas>()->Node();
    const Ref<UiImage> top = Element<UiImage>(scene, root, {0.5f, 1}, {0, -110}, {1000, 180});
    top->cornerRadius = 60;
    top->colour = {0.2f, 0.1f, 0.3f, 0.8f};
    Element<UiText>(scene, top->Node(), {0, 0.5f}, {200, 0}, {300, 90})->text = "Level 12";
    Element<UiText>(scene, top->Node(), {1, 0.5f}, {-200, 0}, {300, 90})->text = "1250";
    // A radius of half the side turns the square into a disc: 45 for 90 here, 35 for 70 on the
    // markers and 110 for 220 on the buttons.
    Element<UiImage>(scene, top->Node(), {0.5f, 0.5f}, {0, 0}, {90, 90})->cornerRadius = 45;
    Element<UiText>(scene, top->Node(), {0.5f, 0.5f}, {0, -70}, {200, 40})->text = "BEST 4200";

    const Ref<UiImage> bar = Element<UiImage>(scene, root, {0.5f, 1}, {0, -260}, {800, 50});
    bar->cornerRadius = 25;
    const Ref<UiImage> fill = Element<UiImage>(scene, bar->Node(), {0.5f, 0.5f}, {}, {800, 50});
    fill->cornerRadius = 25;
    fill->SetFillAmount(0.6f);
    for (int i = 0; i < 5; ++i) {
        // Offsets run from the bar's left edge: 0, 200, 400, 600 and 800, so the five markers span
        // its whole width of 800 and are labelled 11 to 15. The cast is needed because braces
        // refuse to narrow an int to a float.
        const Ref<UiImage> marker =
            Element<UiImage>(scene, bar->Node(), {0, 0.5f}, {static_cast<float>(i) * 200, 0}, {70, 70});
        marker->cornerRadius = 35;
        Element<UiText>(scene, marker->Node(), {0.5f, 0.5f}, {}, {70, 70})->text = std::to_string(11 + i);
    }

    const Ref<UiImage> coins = Element<UiImage>(scene, root, {1, 1}, {-150, -380}, {240, 90});
    coins->cornerRadius = 45;
    Element<UiText>(scene, coins->Node(), {0.5f, 0.5f}, {20, 0}, {160, 80})->text = "385";

    const Ref<UiGroup> combo = Element<UiGroup>(scene, root, {0.5f, 0.5f}, {0, 300}, {400, 200});
    combo->alpha = 0.7f;
    Element<UiRichText>(scene, combo->Node(), {0.5f, 0.5f}, {}, {400, 120})->text =
        "<b>COMBO</b> <color=#FFD200>x4</color>";
    Element<UiText>(scene, combo->Node(), {0.5f, 0.5f}, {0, -90}, {400, 60})->text = "+12";

    for (int i = 0; i < 3; ++i) {
        // i - 1 centres the row: x is -300, 0 and 300, and the middle button is the one that reads
        // PLAY.
        const Ref<UiImage> round =
            Element<UiImage>(scene, root, {0.5f, 0}, {static_cast<float>(i - 1) * 300, 200}, {220, 220});
        round->cornerRadius = 110;
        round->GetSceneObject().AddComponent<UiButton>();
        Element<UiText>(scene, round->Node(), {0.5f, 0.5f}, {}, {200, 80})->text = i == 1 ? "PLAY" : "MENU";
    }
    const Ref<UiImage> hint = Element<UiImage>(scene, root, {0.5f, 0}, {0, 450}, {900, 120});
    hint->colour = {0, 0, 0, 0.5f};
    Element<UiText>(scene, hint->Node(), {0.5f, 0.5f}, {}, {860, 100})->text =
        "Steal burgers from the others!";
}

void BM_UiLayoutAndDrawListOfAnInGameScreen(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    Font font;
    font.SetDirectory(std::string(RF_SOURCE_DIR) + "/content/fonts");
    RenderWorld::Of(scene).SetFont(Ref<Font>(&font));
    // SkipWithError does not leave the function: the set-up below still runs, and only the timed
    // loop is passed over.
    if (!FontAtlas::Default()) state.SkipWithError("no font");
    BuildInGameScreen(scene);
    scene.Frame(1.0f / 60.0f);
    DrawList2D list;
    // One build before timing starts, so that work needed only for the first pass over this screen
    // stays out of the figures. The loop then refills the same list, with no scene frame in
    // between.
    UiRenderer::Build(list);
    for (auto _ : state) {
        UiRenderer::Build(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Four vertices make a quad, so 400 vertices count as 100. The list is read as the last build
    // left it.
    state.counters["quads"] = static_cast<double>(list.Vertices().size() / 4);
    state.counters["draws"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_UiLayoutAndDrawListOfAnInGameScreen)->Unit(benchmark::kMicrosecond);

} // namespace
