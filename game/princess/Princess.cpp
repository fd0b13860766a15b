/*
 * Runs a princess from her first delivery to her flight or throw at the end. TakeAllFood settles
 * the real count at once and then starts BurgerComboTriggers, which replays the delivery on the
 * counter and in her size over several frames. If that routine finds her full, it calls
 * DestroyPlatform, which starts her flight and upright turn and then blows the podium apart. Awake
 * has to run before SetTeam, because it gathers the podium pieces that SetTeam then hides.
 */
#include "game/princess/Princess.h"

#include "game/flow/GameEvents.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "game/ui/PositionFromGauge.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Vibration/VibrationManager.h"

#include <algorithm>

RF_OBJECT_IMPL(Princess)

namespace {

const engine::Vec3 kExplosionAbove{0, 5, 0};
constexpr float kFlightDuration = 0.7f;     // s, to the end spot and when thrown away
constexpr float kEndFlightArc = 5;          // arc height factor of the flight to the end spot
constexpr float kEjectArc = 10;             // arc height factor of a throw
constexpr float kUprightDuration = 0.2f;    // s
constexpr float kBreakDelay = 0.33f;        // s after the final combo text of a full princess
constexpr float kFirstStepDelay = 0.1f;     // s; each later step comes 0.01 s sooner...
constexpr float kShortestStepDelay = 0.04f; // ...down to this

// The bodies on `object` and on its descendants that are switched on, depth first. Read from the own
// flags: while a hierarchy comes to life its children are not yet active when the root wakes.
void CollectSwitchedOnBodies(const engine::SceneObject& object,
                             std::vector<engine::Ref<engine::PhysicsBody>>& out) {
    if (!object.activeSelf()) return;
    object.GetComponents(out);
    const engine::SceneNode& node = object.Node();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectSwitchedOnBodies(node.Child(i).GetSceneObject(), out);
}

} // namespace

void Princess::Awake() {
    comboShowId = engine::AnimationDriver::StringToHash("Show");
    foodId = engine::AnimationDriver::StringToHash("Food");
    // Needs foodId from the line above, since the gauge update also sets that animator value.
    UdateGauge(false);
    breakables.clear();
    // Must happen while breakablePlatform is still switched on: the collector returns at once for
    // an object that is off and would leave the list empty.
    CollectSwitchedOnBodies(*breakablePlatform, breakables);
}

void Princess::SetTeam(int teamIdx, engine::Ref<EndCinematic> newEndCinematic) {
    team->SetTeam(teamIdx);
    if (teamIdx == 0) anim->SetBool("Player", true);
    const TeamDef& def = team->TeamDef;
    renderer->material = def.materialPrincess;
    platform->material = def.materialPlatform;
    // The pieces get their material before the object is switched off, as this search covers
    // active objects.
    for (const engine::Ref<engine::MeshRenderer>& piece :
         breakablePlatform->GetComponentsInChildren<engine::MeshRenderer>())
        piece->material = def.materialPlatform;
    breakablePlatform->SetActive(false);
    GaugeBar->SetColor(def.color);
    endCinematic = newEndCinematic;
    // Starts her at the smallest size, the x of the scale range.
    UpdateScale(0);
}

float Princess::Fullness(int count) const {
    return engine::Mathf::InverseLerp(0, static_cast<float>(GetCoreDef()->princess.maxFood),
                                      static_cast<float>(count));
}

void Princess::TakeAllFood(const std::vector<engine::Ref<ItemFood>>& list) {
    // Kept for the growth event, because the loop overwrites currentFood.
    const int foodBefore = currentFood;
    for (const engine::Ref<ItemFood>& item : list)
        TakeFood(item);
    // Started after the loop so that the routine works from the new total.
    StartRoutine(BurgerComboTriggers(static_cast<int>(list.size())));
    anim->SetTrigger("Eat");
    UdateGauge(false);
    GameEvents::Of(*this).onPrincessGrowth.Invoke(
        {engine::Ref<Princess>(this), static_cast<int>(list.size()), foodBefore, currentFood});
    if (currentFood >= GetCoreDef()->princess.maxFood) onBigPrincess.Invoke(engine::Ref<Princess>(this));
}

void Princess::TakeFood(engine::Ref<ItemFood> food) {
    // The clamp below follows each item, so order matters: from 0, a bad item then a good one ends
    // at 1, while good then bad ends at 0.
    currentFood += food->goodFood ? 1 : -1;
    currentFood = std::clamp(currentFood, 0, GetCoreDef()->princess.maxFood);
    // With maxFood 20 and currentFood 5, Fullness is 0.25 and the weight is 25.
    const float weight = 100 * Fullness(currentFood);
    renderer->SetBlendShapeWeight(0, weight);
    platform->SetBlendShapeWeight(0, weight);
}

void Princess::UdateGauge(bool) {
    const float fullness = Fullness(currentFood);
    GaugeBar->SetTargetValue(fullness, 0);
    anim->SetFloat(foodId, fullness);
}

void Princess::UpdateScale(int count) {
    const engine::Vec2 range = GetCoreDef()->minMaxScalePrincess;
    // For a range of 1 to 2, a half-full princess gets scale 1.5 on all three axes.
    const float s = engine::Mathf::Lerp(range.x, range.y, Fullness(count));
    moveToEndCinematic->Node().SetLocalScale({s, s, s});
}

