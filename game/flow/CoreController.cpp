/*
 * Runs a level as a state machine whose actions are wired in BuildStates, so Awake must come
 * before the first Warmup. Warmup picks the seed and enters the warm-up state, which clears the
 * old level and builds the new one; Go starts play. Hitting the last target of a section leads
 * through its ending and transition to the next section, or to victory after the last. The first
 * full princess ends the level, won for team 0 and lost otherwise. AllPrincess and AllCharacters
 * are filled in team order with the player at 0, and AllAIs starts at team 1.
 */
#include "game/flow/CoreController.h"

#include "game/characters/AI.h"
#include "game/characters/AIController.h"
#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/GameEvents.h"
#include "game/flow/ScoreController.h"
#include "game/food/ItemsController.h"
#include "game/level/DropZone.h"
#include "game/level/LevelGenerator.h"
#include "game/level/SampleTarget.h"
#include "game/level/Section.h"
#include "game/level/SpawnPosition.h"
#include "game/princess/EndCinematic.h"
#include "game/princess/Princess.h"
#include "platform/core/Log.h"
#include "platform/core/RunSeed.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PoolsManager.h"

RF_OBJECT_IMPL(CoreController)

using engine::Ref;
using Toolkit::Pooling::PoolsManager;

// The run's generator only picks the first level's seed; each level then reseeds from it.
CoreController::CoreController() : random(engine::RunSeed::NextGeneratorSeed()) {}

void CoreController::Awake() {
    BuildStates();
    if (def.alive()) currenciesController.Setup(def->currencies);
    // Gives Warmup a seed to keep when its level index equals CurrentLevelIdx and levels are
    // replayed.
    currentSeed = random.Next();
}

void CoreController::Update() {
    GameStateMachine.Update();
}

void CoreController::BuildStates() {
    GS_WARMUP.startAction.Add([this] { EnterWarmup(); });
    GS_STARTED.startAction.Add([] { engine::Debug::Log("Enter Game"); });
    // BuildStates gives a listener to this state alone.
    GS_STARTED.getInputsListenerFunc = [this]() -> IInputsListener* { return CurrentPlayer.TryGet(); };
    GS_SECTION_ENDING.updateAction.Add([this] { UpdateSectionEnding(); });
    GS_SECTION_TRANSTION.startAction.Add([this] { EnterSectionTransition(); });
    GS_SECTION_TRANSTION.updateAction.Add([this] { UpdateSectionTransition(); });
    GS_WON.startAction.Add([this] {
        engine::Debug::Log("VICTORY");
        onGameWon.Invoke();
        // winnerPrincess is empty when the level was won by finishing its sections rather than by
        // a full princess.
        GameEvents::Of(*this).onLevelEnd.Invoke({true, winnerPrincess});
    });
    GS_GAME_OVER.startAction.Add([this] {
        engine::Debug::Log("GAME OVER");
        onGameOver.Invoke();
        GameEvents::Of(*this).onLevelEnd.Invoke({false, winnerPrincess});
    });
}

IInputsListener* CoreController::GetCurrentInputsListener() {
    GameStateType* state = GameStateMachine.CurrentState();
    // Null before the first state and in a state without a listener function; InputController then
    // sends nothing.
    return state && state->getInputsListenerFunc ? state->getInputsListenerFunc() : nullptr;
}

// ---- warm-up

void CoreController::Warmup(std::int64_t levelIdx) {
    const Ref<ProgressionDef> progression = def->GetProgression();
    // A new index takes a new seed. A retry of the same index with replaySameLevelsAfterGameOver
    // keeps both the seed and previousSectionsToRemove, so generation draws the same numbers with
    // the same exclusions.
    if (levelIdx != CurrentLevelIdx) {
        if (progression->removePreviousSectionsForNextGame && !currentLevelTemplates.empty())
            previousSectionsToRemove = currentLevelTemplates;
        else
            previousSectionsToRemove.clear();
        currentSeed = random.Next();
    } else if (!progression->replaySameLevelsAfterGameOver) {
        currentSeed = random.Next();
    }
    // Also needed when the seed is unchanged: the last level has already drawn from random, and
    // reseeding takes it back to the start.
    random = engine::SeededGenerator(currentSeed);
    CurrentLevelIdx = levelIdx;
    GameStateMachine.SetState(&GS_WARMUP);
}

