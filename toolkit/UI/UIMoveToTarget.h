#pragma once

#include "platform/core/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "platform/scene/TimedRoutine.h"
#include "platform/ui/UiRect.h"
#include "toolkit/Pooling/PooledObjectListener.h"

namespace Toolkit::UI {

// Flies its UI element from where it is to the local position of a target node: after initialDelay
// (game time), over animDuration, each axis covering the share of the distance its curve gives by
// normalised time. Reports the arrival and can release its object to the pools.
//
// A flight starts each time the object becomes active, one more on the first frame when autoStart is
// set, and one per StartMove. Flights are independent; each writes the position on every frame it
// runs, in the order they were started. Deactivating the object (releasing it) stops them all.
class UIMoveToTarget : public engine::Component, public Pooling::PooledObjectListener {
    RF_OBJECT(UIMoveToTarget)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("rectTransform", rectTransform);
        v("target", target);
        v("initialDelay", initialDelay);
        v("animDuration", animDuration);
        v("xCurve", xCurve);
        v("yCurve", yCurve);
        v("autoStart", autoStart);
        v("destroyOnEnd", destroyOnEnd);
        v("onMoveDone", onMoveDone);
    }

    void OnEnable() override;
    void Start() override;

    void StartMove();
    // One flight; read rectTransform only after its first wait.
    engine::TimedRoutine MoveAnim();
    void OnRelease() override {}
    void OnReset() override {}

    engine::Ref<engine::UiRect> rectTransform; // the element moved: its own object's, from the first frame
    engine::Ref<engine::SceneObject> target;   // destination: its node's local position
    float initialDelay = 0;                    // s of game time before the flight
    float animDuration = 0;                    // s
    engine::AnimationCurve xCurve;             // share of the x distance by normalised time
    engine::AnimationCurve yCurve;             // share of the y distance by normalised time
    bool autoStart = true;
    bool destroyOnEnd = false; // release the object when a flight ends
    engine::Signal<> onMoveDone;
};

} // namespace Toolkit::UI
