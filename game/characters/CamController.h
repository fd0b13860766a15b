#pragma once

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Player;

// The game camera's rig: it follows a node from the authored direction and backs the camera away as
// the player's stack grows, both with critically damped smoothing. The camera is a child of the rig;
// its authored local offset fixes the viewing direction for good. Neither is ever rotated here.
class CamController : public engine::Component {
    RF_OBJECT(CamController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("cam", cam, engine::FieldUse::ReadAtStart); // its offset is taken as it wakes
        v("smoothTime", smoothTime);
        v("camDistMin", camDistMin);
        v("camDistMax", camDistMax);
        v("camDistStep", camDistStep);
        v("camPoleSizeAddDist", camPoleSizeAddDist);
        v("anim", anim);
    }

    // Follows the player's runner at the stack's distance, snapping the rig onto it. At each warm-up.
    void Setup(engine::Ref<Player> followPlayer);
    // Follows another node at a fixed distance, eased from where the rig is, until the next Setup.
    void SetFollowTarget(engine::Ref<engine::SceneObject> follow, float distance);
    // One smoothing step of the camera's distance from the rig.
    void UpdateDist(float dist);

    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::Camera> cam;
    float smoothTime = 0.2f; // s, of both the follow and the zoom
    float camDistMin = 0;    // world units with an empty stack; taken from the camera's offset on creation
    float camDistMax = 0;    // world units
    float camDistStep = 0;   // read when the count grows; the distance comes out the same
    float camPoleSizeAddDist = 0;              // world units per landed item
    engine::Ref<engine::AnimationDriver> anim; // not driven here

    engine::Ref<engine::SceneObject> followTarget;
    engine::Ref<Player> player;
    engine::Vec3 posVelocity;  // state of the follow smoothing
    float currentPfCount = 0;  // the item count the distance was last computed from
    engine::Vec3 initCamDir;   // unit direction from the rig to the camera, in the rig's frame
    engine::Vec3 zoomVelocity; // state of the distance smoothing
    bool isDistOverriden = false;
    float overrideDist = 0; // world units, while isDistOverriden

private:
    float StackDist();
};