void CoreController::CleanUp() {
    CurrentDropZone.clear();
    AllCharacters.clear();
    AllAIs.clear();
    AllPrincess.clear();
    scoreController->Reset();
    currenciesController.Reset();
    itemsController->Reset();
    aiController->Reset();
    engine::SceneNode& container = dynamicCont->Node();
    PoolsManager::ReleaseAllPooledChildren(container);
    // The children are copied out first, because releasing one can take it out of the container
    // and shift the indices being walked.
    std::vector<Ref<engine::SceneObject>> children;
    for (std::size_t i = 0; i < container.ChildCount(); ++i)
        children.emplace_back(container.Child(i).GetSceneObject());
    for (const Ref<engine::SceneObject>& child : children)
        if (child.alive()) PoolsManager::ReleaseObject(*child);
}

void CoreController::EnterWarmup() {
    CleanUp();
    const CoreDef& rules = *GetCoreDef();
    currentLevelTemplates = LevelGenerator::GenerateLevel(rules, CurrentLevelIdx, random, debugForcedLevel,
                                                          previousSectionsToRemove);
    // A forced level applies to one warm-up only.
    debugForcedLevel.clear();
    CurrentSectionIndex = 0;
    CreateCurrentSection();

    const int nbrAI = rules.GetLevel(CurrentLevelIdx).nbrAI;
    // The order counts: zones are listed first, each princess claims a free one, and CreateTeams
    // finds a team's zone through its princess. With nbrAI = 3 this makes teams 0 to 3.
    PairDropZones(nbrAI);
    for (int t = 0; t <= nbrAI; ++t)
        CreatePrincess(t);
    CreateTeams(nbrAI);
    aiController->InitLevel(AllAIs);
    itemsController->InitLevel(CurrentSection);
    cam->Setup(CurrentPlayer);
    // Sent last, so listeners find the section, the teams and the camera in place.
    onWarmup.Invoke();
}

void CoreController::CreateCurrentSection() {
    CurrentSection = CreateSection(currentLevelTemplates.at(static_cast<std::size_t>(CurrentSectionIndex)));
}

Ref<Section> CoreController::CreateSection(const Ref<Section>& templ) {
    // Parented to dynamicCont, which is where CleanUp looks for what to release.
    const Ref<Section> section = engine::Scene::Instantiate(*templ, &dynamicCont->Node());
    section->Setup(*GetCoreDef());
    section->Node().SetPosition(engine::Vec3::Zero());
    return section;
}

// The section's drop zones come shuffled: the first nbrAI + 1 serve the teams, the rest are put away.
void CoreController::PairDropZones(int nbrAI) {
    const std::vector<Ref<DropZone>>& zones = CurrentSection->dropZone;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // With nbrAI = 2 and five zones, 0 to 2 are kept and 3 and 4 are switched off.
        if (static_cast<int>(i) <= nbrAI)
            CurrentDropZone.push_back(zones[i]);
        else
            zones[i]->GetSceneObject().SetActive(false);
    }
}

void CoreController::CreatePrincess(int t) {
    const Ref<Princess> princess =
        engine::Scene::Instantiate(*GetCoreDef()->princess.template_, &dynamicCont->Node());
    princess->onBigPrincess.Add(*this, [this](Ref<Princess> p) { OnBigPrincess(p); });
    InitPrincess(princess, t);
}

