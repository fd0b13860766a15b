// Screenshots of the real game's screens drawn by the GL back end in an offscreen window: the main menu,
// the in-game screen during play, the victory screen and the unlocked debug panel. The checks ask for
// fractions of an element's pixels, so that fonts and rounded corners may change a little.

#include "game/characters/AutoPlayer.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/princess/Princess.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRect.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/OffscreenRender.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScopedEnv.h"
#include "toolkit/UI/UIDebugToggle.h"
#include "toolkit/UI/UIIncrementableGauge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using engine::Colour;
using engine::TextureImage;
using test::Rgb;

// A rectangle of the picture in pixels, rows from the top.
struct PixelRect {
    int x0, y0, x1, y1;
    int Area() const { return std::max(x1 - x0, 0) * std::max(y1 - y0, 0); }
};

// Shows a colour of that alpha drawn over anything: each channel between the colour over black and the
// colour over white.
bool Shows(Rgb p, Colour c, float tolerance = 6 / 255.0f) {
    const auto channel = [&](float got, float want) {
        return got >= c.a * want - tolerance && got <= c.a * want + (1 - c.a) + tolerance;
    };
    return channel(p.r, c.r) && channel(p.g, c.g) && channel(p.b, c.b);
}

// Text in white, or close to it.
bool Light(Rgb p) {
    return std::min({p.r, p.g, p.b}) >= 0.9f;
}

// The dark text of labels on light buttons and banners.
bool Dark(Rgb p) {
    return std::max({p.r, p.g, p.b}) <= 0.25f;
}

class Screenshots : public test::OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (IsSkipped()) return;
        engine::UiCanvas::SetAllScreenSizes(test::kShotWidth, test::kShotHeight);
        renderer = &engine::Renderer::Install(s.world().scene(), std::make_unique<engine::GlRenderBackend>());
        renderer->SetViewportSize(test::kShotWidth, test::kShotHeight);
        ui = s.world().scene().Find("UI");
        canvas = ui->GetComponent<engine::UiCanvas>();
        root = ui->GetComponent<UIRootController>();
    }

    engine::SceneObject& Part(const std::string& path) const {
        engine::SceneObject* part = ui->FindChild(path);
        if (!part) throw std::logic_error("no " + path + " under the UI");
        return *part;
    }
    engine::Vec2 CentreOf(const std::string& path) const {
        return Part(path).GetComponent<engine::UiRect>()->GetWorldRect().Center() * canvas->ScaleFactor();
    }
    PixelRect OnScreen(const std::string& path) const {
        return OnScreen(*Part(path).GetComponent<engine::UiRect>());
    }
    // An element of any canvas laid out like the UI's, as the game's own are.
    PixelRect OnScreen(const engine::UiRect& rect) const {
        const engine::Rect world = rect.GetWorldRect();
        const float scale = canvas->ScaleFactor();
        const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
        return {px(world.min.x * scale), test::kShotHeight - px(world.Max().y * scale),
                px(world.Max().x * scale), test::kShotHeight - px(world.min.y * scale)};
    }

    // The frame drawn last, through the PNG file the game's screenshot option writes.
    TextureImage Shoot(const std::string& name) {
        s.Frames(1);
        const std::string file = (s.dataFolder().path() / (name + ".png")).string();
        std::string error;
        if (!renderer->SavePng(file, error)) throw std::runtime_error(error);
        std::optional<TextureImage> shot = engine::ImageFile::Load(file, error);
        if (!shot) throw std::runtime_error(error);
        return *std::move(shot);
    }

    template <class Test>
    static float Fraction(const TextureImage& shot, const PixelRect& r, Test&& test) {
        const int area = r.Area();
        return area > 0 ? static_cast<float>(test::CountPixels(shot, r.x0, r.y0, r.x1, r.y1, test)) / area
                        : 0;
    }
    // At least `share` of the element's rectangle shows its image's colour (its label and rounded corners
    // take the rest).
    void ExpectMostlyItsColour(const TextureImage& shot, const std::string& path, float share) const {
        const engine::Ref<engine::UiImage> image = Part(path).GetComponent<engine::UiImage>();
        ASSERT_TRUE(image.alive()) << path;
        const Colour colour = image->TintedColour();
        EXPECT_GE(Fraction(shot, OnScreen(path), [&](Rgb p) { return Shows(p, colour); }), share)
            << path << " in " << colour.r << " " << colour.g << " " << colour.b << " " << colour.a;
    }
    // The text element's rectangle holds white glyph pixels.
    void ExpectLightText(const TextureImage& shot, const std::string& path, float share = 0.03f) const {
        EXPECT_GE(Fraction(shot, OnScreen(path), Light), share) << path << " shows no white text";
    }
    // The same with dark glyphs, for the labels on light buttons.
    void ExpectDarkText(const TextureImage& shot, const std::string& path, float share = 0.03f) const {
        EXPECT_GE(Fraction(shot, OnScreen(path), Dark), share) << path << " shows no dark text";
    }

    struct Element {
        const char* path;
        float share; // of its colour, or of light text pixels when it is a text
    };
    void ExpectColours(const TextureImage& shot, std::initializer_list<Element> elements) const {
        for (const Element& e : elements)
            ExpectMostlyItsColour(shot, e.path, e.share);
    }
    void ExpectTexts(const TextureImage& shot, std::initializer_list<Element> elements) const {
        for (const Element& e : elements)
            ExpectLightText(shot, e.path, e.share);
    }

    test::Scenario s;
    engine::Renderer* renderer = nullptr;
    engine::SceneObject* ui = nullptr;
    engine::Ref<engine::UiCanvas> canvas;
    engine::Ref<UIRootController> root;
};