// The counter shows at most maxBurgersVisualDelay steps: a bigger delivery counts up in strides.
engine::TimedRoutine Princess::BurgerComboTriggers(int count) {
    const int maxFood = GetCoreDef()->princess.maxFood;
    if (currentFood >= maxFood) foodCanvas->SetActive(false);
    const int old = currentFood - count;
    const int maxSteps = ItemsCharacter::maxBurgersVisualDelay;
    // With a limit of 10 steps, 25 items give a stride of 2.5 and the counter shows 2, 5, 7, 10
    // and so on; small deliveries keep a stride of 1.
    const float stride = std::max(static_cast<float>(count) / static_cast<float>(maxSteps), 1.0f);
    // Stops at count - 1 because the total is shown after the loop: 3 items show +1 and +2 here
    // and +3 below, while a single item skips the loop.
    for (int i = 0; i < std::min(maxSteps, count - 1); ++i) {
        const int shown = static_cast<int>(stride * static_cast<float>(i + 1));
        UpdateScale(old + shown);
        comboText->text = engine::Format("+{0}", shown);
        ComboAnim->SetTrigger(comboShowId);
        GameEvents::Of(*this).onComboStep.Invoke({engine::Ref<Princess>(this), i, shown, false});
        if (team->TeamIdx == 0)
            Toolkit::Vibration::VibrationManager::Vibrate(
                Toolkit::Vibration::VibrationManager::VibrationType::SMALL);
        // The pause shrinks from 0.1 s at i = 0 to 0.07 s at i = 3 and stays at 0.04 s from i = 6.
        co_await engine::WaitSeconds{
            std::max(kShortestStepDelay, kFirstStepDelay - 0.01f * static_cast<float>(i))};
    }
    // The last size comes from the real count, whatever the strides rounded away.
    UpdateScale(currentFood);
    comboText->text = engine::Format("+{0}", count);
    ComboAnim->SetTrigger(comboShowId);
    // The index continues from the loop: 3 items send 0 and 1 there and 2 here. The outer max
    // keeps an empty delivery at 0 instead of -1.
    GameEvents::Of(*this).onComboStep.Invoke(
        {engine::Ref<Princess>(this), std::max(0, std::min(maxSteps, count - 1)), count, true});
    if (currentFood < GetCoreDef()->princess.maxFood) co_return;
    co_await engine::WaitSeconds{kBreakDelay};
    DestroyPlatform();
}

void Princess::DestroyPlatform() {
    // This component sits on the node that is about to fly, so it is disabled before the move
    // begins.
    if (const engine::Ref<PositionFromGauge> lift = moveToEndCinematic->GetComponent<PositionFromGauge>();
        lift.alive())
        lift->SetEnabled(false);
    GoToEndCinematic();
    platform->GetSceneObject().SetActive(false);
    breakablePlatform->SetActive(true);
    // The pieces are freed before the explosion, since a kinematic body does not respond to an
    // impulse.
    for (const engine::Ref<engine::PhysicsBody>& piece : breakables)
        piece->isKinematic = false;
    explosionOnBig->ExplodeAt(Node().Position() + kExplosionAbove,
                              engine::Ref<engine::SceneObject>(GetSceneObject()), {}, true);
    onDestroyPlatform.Invoke();
}

// A section without an end spot keeps her where she stands; she still turns upright.
void Princess::GoToEndCinematic() {
    if (endCinematic.alive()) {
        moveToEndCinematic->multiplierY = kEndFlightArc;
        moveToEndCinematic->StartMove(moveToEndCinematic->Node().Position(), endCinematic->Node().Position(),
                                      kFlightDuration);
    } else {
        engine::Debug::LogWarning("No EndCinematic to fly to", this);
    }
    StartRoutine(RotateToIdentity());
}

// Each step runs at the end of a frame, so the first one (in the frame that starts the turn) uses t = 0.
engine::TimedRoutine Princess::RotateToIdentity() {
    // The end time and starting rotation are fixed once, so the turn advances evenly with time:
    // 0.05 s in, t is 0.25.
    const float end = engine::Time::Now() + kUprightDuration;
    const engine::Quat start = Node().Rotation();
    while (engine::Time::Now() <= end) {
        co_await engine::EndOfFrame{};
        // The clamp matters when the wait resumes in a frame whose time is already past end.
        const float t = engine::Mathf::Clamp01(1 - (end - engine::Time::Now()) / kUprightDuration);
        Node().SetRotation(engine::Quat::Lerp(start, engine::Quat::Identity(), t));
    }
    // Sets the exact upright rotation, as the last step in the loop may have stopped just short of
    // it.
    Node().SetRotation(engine::Quat::Identity());
}

// The caller supplies the start point, unlike the flight to the end spot, which starts from the
// node's current position.
void Princess::EjectToPosition(engine::Vec3 position, engine::Vec3 destination) {
    foodCanvas->SetActive(false);
    moveWithPodium->multiplierY = kEjectArc;
    moveWithPodium->StartMove(position, destination, kFlightDuration);
}