void CoreController::InitPrincess(const Ref<Princess>& princess, int t) {
    princess->onDestroyPlatform.Add(*this, [this] { DidDestroyPlatform(); });
    princess->SetTeam(t, FindEndCinematic());
    for (const Ref<DropZone>& zone : CurrentDropZone) {
        // Skipping claimed zones gives team t the t-th zone, as princesses are created in team
        // order.
        if (zone->princess.IsSet()) continue;
        zone->InitDropZone(princess);
        const engine::SceneNode& spot = zone->spawnPositionPrincess->Node();
        princess->Node().SetPositionAndRotation(spot.Position(), spot.Rotation());
        break;
    }
    AllPrincess.push_back(princess);
    // Without this OnBigPrincess would still see the last level's winner and ignore the new one.
    winnerPrincess.Reset();
}

Ref<DropZone> CoreController::GetDropZone(int t) const {
    for (const Ref<DropZone>& zone : CurrentDropZone)
        if (zone->princess.alive() && zone->princess->team->TeamIdx == t) return zone;
    return {};
}

void CoreController::CreateTeams(int nbrAI) {
    for (int t = 0; t <= nbrAI; ++t) {
        const Ref<DropZone> zone = GetDropZone(t);
        if (t == 0) {
            CreatePlayer(0, zone->princess);
        } else {
            const Ref<AI> ai = CreateAI(t, zone->princess);
            ai->InitAI(itemsController, zone);
        }
    }
}

void CoreController::CreatePlayer(int t, const Ref<Princess>& princess) {
    CurrentPlayer = engine::Scene::Instantiate(*GetCoreDef()->player.template_, &dynamicCont->Node());
    InitCharacter(CurrentPlayer->character, t, princess);
}

Ref<AI> CoreController::CreateAI(int t, const Ref<Princess>& princess) {
    const Ref<AI> ai = engine::Scene::Instantiate(*GetCoreDef()->AI.template_, &dynamicCont->Node());
    InitCharacter(ai->character, t, princess);
    AllAIs.push_back(ai);
    return ai;
}

void CoreController::InitCharacter(const Ref<Character>& character, int t, const Ref<Princess>& princess) {
    for (const Ref<DropZone>& zone : CurrentDropZone) {
        const Ref<SpawnPosition> spot = zone->spawnPositionChara;
        if (spot->character.IsSet()) continue;
        // Claims the spot, so the next runner moves on to another zone.
        spot->character = character;
        character->Node().SetPosition(spot->Node().Position());
        break;
    }
    character->SetTeam(t, itemsController, princess);
    AllCharacters.push_back(character);
}

// ---- play