TEST_F(Screenshots, TheMainMenuShowsItsTitleAndPlayButton) {
    s.Frames(30);
    const TextureImage shot = Shoot("main-menu");
    ASSERT_EQ(shot.width, test::kShotWidth);
    ASSERT_EQ(shot.height, test::kShotHeight);
    ExpectColours(shot, {{"MainMenu/PlayButton", 0.6f}, {"MainMenu/Title", 0.6f}});
    ExpectTexts(shot, {{"MainMenu/Title/Text", 0.03f}, {"MainMenu/Level", 0.03f}});
    ExpectDarkText(shot, "MainMenu/PlayButton/Label");
}

TEST_F(Screenshots, TheInGameScreenShowsTheHudOverTheArena) {
    root->appController->Go();
    AutoPlayer bot(s.core(), s.touchSource());
    for (int i = 0; i < 90; ++i) {
        bot.Update();
        s.Frames(1);
    }
    ASSERT_TRUE(root->coreGame->GetSceneObject().activeSelf());
    const TextureImage shot = Shoot("in-game");
    ExpectTexts(shot, {{"CoreGame/Top/Level", 0.03f}});
    ExpectColours(shot, {{"CoreGame/Top/Race/Lane0/Frame", 0.1f}});

    // Below the HUD the arena fills the view, with the player's runner in it.
    const PixelRect view{0, OnScreen("CoreGame/Top").y1, test::kShotWidth, test::kShotHeight};
    EXPECT_LT(Fraction(shot, view, [](Rgb p) { return test::Near(p, engine::Lighting::kSky); }), 0.5f);
    const Colour team = s.core().CurrentPlayer->character->renderer->material->colour;
    EXPECT_GT(test::CountPixels(shot, view.x0, view.y0, view.x1, view.y1,
                                [&](Rgb p) { return test::LitShadeOf(p, team); }),
              100)
        << "the player's runner shows";
}

