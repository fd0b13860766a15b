/*
 * Builds a complete princess in code for tests, with her rules, podium, breakable pieces, food
 * gauge, combo text and end spot, and lets a test act in the middle of a frame. The constructor
 * creates the objects, fills in the rules, then wires the components while the root is inactive
 * and finally activates it. Tests then hand over food through a job that runs inside the next
 * frame, or reach into the public fields to change the setup. The rig owns the rules, explosion,
 * materials and food objects, while the scene objects belong to the world, which must outlive it.
 */
#pragma once

#include "game/characters/TeamHandler.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/food/ItemFood.h"
#include "game/food/MoveToPosition.h"
#include "game/princess/EndCinematic.h"
#include "game/princess/ExplosionDef.h"
#include "game/princess/Princess.h"
#include "game/ui/PositionFromGauge.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"
#include "toolkit/UI/UIIncrementableGauge.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Runs one job in its next Update, so that a test acts inside a frame as the game's contacts do.
class Courier : public engine::Component {
    RF_OBJECT(Courier)

public:
    void Update() override {
        // The job is cleared before it is called, so it runs once, and a job may set the next one
        // without having it wiped afterwards.
        if (job) std::exchange(job, nullptr)();
    }

    std::function<void()> job;
};
// The inline lets this definition stand in a header that several test sources include.
inline RF_OBJECT_IMPL(Courier)

    // A princess built the way the template lays her out, under a rules provider with four teams:
    //
    //   Game (CoreDefProvider)
    //     Princess (Princess, TeamHandler, AnimationDriver, MoveToPosition: moveWithPodium)
    //       Body (MoveToPosition: moveToEndCinematic, PositionFromGauge, SkinnedMeshRenderer)
    //         Mouth
    //       Podium (SkinnedMeshRenderer)
    //       Breakable / Piece0..2 (PhysicsBody kinematic, BoxCollider, MeshRenderer)
    //       FoodCanvas / Gauge (UiRect, UiImage, UIIncrementableGauge)
    //       Combo (WorldText, AnimationDriver)
    //     EndSpot (EndCinematic), 30 units ahead
    //
    // The fields are wired before the princess's creation hook, as the editor does.
    class PrincessRig {
public:
    static constexpr int kPieces = 3;
    static constexpr float kEmptyScale = 0.5f;
    static constexpr float kFullScale = 2.0f;
    // Lines up with none of the combo's waits, so each wait ends in one well-defined frame, at most one
    // frame late.
    static constexpr float kFrame = 0.011f;

    // Members are initialised in the order they are declared, not as listed here. The game and
    // root references must therefore stay declared ahead of the objects created under them.
    explicit PrincessRig(TestWorld& world, int maxFood = 20)
        : world_(world), game(world.Create("Game")), root(world.Create("Princess", &game.Node())),
          body(world.Create("Body", &root.Node())), podium(world.Create("Podium", &root.Node())),
          breakable(world.Create("Breakable", &root.Node())),
          canvas(world.Create("FoodCanvas", &root.Node())), combo(world.Create("Combo", &root.Node())),
          endSpot(world.Create("EndSpot", &game.Node())) {
        // Comes first because the provider below takes a plain pointer to the finished rules.
        MakeRules(maxFood);
        explosion->explosionRadius = 8;
        explosion->explosionForce = 6;
        explosion->explosionDy = 1;
        explosion->addTorque = {0, 1, 0};

        game.AddComponent<CoreDefProvider>()->coreDef = rules.get();
        // Keeps the creation hooks from running while fields are still empty. Anything the
        // princess needs when she wakes has to be set before the root is activated again.
        root.SetActive(false);
        // The build steps below write into this component, so it must exist before them.
        princess = root.AddComponent<Princess>();
        BuildRoot();
        BuildBody();
        BuildPodiums();
        BuildCanvasAndCombo();
        princess->explosionOnBig = explosion.get();
        endSpot.Node().SetPosition({0, 0, 30});
        endCinematic = endSpot.AddComponent<EndCinematic>();
        root.SetActive(true);
        // Lives on the game object, so deactivating the princess does not stop pending jobs.
        courier = game.AddComponent<Courier>();
    }

    // Items outside the world (their hooks never run): only goodFood is read by the princess.
    std::vector<engine::Ref<ItemFood>> Items(const std::vector<bool>& good) {
        std::vector<engine::Ref<ItemFood>> items;
        for (const bool g : good) {
            // The object is created here but handed to food_ below. Moving the pointer leaves the
            // object where it is, so the reference in the list stays good for as long as the rig
            // lives.
            auto object = std::make_unique<engine::SceneObject>("Burger");
            const engine::Ref<ItemFood> item = object->AddComponent<ItemFood>();
            item->goodFood = g;
            items.push_back(item);
            food_.push_back(std::move(object));
        }
        return items;
    }
    std::vector<engine::Ref<ItemFood>> Good(int count) {
        // The round brackets matter: they ask for count entries of true, while braces would make a
        // list of two entries.
        return Items(std::vector<bool>(static_cast<std::size_t>(count), true));
    }

    // Delivers within the next frame, which it runs; `before` runs first in the same frame.
    void Deliver(const std::vector<engine::Ref<ItemFood>>& items, std::function<void()> before = {}) {
        // The items and the callback are captured by copy, and the job runs inside the Frame call
        // below, so callers may pass temporaries.
        courier->job = [this, items, before] {
            if (before) before();
            princess->TakeAllFood(items);
        };
        world_.Frame(kFrame);
    }

    // The scale the body takes for a fullness.
    static float ScaleAt(float fullness) { return kEmptyScale + (kFullScale - kEmptyScale) * fullness; }
    // Reads x alone, which stands for the whole scale only while the body is scaled evenly.
    float BodyScale() const { return body.Node().LocalScale().x; }

private:
    TestWorld& world_;
    std::vector<std::unique_ptr<engine::SceneObject>> food_;

public:
    // Held by pointer because the provider keeps the address; replacing the object would leave it
    // pointing at the old rules.
    std::unique_ptr<CoreDef> rules = std::make_unique<CoreDef>();
    std::unique_ptr<ExplosionDef> explosion = std::make_unique<ExplosionDef>();
    // Each material has its own allocation, so the addresses stored in the teams stay valid when
    // this list grows.
    std::vector<std::unique_ptr<engine::Material>> materials;

    engine::SceneObject& game;
    engine::SceneObject& root;
    engine::SceneObject& body;
    engine::SceneObject& podium;
    engine::SceneObject& breakable;
    engine::SceneObject& canvas;
    engine::SceneObject& combo;
    engine::SceneObject& endSpot;
    engine::Ref<Princess> princess;
    engine::Ref<EndCinematic> endCinematic;
    // In the order Piece0 to Piece2, so an index here matches the number in the name.
    std::vector<engine::Ref<engine::PhysicsBody>> pieces;
    engine::Ref<Courier> courier;

private:
    engine::Material& NewMaterial(const std::string& name) {
        materials.push_back(std::make_unique<engine::Material>());
        materials.back()->SetName(name);
        return *materials.back();
    }

    void MakeRules(int maxFood) {
        // Set from the constructor argument, so a test can pick a small limit and fill her with
        // few items.
        rules->princess.maxFood = maxFood;
        rules->minMaxScalePrincess = {kEmptyScale, kFullScale};
        const engine::Colour colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
        // Team t gets materials named with the same number, such as Princess1 and Platform1 for
        // team 1, so a test can tell from a material's name which team was applied.
        for (int t = 0; t < 4; ++t) {
            TeamDef team;
            team.color = colours[t];
            team.materialPrincess = &NewMaterial("Princess" + std::to_string(t));
            team.materialPlatform = &NewMaterial("Platform" + std::to_string(t));
            rules->teams.push_back(team);
        }
    }

    engine::Ref<engine::AnimationDriver>
    Animator(engine::SceneObject& o, std::vector<std::pair<const char*, engine::AnimParameterType>> ps) {
        const engine::Ref<engine::AnimationDriver> driver = o.AddComponent<engine::AnimationDriver>();
        for (const auto& [name, type] : ps)
            driver->AddParameter(name, type);
        return driver;
    }

    void BuildRoot() {
        princess->team = root.AddComponent<TeamHandler>();
        princess->anim = Animator(root, {{"Player", engine::AnimParameterType::Bool},
                                         {"Eat", engine::AnimParameterType::Trigger},
                                         {"Food", engine::AnimParameterType::Float}});
        princess->moveWithPodium = root.AddComponent<MoveToPosition>();
        // Both movers start switched off, so she stays put until an ending turns one on, and tests
        // can check that it did.
        princess->moveWithPodium->SetEnabled(false);
    }

    void BuildBody() {
        princess->moveToEndCinematic = body.AddComponent<MoveToPosition>();
        princess->moveToEndCinematic->SetEnabled(false);
        princess->renderer = body.AddComponent<engine::SkinnedMeshRenderer>();
        princess->mouthPosition = world_.Create("Mouth", &body.Node());
        princess->visual = body;
    }

    void BuildPodiums() {
        princess->platform = podium.AddComponent<engine::SkinnedMeshRenderer>();
        princess->breakablePlatform = breakable;
        for (int i = 0; i < kPieces; ++i) {
            engine::SceneObject& piece = world_.Create("Piece" + std::to_string(i), &breakable.Node());
            // The pieces stand at x = -1, 0 and 1. Their boxes are 0.9 wide, which leaves a gap of
            // 0.1, so neighbours do not push each other apart. At a centre height of 0.5 a box of
            // height 1 rests its base at the parent's level.
            piece.Node().SetLocalPosition({static_cast<float>(i - 1), 0.5f, 0});
            const engine::Ref<engine::PhysicsBody> pieceBody = piece.AddComponent<engine::PhysicsBody>();
            // Held in place until the podium breaks; a kinematic body would ignore the explosion's
            // push.
            pieceBody->isKinematic = true;
            // Without gravity, a piece's upward speed comes from the explosion alone.
            pieceBody->useGravity = false;
            piece.AddComponent<engine::BoxCollider>()->size = {0.9f, 1, 0.9f};
            piece.AddComponent<engine::MeshRenderer>();
            pieces.push_back(pieceBody);
        }
    }

    void BuildCanvasAndCombo() {
        engine::SceneObject& gauge = world_.Create("Gauge", &canvas.Node());
        gauge.AddComponent<engine::UiRect>();
        const engine::Ref<Toolkit::UI::UIIncrementableGauge> bar =
            gauge.AddComponent<Toolkit::UI::UIIncrementableGauge>();
        bar->gaugeImage = gauge.AddComponent<engine::UiImage>();
        princess->GaugeBar = bar;
        princess->foodCanvas = canvas;
        // Added to the body, not to the canvas: it reads the gauge built above and moves her
        // between the two heights.
        const engine::Ref<PositionFromGauge> lift = body.AddComponent<PositionFromGauge>();
        lift->counter = bar;
        lift->positionMin = {0, 1, 0};
        lift->positionMax = {0, 3, 0};
        princess->comboText = combo.AddComponent<engine::WorldText>();
        princess->ComboAnim = Animator(combo, {{"Show", engine::AnimParameterType::Trigger}});
    }
};

} // namespace test