void CoreController::Go() {
    // Needs a Warmup before it, which creates CurrentPlayer.
    CurrentPlayer->Go();
    aiController->AllAIsGo();
    itemsController->ActiveAllSpawner(true);
    // Listeners run while the previous state is still current.
    onGameStarted.Invoke();
    GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::OnHitTarget(Ref<SampleTarget> target) {
    scoreController->IncScore(1, Ref<engine::SceneObject>(target->GetSceneObject()),
                              ScoreType::DEFAULT_SCORE);
    currenciesController.WinCurrency(1, Ref<engine::SceneObject>(target->GetSceneObject()));
    // The target just hit counts while it is still in the section, hence 1 and not 0: with two
    // found play goes on, with one the section ends.
    if (CurrentSection->GetSceneObject().GetComponentsInChildren<SampleTarget>().size() <= 1) EndSection();
}

void CoreController::EndSection() {
    GameStateMachine.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.Invoke();
}

void CoreController::UpdateSectionEnding() {
    if (GameStateMachine.GetCurrentStateDuration() > GetCoreDef()->sectionEndingDuration)
        GameStateMachine.SetState(&GS_SECTION_TRANSTION);
}

void CoreController::EnterSectionTransition() {
    ++CurrentSectionIndex;
    onSectionChanged.Invoke();
    // With two sections the index goes from 0 to 1 and builds the second, then from 1 to 2 and
    // wins. The last section is left standing, so EndCamera can still find its EndCinematic.
    if (CurrentSectionIndex >= static_cast<int>(currentLevelTemplates.size())) {
        EndLevel(GS_WON);
        return;
    }
    engine::Scene::Destroy(CurrentSection->GetSceneObject());
    CreateCurrentSection();
    CarryTeamsOver();
}

// The teams keep their princesses, runners, stacks and food, and move to the new arena: team t takes
// the t-th drop zone of the new section's shuffled list, as at the warm-up; the spare zones are put
// away, the AIs deliver at their new zone and the spawners of the new arena join the level.
void CoreController::CarryTeamsOver() {
    // PairDropZones appends, so the old section's zones have to go first.
    CurrentDropZone.clear();
    // Team 0 is not an AI: four princesses give nbrAI = 3.
    PairDropZones(static_cast<int>(AllPrincess.size()) - 1);
    const Ref<EndCinematic> end = FindEndCinematic();
    for (std::size_t t = 0; t < CurrentDropZone.size() && t < AllPrincess.size(); ++t) {
        const Ref<DropZone>& zone = CurrentDropZone[t];
        const Ref<Princess>& princess = AllPrincess[t];
        zone->InitDropZone(princess);
        // The previous one belonged to the section just destroyed.
        princess->endCinematic = end;
        const engine::SceneNode& spot = zone->spawnPositionPrincess->Node();
        princess->Node().SetPositionAndRotation(spot.Position(), spot.Rotation());
        if (t < AllCharacters.size()) {
            zone->spawnPositionChara->character = AllCharacters[t];
            AllCharacters[t]->TeleportTo(zone->spawnPositionChara->Node().Position());
        }
    }
    // AllAIs[0] is team 1, so the zone index runs one ahead.
    for (std::size_t i = 0; i < AllAIs.size() && i + 1 < CurrentDropZone.size(); ++i)
        AllAIs[i]->InitAI(itemsController, CurrentDropZone[i + 1]);
    itemsController->InitLevel(CurrentSection);
}

// Play resumes in the new arena: its spawners start with it.
void CoreController::UpdateSectionTransition() {
    if (GameStateMachine.GetCurrentStateDuration() <= GetCoreDef()->sectionTransitionDuration) return;
    itemsController->ActiveAllSpawner(true);
    GameStateMachine.SetState(&GS_STARTED);
}

// ---- end of the level

void CoreController::OnBigPrincess(Ref<Princess> princess) {
    if (winnerPrincess.IsSet()) return; // only the first full princess of a level counts
    winnerPrincess = princess;
    // Sections still to come are skipped.
    EndLevel(princess->team->TeamIdx != 0 ? GS_GAME_OVER : GS_WON);
}

void CoreController::EndLevel(GameStateType& endState) {
    // Runners are stopped before the end state is entered, whose start action announces the
    // result.
    CurrentPlayer->EndLevel();
    for (const Ref<AI>& ai : AllAIs)
        ai->StopAI();
    StartRoutine(EndCamera());
    itemsController->ActiveAllSpawner(false);
    GameStateMachine.SetState(&endState);
}

engine::TimedRoutine CoreController::EndCamera() {
    // In a section without an EndCinematic the camera keeps its target.
    if (const Ref<EndCinematic> end = FindEndCinematic(); end.alive())
        cam->SetFollowTarget(Ref<engine::SceneObject>(end->GetSceneObject()), GetCoreDef()->camDistanceOnWin);
    co_return;
}

void CoreController::DidDestroyPlatform() {
    const Ref<EndCinematic> end = FindEndCinematic();
    if (!end.alive()) return;
    const engine::Vec3 spot = end->Node().Position();
    for (const Ref<Princess>& princess : AllPrincess) {
        if (princess == winnerPrincess) continue;
        const engine::Vec3 position = princess->Node().Position();
        // Points away from the end spot. With the spot at the origin and a princess at (3, 0, 4)
        // it is (0.6, 0, 0.8), and she is sent to (33, 0, 44).
        const engine::Vec3 direction = (position - spot).Normalized();
        princess->EjectToPosition(position, position + direction * 50.0f);
    }
}

Ref<EndCinematic> CoreController::FindEndCinematic() const {
    return CurrentSection.alive() ? CurrentSection->GetSceneObject().GetComponentInChildren<EndCinematic>()
                                  : Ref<EndCinematic>();
}