// The view: the player's runner below the middle with the arena ahead of it, standing and with a tall
// stack (the camera backs away along its own direction), and a HUD that keeps to the top 12 %.
TEST_F(Screenshots, ThePlayersRunnerStandsBelowTheMiddleAndTheHudKeepsToTheTop) {
    root->appController->Go();
    s.Frames(40);
    Character& me = steps::PlayerRunner(s);
    const Colour team = me.renderer->material->colour;
    // Where the camera puts the runner's body, checked against the picture: its pixels are drawn there.
    const auto expectDrawnInTheBand = [&](const std::string& name) {
        const engine::Vec3 v =
            engine::Camera::Main()->WorldToViewportPoint(steps::BodyPosition(me) + engine::Vec3{0, 0.8f, 0});
        const float fromTop = 1 - v.y;
        EXPECT_GE(fromTop, 0.55f) << name;
        EXPECT_LE(fromTop, 0.65f) << name;
        const TextureImage shot = Shoot(name);
        const int x = static_cast<int>(v.x * test::kShotWidth),
                  y = static_cast<int>(fromTop * test::kShotHeight);
        EXPECT_GT(test::CountPixels(shot, x - 40, y - 50, x + 40, y + 50,
                                    [&](Rgb p) { return test::LitShadeOf(p, team); }),
                  150)
            << name << ": the runner is not drawn at row " << y;
    };
    expectDrawnInTheBand("standing");
    steps::GiveLandedBurgers(s, me, 12);
    s.Frames(90);
    expectDrawnInTheBand("stacked");
    const int band = static_cast<int>(test::kShotHeight * 0.12f);
    for (const char* part : {"CoreGame/Top/Backdrop", "CoreGame/Top/Level", "CoreGame/Top/Race"})
        EXPECT_LE(OnScreen(part).y1, band) << part;
    const PixelRect coins = OnScreen("Hud/Coins");
    EXPECT_TRUE(coins.y1 <= band || coins.x0 >= test::kShotWidth) << "the coin counter at 0 is out of sight";

    // Her food gauge over her head, in the picture and clear of the HUD, filling in the team colour.
    Princess& princess = *s.core().AllPrincess[0];
    princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood / 2));
    s.RunFor(1.5f);
    const engine::Vec3 her = engine::Camera::Main()->WorldToViewportPoint(princess.Node().Position());
    ASSERT_TRUE(her.z > 0 && her.x > 0 && her.x < 1 && her.y > 0 && her.y < 0.88f) << "she is in the view";
    const TextureImage shot = Shoot("gauge");
    const engine::Ref<engine::UiRect> gauge =
        princess.GaugeBar->GetSceneObject().GetComponent<engine::UiRect>();
    const PixelRect at = OnScreen(*gauge);
    EXPECT_GE(at.x0, 0);
    EXPECT_LE(at.x1, test::kShotWidth);
    EXPECT_GE(at.y0, band) << "under the HUD";
    EXPECT_LE(at.y1, test::kShotHeight);
    EXPECT_LT(at.y1, static_cast<int>((1 - her.y) * test::kShotHeight)) << "above her feet";
    const Colour fill = princess.GaugeBar->gaugeImage->colour;
    EXPECT_EQ(fill, team);
    const PixelRect filled{at.x0 + 6, at.y0 + 6, at.x0 + (at.x1 - at.x0) * 2 / 5, at.y1 - 6};
    const PixelRect empty{at.x1 - (at.x1 - at.x0) / 3, at.y0 + 6, at.x1 - 6, at.y1 - 6};
    EXPECT_GT(Fraction(shot, filled, [&](Rgb p) { return Shows(p, fill, 10 / 255.0f); }), 0.8f) << "filled";
    EXPECT_LT(Fraction(shot, empty, [&](Rgb p) { return Shows(p, fill, 10 / 255.0f); }), 0.1f) << "half";
}

// On the first level the hint and the hand that shows the drag are there from the start of play.
TEST_F(Screenshots, TheFirstLevelShowsTheHandAndTheHint) {
    root->appController->Go();
    s.Frames(30);
    const TextureImage shot = Shoot("onboarding");
    ExpectTexts(shot, {{"CoreGame/Onboarding/Hint/Text", 0.03f}});
    ExpectColours(shot, {{"CoreGame/Onboarding/Hint", 0.5f},
                         {"CoreGame/Onboarding/Hand/Palm", 0.5f},
                         {"CoreGame/Onboarding/Hand/Finger", 0.5f}});
}

// Running away from her: once the player's princess is out of the picture, a badge at the edge of the
// view, in the team colour and below the HUD, points back at her.
TEST_F(Screenshots, AnEdgeArrowPointsAtThePlayersPrincessOnceSheIsOffScreen) {
    root->appController->Go();
    s.Frames(2);
    steps::HoldTheAIsStill(s);
    Character& me = steps::PlayerRunner(s);
    const engine::Vec3 home = s.core().AllPrincess[0]->Node().Position();
    steps::DragTowards(s, me, {-home.x, 0, -home.z});
    ASSERT_TRUE(steps::RunUntil(
        s, [&] { return Part("CoreGame/Arrows/Arrow0").activeSelf(); }, 6));
    s.Frames(20);
    const TextureImage shot = Shoot("edge-arrow");
    ExpectMostlyItsColour(shot, "CoreGame/Arrows/Arrow0/Badge", 0.5f);
    const engine::Ref<engine::UiImage> badge =
        Part("CoreGame/Arrows/Arrow0/Badge").GetComponent<engine::UiImage>();
    EXPECT_EQ(badge->colour, s.core().def->teams[0].color);
    const PixelRect at = OnScreen("CoreGame/Arrows/Arrow0");
    EXPECT_GE(at.x0, 0);
    EXPECT_LE(at.x1, test::kShotWidth);
    EXPECT_GE(at.y0, static_cast<int>(test::kShotHeight * 0.12f));
    EXPECT_LE(at.y1, test::kShotHeight);
    // The arrow stands for her; her gauge is not left stuck at the edge of the view.
    const engine::Ref<engine::UiGroup> gauge =
        s.core().AllPrincess[0]->GaugeBar->GetSceneObject().GetComponent<engine::UiGroup>();
    ASSERT_TRUE(gauge.alive());
    EXPECT_EQ(gauge->alpha, 0);
}

