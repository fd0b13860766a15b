/*
 * Finds the elements under a point and turns the first touch into pointer events. Once per frame
 * Update lets FollowFirstTouch read the touch's phase and call Press or Release; these look up the
 * handling object with HandlerAt, which relies on RaycastAll, and Send delivers the event to that
 * object's handlers. A press lasts over several frames, so its state lives in the PointerState of
 * the current scene's UiWorld. Press stores its target there, and Release reports to that same
 * object wherever the touch lifts.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiWorld.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

bool IsRaycastTarget(const SceneObject& object) {
    const Ref<UiGraphic> graphic = object.GetComponent<UiGraphic>();
    return graphic.IsSet() && graphic->enabled() && graphic->raycastTarget;
}

// Appends the hits of the subtree in draw order: an element before its children, siblings in order.
void CollectInDrawOrder(const SceneObject& object, const UiRect::Resolved& parent, UiGroupState groups,
                        Vec2 canvasPoint, std::vector<Ref<UiRect>>& out) {
    // An inactive object, or one without a UiRect, takes its whole subtree out of the search.
    if (!object.activeInHierarchy()) return;
    const Ref<UiRect> rect = object.GetComponent<UiRect>();
    if (!rect.IsSet()) return;
    const UiRect::Resolved self = rect->ResolveWithin(parent);
    // `groups` is a copy, so the change reaches the children but not the siblings.
    if (const Ref<UiGroup> group = object.GetComponent<UiGroup>(); group.IsSet())
        groups = groups.Under(*group);
    if (groups.blocksRaycasts && IsRaycastTarget(object) && self.World().Contains(canvasPoint))
        out.push_back(rect);
    // The children are searched even when the point misses this element, as they may reach beyond
    // its rectangle.
    const SceneNode& node = object.Node();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectInDrawOrder(node.Child(i).GetSceneObject(), self, groups, canvasPoint, out);
}

using PointerState = UiEventSystem::PointerState;

PointerState& State() {
    Scene* scene = Scene::Current();
    if (!scene) throw std::logic_error("there is no scene whose UI could be pressed");
    return UiWorld::Of(*scene).pointer;
}

UiPointerHandler* AsHandler(Component& c) {
    // A disabled component counts as no handler, so a press passes on to an ancestor that has an
    // enabled one.
    return c.IsActiveAndEnabled() ? dynamic_cast<UiPointerHandler*>(&c) : nullptr;
}

bool HasHandler(const SceneObject& object) {
    return std::any_of(object.Components().begin(), object.Components().end(),
                       [](const auto& c) { return AsHandler(*c) != nullptr; });
}

// The object that handles a press at the point: the front-most element's, or its nearest ancestor's.
Ref<SceneObject> HandlerAt(Vec2 screenPoint, std::vector<Ref<UiRect>>& hits) {
    UiEventSystem::RaycastAll(screenPoint, hits);
    // Only the front-most hit is followed upwards: if neither it nor an ancestor has a handler,
    // the press reaches nothing, even with a button behind it.
    if (hits.empty()) return {};
    for (SceneNode* n = &hits.front()->Node(); n; n = n->Parent())
        if (HasHandler(n->GetSceneObject())) return Ref<SceneObject>(&n->GetSceneObject());
    return {};
}

// The handlers are gathered first: one of them may add or remove components while it runs.
void Send(const Ref<SceneObject>& target, void (UiPointerHandler::*event)(const UiPointerEvent&),
          const UiPointerEvent& e) {
    if (!target.alive()) return;
    PointerState& s = State();
    s.handlers.clear();
    for (const auto& c : target->Components())
        if (AsHandler(*c)) s.handlers.emplace_back(c.get());
    // Looked up and tested again, because an earlier handler may have destroyed or disabled this
    // one.
    for (const Ref<Component>& h : s.handlers)
        if (Component* c = h.TryGet())
            if (UiPointerHandler* handler = AsHandler(*c)) (handler->*event)(e);
}

void Press(const Touch& touch) {
    PointerState& s = State();
    const Ref<SceneObject> target = HandlerAt(touch.position, s.hits);
    // The edit ends before the new target hears of its press. A press on nothing ends it too,
    // since an empty target differs from the field's object.
    if (UiInputField* field = UiInputField::Focused();
        field && target != Ref<SceneObject>(&field->GetSceneObject()))
        field->DeactivateInputField();
    s.down = true;
    s.pressed = target;
    Send(target, &UiPointerHandler::OnPointerDown, {touch.position, touch.fingerId});
}

void Release(const Touch& touch, bool mayClick) {
    PointerState& s = State();
    // The target is copied and the state cleared before any handler runs, so handlers already find
    // the press over.
    const Ref<SceneObject> pressed = s.pressed;
    s.down = false;
    s.pressed.Reset();
    const UiPointerEvent e{touch.position, touch.fingerId};
    Send(pressed, &UiPointerHandler::OnPointerUp, e);
    // OnPointerUp may have destroyed the object, hence the second look. Lifting over a child
    // without handlers still clicks, because HandlerAt climbs to the same object.
    if (mayClick && pressed.alive() && HandlerAt(touch.position, s.hits) == pressed)
        Send(pressed, &UiPointerHandler::OnPointerClick, e);
}

void FollowFirstTouch() {
    PointerState& s = State();
    if (Input::TouchCount() == 0) {
        // The touch went away without an end of its own: a release without a click.
        if (s.down) Release(Touch{}, false);
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
    case TouchPhase::Began:
        // The earlier press never got its end, so it is released without a click before the new
        // one starts.
        if (s.down) Release(touch, false);
        Press(touch);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (s.down) Release(touch, touch.phase == TouchPhase::Ended);
        break;
    // Other phases change nothing: a finger that slides off keeps its press until it lifts.
    default:
        break;
    }
}

} // namespace

void UiEventSystem::RaycastAll(Vec2 screenPoint, std::vector<Ref<UiRect>>& out) {
    out.clear();
    const std::vector<Ref<UiCanvas>>& canvases = UiCanvas::Canvases();
    // The canvases are listed back to front, so they are walked from the end.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const UiCanvas& canvas = **it;
        if (!canvas.IsActiveAndEnabled() || !canvas.ContainsScreenPoint(screenPoint)) continue;
        const auto first = static_cast<std::ptrdiff_t>(out.size());
        CollectInDrawOrder(canvas.GetSceneObject(), UiRect::Resolved{}, UiGroupState{},
                           canvas.ScreenToCanvasPoint(screenPoint), out);
        // Only this canvas's hits are turned round, leaving those of the canvases in front where
        // they are: a panel and then its button become button, panel.
        std::reverse(out.begin() + first, out.end());
    }
}

bool UiEventSystem::IsPointerOverBlockingElement(Vec2 screenPoint) {
    std::vector<Ref<UiRect>>& hits = State().queryHits;
    RaycastAll(screenPoint, hits);
    // Unlike a press, this looks at all hits, so a blocker behind another element counts;
    // ancestors are not searched.
    for (const Ref<UiRect>& hit : hits)
        for (const auto& c : hit->GetSceneObject().Components())
            if (dynamic_cast<const UiBlocksInput*>(c.get())) return true;
    return false;
}

void UiEventSystem::Update() {
    PointerState& s = State();
    if (s.lastFrame == Time::FrameCount()) return;
    // Set before any handler runs, so that a nested call in the same frame returns at once.
    s.lastFrame = Time::FrameCount();
    FollowFirstTouch();
    // Comes after the touch, so the keys go to the field that has the focus once the press is
    // handled.
    if (UiInputField* field = UiInputField::Focused())
        field->TakeKeys(Input::InputString(), Input::GetKeyDown(Key::Backspace),
                        Input::GetKeyDown(Key::Return));
}

void UiEventSystem::Reset() {
    if (Scene* scene = Scene::Current()) UiWorld::Of(*scene).pointer.Reset();
}

} // namespace engine
