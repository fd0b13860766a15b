/*
 * Fills the engine's one shared type registry with the classes that content and scenes of the game
 * may use: the toolkit's types first, then the game's own definitions, controllers, runners, food,
 * level parts and UI. The benchmarks and the content fuzzer call it before they create a scene or
 * load a file, and code that loads game content needs the same order. The list is written by hand,
 * one line for each class, and nothing is read from the content to build it.
 */
#include "game/GameTypes.h"

#include "game/characters/AI.h"
#include "game/characters/AIController.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/InputController.h"
#include "game/characters/JoystickController.h"
#include "game/characters/Player.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/AnalyticsController.h"
#include "game/flow/AppController.h"
#include "game/flow/AppSettings.h"
#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/flow/GameFeedback.h"
#include "game/flow/GameSounds.h"
#include "game/flow/LevelStats.h"
#include "game/flow/MetaDef.h"
#include "game/flow/ProgressionDef.h"
#include "game/flow/ScoreController.h"
#include "game/flow/TimeScaleSwitch.h"
#include "game/food/FoodSpot.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemHandler.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/food/MoveToPosition.h"
#include "game/food/SpawnItem.h"
#include "game/food/StackPositionsDynamic.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/level/MovingPlatforme.h"
#include "game/level/SampleTarget.h"
#include "game/level/Section.h"
#include "game/level/SpawnPosition.h"
#include "game/persistence/SavedDataController.h"
#include "game/princess/EndCinematic.h"
#include "game/princess/ExplosionDef.h"
#include "game/princess/Princess.h"
#include "game/ui/PositionFromGauge.h"
#include "game/ui/UIAnimBoolColour.h"
#include "game/ui/UICoins.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDeliveredCount.h"
#include "game/ui/UIDisplayOnTouch.h"
#include "game/ui/UIEdgeArrows.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIOnboarding.h"
#include "game/ui/UIOutOfSightWhileZero.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIRaceBar.h"
#include "game/ui/UIResumeCountdown.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UISection.h"
#include "game/ui/UIStackLayout.h"
#include "game/ui/UIVictory.h"
#include "game/ui/UIWorldAnchor.h"
#include "game/ui/UIWorldPopup.h"
#include "game/ui/UIWorldPopups.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/ToolkitTypes.h"

// There is no guard against a second call here: each call goes through the whole list again, as
// happens when several benchmarks in one process each call it. Calling it repeatedly therefore
// relies on the toolkit's registration and Register both accepting a type they already have.
void RegisterGameTypes() {
    Toolkit::RegisterToolkitTypes();
    // Bound by reference, so that the registrations below land in the shared instance that other
    // code gets from Instance().
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // The class is passed only as a template argument, which is why its header is included above.
    // A misspelt name fails to compile, but a forgotten line does not: the class still builds and
    // is simply never registered here.
    r.Register<CoreDef>();
    r.Register<ProgressionDef>();
    r.Register<MetaDef>();
    r.Register<CoreDefProvider>();
    r.Register<AppController>();
    r.Register<AppSettings>();
    r.Register<GameSounds>();
    r.Register<GameFeedback>();
    r.Register<LevelStats>();
    r.Register<UIDeliveredCount>();
    r.Register<TimeScaleSwitch>();
    r.Register<SavedDataController>();
    r.Register<AnalyticsController>();
    r.Register<CoreController>();
    r.Register<TeamHandler>();
    r.Register<BodyCharacterController>();
    r.Register<JoystickController>();
    r.Register<Character>();
    r.Register<Player>();
    r.Register<InputController>();
    // The base class CoreBehaviour has no line in this list. AI::Fields calls
    // CoreBehaviour::Fields before naming its own field, so the base's fields are visited through
    // the derived class. Only what Fields names is visited: for AI that adds character, while its
    // drop zone and items controller are handed over at run time by InitAI.
    r.Register<AI>();
    r.Register<AIController>();
    r.Register<CamController>();
    r.Register<StackPositionsDynamic>();
    r.Register<MoveToPosition>();
    r.Register<ScoreController>();
    r.Register<SpawnItem>();
    r.Register<ItemFood>();
    r.Register<FoodSpot>();
    r.Register<ItemsController>();
    r.Register<ItemHandler>();
    r.Register<ItemsCharacter>();
    r.Register<Section>();
    r.Register<SpawnPosition>();
    r.Register<SampleTarget>();
    r.Register<DropZone>();
    r.Register<DropZoneAllTeam>();
    r.Register<MovingPlatforme>();
    r.Register<Princess>();
    r.Register<ExplosionDef>();
    r.Register<EndCinematic>();
    r.Register<PositionFromGauge>();
    // The menus and the rest of the UI are registered like any other class; the engine's basic
    // elements, such as images and texts, are not named in this list.
    r.Register<UIMenu>();
    r.Register<UIMainMenu>();
    r.Register<UICoreGame>();
    r.Register<UIPause>();
    r.Register<UIResumeCountdown>();
    r.Register<UIGameOver>();
    r.Register<UIVictory>();
    r.Register<UIRootController>();
    r.Register<UIHud>();
    r.Register<UICoins>();
    r.Register<UILevelSectionsProgression>();
    r.Register<UISection>();
    r.Register<UIDisplayOnTouch>();
    r.Register<UIDebug>();
    r.Register<UIStackLayout>();
    r.Register<UIRaceBar>();
    r.Register<UIEdgeArrows>();
    r.Register<UIOutOfSightWhileZero>();
    r.Register<UIOnboarding>();
    r.Register<UIWorldPopup>();
    r.Register<UIWorldPopups>();
    r.Register<UIWorldAnchor>();
    // A new loadable class needs two additions in this file: its header among the includes and a
    // Register line in this list.
    r.Register<UIAnimBoolColour>();
}