TEST_F(Screenshots, TheVictoryScreenShowsItsBannerAndContinueButton) {
    root->appController->Go();
    s.Frames(1);
    steps::HoldTheAIsStill(s);
    Princess& princess = *s.core().AllPrincess[0];
    princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    // A second after the winning delivery the celebration still has the view to itself.
    s.Frames(60);
    ASSERT_TRUE(root->victory->GetSceneObject().activeSelf());
    const TextureImage early = Shoot("victory-early");
    for (const char* part : {"Victory/ContinueButton", "Victory/Banner"}) {
        const PixelRect at = OnScreen(part);
        EXPECT_TRUE(at.y0 >= test::kShotHeight || at.y1 <= 0) << part << " is already in the view";
    }
    // By two and a half seconds the screen has slid into place.
    s.Frames(89);
    const TextureImage shot = Shoot("victory");
    ExpectColours(shot, {{"Victory/ContinueButton", 0.6f}, {"Victory/Banner", 0.6f}});
    ExpectDarkText(shot, "Victory/ContinueButton/Label");
    ExpectDarkText(shot, "Victory/Banner/Text");
}

TEST_F(Screenshots, ThePauseScreenShowsItsThreeButtonsOverTheFrozenLevel) {
    root->appController->Go();
    s.Frames(30);
    s.touches().ReleaseKey(engine::Key::Escape).Wait();
    s.Frames(10);
    ASSERT_TRUE(Part("Pause").activeSelf());
    const TextureImage shot = Shoot("pause");
    ExpectColours(shot,
                  {{"Pause/ResumeButton", 0.6f}, {"Pause/RestartButton", 0.6f}, {"Pause/HomeButton", 0.6f}});
    ExpectTexts(shot, {{"Pause/Title", 0.02f},
                       {"Pause/ResumeButton/Label", 0.03f},
                       {"Pause/RestartButton/Label", 0.03f},
                       {"Pause/HomeButton/Label", 0.02f}}); // a short word
}

TEST_F(Screenshots, TheResumeCountdownShowsItsNumberOverTheInGameScreen) {
    root->appController->Go();
    s.Frames(30);
    s.world().scene().SendApplicationPause(true);
    s.Frames(10);
    s.world().scene().SendApplicationPause(false);
    s.Frames(10);
    ASSERT_TRUE(Part("CoreGame/Countdown/Dial").activeInHierarchy());
    const TextureImage shot = Shoot("countdown");
    ExpectColours(shot, {{"CoreGame/Countdown/Dial", 0.5f}, {"CoreGame/PauseButton", 0.4f}});
    ExpectTexts(shot, {{"CoreGame/Countdown/Dial/Number", 0.05f}});
}

TEST_F(Screenshots, TheUnlockedDebugPanelShowsItsButtons) {
    const test::ScopedEnv noSetting{Toolkit::UI::UIDebugToggle::PasswordVariable, std::nullopt};
    const auto tapOn = [this](const std::string& path) {
        s.touches().Tap(CentreOf(path));
        s.Frames(2);
    };
    for (int i = 0; i < 4; ++i)
        tapOn("Debug/Button");
    Part("Debug/Panel/Password/Input").GetComponent<engine::UiInputField>()->text = "crown-of-burgers";
    tapOn("Debug/Panel/Password/Submit");
    ASSERT_TRUE(Part("Debug/Panel/Content").activeInHierarchy());
    s.Frames(10);
    const TextureImage shot = Shoot("debug");
    ExpectColours(shot, {{"Debug/Panel", 0.4f},
                         {"Debug/Panel/Content/Tools/ResetData", 0.6f},
                         {"Debug/Panel/Content/Tools/Restart", 0.6f},
                         {"Debug/Panel/Content/Tools/Quit", 0.6f},
                         {"Debug/Panel/Content/Tools/NextLevel", 0.6f},
                         {"Debug/Panel/Content/Tools/Sections", 0.6f}});
    // Short words in wide rectangles light fewer of their pixels.
    ExpectTexts(shot, {{"Debug/Panel/Content/Tools/ResetData/Label", 0.03f},
                       {"Debug/Panel/Content/Tools/Sections/Label", 0.015f},
                       {"Debug/Panel/Content/Infos", 0.01f}});
}

} // namespace
