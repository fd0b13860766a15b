/*
 * Joins a level's fixed wiring with the state that changes while it is played. The wiring and the
 * signals go through Fields; the current section, the teams, the seed and the states do not, so a
 * field visitor never sees them. Warmup takes the index of the level to prepare, and Go and
 * EndSection can also be reached by name through Methods. GameSounds subscribes to onWarmup and to
 * currenciesController, and reads CurrentPlayer to tell whether an event concerns the player.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "game/characters/IInputsListener.h"
#include "game/flow/CoreBehaviour.h"
#include "game/flow/CoreCurrenciesController.h"
#include "game/flow/GameStateType.h"
#include "platform/core/SeededGenerator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "toolkit/FSM/FiniteStateMachine.h"

class AI;
class AIController;
class CamController;
class Character;
class DropZone;
class EndCinematic;
class ItemsController;
class Player;
class Princess;
class SampleTarget;
class ScoreController;
class Section;

// Runs one level from warm-up to victory or game over: builds its sections, princesses and runners,
// pairs every team with a drop zone, releases the runners, and ends the level on the first full
// princess. Its state machine decides who receives touch input.
class CoreController : public CoreBehaviour {
    RF_OBJECT(CoreController)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        // The string is what the visitor receives as the field's name, so renaming the member
        // alone leaves that name unchanged.
        v("def", def);
        v("cam", cam);
        v("scoreController", scoreController);
        v("itemsController", itemsController);
        v("aiController", aiController);
        v("dynamicCont", dynamicCont);
        v("onWarmup", onWarmup);
        v("onGameStarted", onGameStarted);
        v("onGameWon", onGameWon);
        v("onGameOver", onGameOver);
        v("onSectionCompleted", onSectionCompleted);
        v("onSectionChanged", onSectionChanged);
    }
    template <class M>
    static void Methods(M& m) {
        m("Go", &CoreController::Go);
        m("EndSection", &CoreController::EndSection);
    }

    CoreController();

    engine::Ref<CoreDef> def;
    engine::Ref<CamController> cam;
    engine::Ref<ScoreController> scoreController;
    engine::Ref<ItemsController> itemsController;
    engine::Ref<AIController> aiController;
    engine::Ref<engine::SceneObject> dynamicCont;
    engine::Signal<> onWarmup;
    engine::Signal<> onGameStarted;
    engine::Signal<> onGameWon;
    engine::Signal<> onGameOver;
    engine::Signal<> onSectionCompleted;
    engine::Signal<> onSectionChanged;

    // The level being played.
    engine::Ref<Section> CurrentSection;
    int CurrentSectionIndex = 0;
    std::int64_t CurrentLevelIdx = 0;
    // Can be empty: GameSounds reads it with TryGet before it compares the player's character with
    // an event's runner.
    engine::Ref<Player> CurrentPlayer;
    std::vector<engine::Ref<DropZone>> CurrentDropZone;
    std::vector<engine::Ref<AI>> AllAIs;
    std::vector<engine::Ref<Character>> AllCharacters;
    std::vector<engine::Ref<Princess>> AllPrincess;
    std::vector<engine::Ref<Section>> debugForcedLevel; // one-shot override of the middle sections
    // Returns the live vector, not a copy: a kept reference shows later changes, and iterators
    // into it can be invalidated by them.
    const std::vector<engine::Ref<Section>>& CurrentLevelTemplates() const { return currentLevelTemplates; }
    std::vector<engine::Ref<Section>> currentLevelTemplates;
    std::vector<engine::Ref<Section>> previousSectionsToRemove;
    // Held by value, so it lives as long as the controller. Its Reset clears the count and the
    // multiplied flag but keeps the definition and the listeners, which therefore register only
    // once.
    CoreCurrenciesController currenciesController;
    engine::SeededGenerator random;
    int currentSeed = 0;
    engine::Ref<Princess> winnerPrincess;

    Toolkit::FSM::FiniteStateMachine<GameStateType> GameStateMachine;
    // The states are members of each controller, not shared enumerators. EndLevel takes one by
    // non-const reference and so works on the member itself, not on a copy. Declared after the
    // machine, they are destroyed before it.
    GameStateType GS_WARMUP, GS_STARTED, GS_SECTION_ENDING, GS_SECTION_TRANSTION, GS_WON, GS_GAME_OVER;

    void Warmup(std::int64_t levelIdx);
    void Go();
    void OnHitTarget(engine::Ref<SampleTarget> target);
    void EndSection();
    // The object that receives touch input now; valid for the call only.
    IInputsListener* GetCurrentInputsListener();

    // The currency rules are copied out of def at this point, so changing them in the definition
    // later does not reach currenciesController.
    void Awake() override;
    void Update() override;

private:
    void BuildStates();
    void EnterWarmup();
    void CleanUp();
    void CreateCurrentSection();
    engine::Ref<Section> CreateSection(const engine::Ref<Section>& templ);
    // nbrAI leaves out the player's team: a level has nbrAI + 1 teams, so 3 means teams 0 to 3,
    // with team 0 the player's.
    void PairDropZones(int nbrAI);
    void CreatePrincess(int t);
    void InitPrincess(const engine::Ref<Princess>& princess, int t);
    engine::Ref<DropZone> GetDropZone(int t) const;
    void CreateTeams(int nbrAI);
    void CreatePlayer(int t, const engine::Ref<Princess>& princess);
    engine::Ref<AI> CreateAI(int t, const engine::Ref<Princess>& princess);
    void InitCharacter(const engine::Ref<Character>& character, int t, const engine::Ref<Princess>& princess);
    void UpdateSectionEnding();
    void EnterSectionTransition();
    void CarryTeamsOver();
    void UpdateSectionTransition();
    void OnBigPrincess(engine::Ref<Princess> princess);
    void EndLevel(GameStateType& endState);
    engine::TimedRoutine EndCamera();
    void DidDestroyPlatform();
    engine::Ref<EndCinematic> FindEndCinematic() const;
};
