#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// What a motion does to its node, always relative to the node's authored (rest) placement.
//   Bob     lifts along `axis` by 0..amplitude, `frequency` times a second (a run's bounce).
//   Lift    shifts along `axis` by amplitude (a pose; as a one-shot, a hop out and back).
//   Swing   turns about `axis` by ±amplitude degrees, `frequency` times a second (legs, arms).
//   Tilt    turns about `axis` by amplitude degrees (a lean or a pose; as a one-shot, out and back).
//   Spin    turns about `axis` `frequency` times a second; as a one-shot, whole turns that slow
//           down and end where they started.
//   Squash  stretches along a main `axis` by 1 + s and shrinks across it to keep the volume, with
//           s = amplitude × a wave of `frequency`; the node's position scales with it, so the parts
//           of a figure squashed alike squash together towards their parent's origin.
//   PopUp   one-shot: pops in from nothing with an overshoot of `amplitude`, holds, and shrinks
//           away at the end. The node is hidden while it does not play.
//   Enter   one-shot: starts shifted along `axis` by amplitude (out of the way), stays there for the
//           first `phase` share of `duration`, then eases in to rest, where it stays (a panel that
//           waits for a moment to pass, then slides in).
enum class MotionKind { Bob, Lift, Swing, Tilt, Spin, Squash, PopUp, Enter };

template <>
struct EnumNames<MotionKind> {
    static constexpr std::array<EnumEntry, 8> entries{{{"Bob", 0},
                                                       {"Lift", 1},
                                                       {"Swing", 2},
                                                       {"Tilt", 3},
                                                       {"Spin", 4},
                                                       {"Squash", 5},
                                                       {"PopUp", 6},
                                                       {"Enter", 7}}};
};

// One authored motion. What drives it follows from the driver's declaration of `parameter`:
// a float (or int) scales it by its value, a bool by 0 or 1, both eased by `smoothing`; a trigger
// plays it once for `duration` seconds each time it fires. With `state` instead, it plays once each
// time that state starts. With neither, it runs all the time.
struct MotionTrack {
    std::string parameter;
    std::string state;
    Ref<SceneObject> node;
    MotionKind kind = MotionKind::Bob;
    Vec3 axis{0, 1, 0};
    float amplitude = 0;
    float frequency = 0; // cycles per second
    float phase = 0;     // in cycles, 0..1
    float duration = 0.4f;
    float smoothing = 0.1f; // seconds to close about two thirds of a change of the value

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("state", state);
        v("node", node);
        v("kind", kind);
        v("axis", axis);
        v("amplitude", amplitude);
        v("frequency", frequency);
        v("phase", phase);
        v("duration", duration);
        v("smoothing", smoothing);
    }

    bool Validate(std::string& problem) const;
};

// Motion made from an AnimationDriver's parameters: each frame, after the game has set them, it
// turns its tracks into local placements of the visual nodes they name. Nodes are resolved once at
// Start, a frame allocates nothing, and a node whose motions are all at rest is left untouched.
// Only the channels (position, rotation, scale) that a node's motions use are written, so other
// components may drive the rest. Disabling puts every node back at rest.
class ProceduralMotion : public Component {
    RF_OBJECT(ProceduralMotion)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("driver", driver);
        v("motions", motions);
    }

    // The parameters read; when unset, the nearest driver on this object or above it.
    Ref<AnimationDriver> driver;
    std::vector<MotionTrack> motions;

    // How many tracks found their node and their parameter at Start.
    std::size_t ResolvedCount() const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum class Source { Always, Float, Int, Bool, Trigger, State };

    struct NodeState {
        Ref<SceneObject> object;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale;
        bool writesPosition = false, writesRotation = false, writesScale = false;
        bool hiddenAtRest = false;
        bool settled = false; // written at rest since it last moved
        // This frame's sums of the node's motions.
        Vec3 offset;
        Quat turn;
        Vec3 stretch{1, 1, 1}; // scales the position and the scale
        float size = 1;        // scales the scale only
        bool moving = false;
    };

    struct TrackState {
        std::size_t node = 0;
        Source source = Source::Always;
        int hash = 0;
        bool resolved = false;
        Vec3 axis{0, 1, 0};
        float weight = 0;
        float cycle = 0; // wave position in cycles, 0..1
        float angle = 0; // a running spin's turn so far, degrees
        bool playing = false;
        float elapsed = 0;
    };

    void Resolve();
    std::size_t NodeIndexOf(SceneObject& object);
    bool ResolveSource(const MotionTrack& m, TrackState& t) const;
    float Target(const TrackState& t) const;
    void Advance(const MotionTrack& m, TrackState& t, float dt);
    void AdvanceOneShot(const MotionTrack& m, TrackState& t, float dt);
    void StartOneShot(const MotionTrack& m, TrackState& t) const;
    bool Published(const TrackState& t) const;
    void Apply(const MotionTrack& m, const TrackState& t);
    void Write(NodeState& n) const;
    void ToRest();

    bool Idle() const;

    Ref<AnimationDriver> source_;
    bool sourceLive_ = false; // taken once per update
    std::vector<NodeState> nodes_;
    std::vector<TrackState> tracks_;
    bool oneShotsOnly_ = false; // every resolved track plays once on a trigger or a state
    // After the latest update: only one-shots, none playing, every node written at rest.
    bool resting_ = false;
};

} // namespace engine
