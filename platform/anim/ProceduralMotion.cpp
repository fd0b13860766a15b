#include "platform/anim/ProceduralMotion.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

RF_OBJECT_IMPL(ProceduralMotion)

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;
// Closer than this to its target, an eased weight lands on it, so that a node can come to rest.
constexpr float kSettle = 1e-4f;
// The pop-up's phases as fractions of its duration: in, settle, hold, out.
constexpr float kPopPeak = 0.2f;
constexpr float kPopSettled = 0.4f;
constexpr float kPopHoldEnd = 0.8f;

float Wrap01(float cycles) {
    return cycles - std::floor(cycles);
}

float EaseOut(float x) {
    return 1.0f - (1.0f - x) * (1.0f - x);
}

float Eased(float weight, float target, float smoothing, float dt) {
    if (smoothing <= 0) return target;
    const float next = weight + (target - weight) * (1.0f - std::exp(-dt / smoothing));
    return std::fabs(target - next) < kSettle ? target : next;
}

// The pop-up's size over its progress p in [0, 1): out of nothing past 1 + overshoot, back to 1,
// held, then gone.
float PopSize(float p, float overshoot) {
    const float peak = 1.0f + overshoot;
    if (p < kPopPeak) return peak * EaseOut(p / kPopPeak);
    if (p < kPopSettled) return Mathf::Lerp(peak, 1.0f, EaseOut((p - kPopPeak) / (kPopSettled - kPopPeak)));
    if (p < kPopHoldEnd) return 1.0f;
    const float x = (p - kPopHoldEnd) / (1.0f - kPopHoldEnd);
    return 1.0f - x * x;
}

// Whole turns, so that the one-shot ends where it started, slowing down towards the end.
float SpinAngle(const MotionTrack& m, float p) {
    const float turns = std::max(1.0f, std::round(m.frequency * m.duration));
    return 360.0f * turns * EaseOut(p);
}

// Stretch by 1 + s along the axis, shrink across it so that the volume stays.
Vec3 SquashFactors(Vec3 axis, float s) {
    const float along = 1.0f + std::max(s, -0.9f);
    const float across = 1.0f / std::sqrt(along);
    auto mix = [&](float a) { return across + (along - across) * std::fabs(a); };
    return {mix(axis.x), mix(axis.y), mix(axis.z)};
}

bool IsOneShotKindOnly(MotionKind kind) {
    return kind == MotionKind::PopUp || kind == MotionKind::Enter;
}

bool WritesPosition(MotionKind kind) {
    return kind == MotionKind::Bob || kind == MotionKind::Lift || kind == MotionKind::Squash ||
           kind == MotionKind::Enter;
}

// How much of its shift an entering node still has at progress p: all of it while it waits, then an
// ease-out to none.
float EnterShare(float p, float hold) {
    if (p <= hold) return 1.0f;
    const float u = hold < 1.0f ? std::min((p - hold) / (1.0f - hold), 1.0f) : 1.0f;
    const float left = 1.0f - u;
    return left * left * left;
}

bool WritesRotation(MotionKind kind) {
    return kind == MotionKind::Swing || kind == MotionKind::Tilt || kind == MotionKind::Spin;
}

bool WritesScale(MotionKind kind) {
    return kind == MotionKind::Squash || kind == MotionKind::PopUp;
}

} // namespace

bool MotionTrack::Validate(std::string& problem) const {
    if (!parameter.empty() && !state.empty()) {
        problem = "a motion is driven by a parameter or by a state, not both";
        return false;
    }
    if (duration <= 0) {
        problem = "a motion's duration must be above 0";
        return false;
    }
    if (IsOneShotKindOnly(kind) && parameter.empty() && state.empty()) {
        problem = kind == MotionKind::Enter ? "an Enter motion plays on a trigger or a state"
                                            : "a PopUp motion plays on a trigger or a state";
        return false;
    }
    return true;
}

std::size_t ProceduralMotion::ResolvedCount() const {
    return static_cast<std::size_t>(
        std::count_if(tracks_.begin(), tracks_.end(), [](const TrackState& t) { return t.resolved; }));
}

void ProceduralMotion::Start() {
    Resolve();
}

// A figure at rest whose motions only play once (a burger waiting to squash) is left as it is until its
// driver publishes a firing or a start: an update would change nothing.
void ProceduralMotion::LateUpdate() {
    const float dt = Time::Delta();
    sourceLive_ = source_.alive();
    if (resting_ && !(sourceLive_ && (!source_->ConsumedTriggersThisFrame().empty() ||
                                      !source_->StartedStatesThisFrame().empty())))
        return;
    for (NodeState& n : nodes_) {
        n.offset = Vec3::Zero();
        n.turn = Quat::Identity();
        n.stretch = Vec3::One();
        n.size = 1;
        n.moving = false;
    }
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (!tracks_[i].resolved) continue;
        Advance(motions[i], tracks_[i], dt);
        Apply(motions[i], tracks_[i]);
    }
    for (NodeState& n : nodes_) {
        if (!n.moving && n.settled) continue;
        Write(n);
        n.settled = !n.moving;
    }
    resting_ = Idle();
}

bool ProceduralMotion::Idle() const {
    if (!oneShotsOnly_) return false;
    for (const TrackState& t : tracks_)
        if (t.playing) return false;
    for (const NodeState& n : nodes_)
        if (!n.settled) return false;
    return true;
}

void ProceduralMotion::OnDisable() {
    ToRest();
}

void ProceduralMotion::Resolve() {
    source_ = driver.alive() ? driver : GetComponentInParent<AnimationDriver>();
    nodes_.clear();
    nodes_.reserve(motions.size());
    tracks_.assign(motions.size(), TrackState{});
    for (std::size_t i = 0; i < motions.size(); ++i) {
        const MotionTrack& m = motions[i];
        TrackState& t = tracks_[i];
        if (!m.node.alive()) {
            Debug::LogError("Motion " + std::to_string(i) + " has no node.", this);
            continue;
        }
        if (!ResolveSource(m, t)) continue;
        t.node = NodeIndexOf(*m.node);
        NodeState& n = nodes_[t.node];
        n.writesPosition |= WritesPosition(m.kind);
        n.writesRotation |= WritesRotation(m.kind);
        n.writesScale |= WritesScale(m.kind);
        n.hiddenAtRest |= m.kind == MotionKind::PopUp;
        t.axis = m.axis.SqrMagnitude() > 0 ? m.axis.Normalized() : Vec3::Up();
        t.resolved = true;
    }
    // Pop-ups start hidden: written at the first update.
    for (NodeState& n : nodes_)
        n.settled = !n.hiddenAtRest;
    oneShotsOnly_ = std::all_of(tracks_.begin(), tracks_.end(), [](const TrackState& t) {
        return !t.resolved || t.source == Source::Trigger || t.source == Source::State;
    });
    resting_ = false;
}

std::size_t ProceduralMotion::NodeIndexOf(SceneObject& object) {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object.Unchecked() == &object) return i;
    NodeState n;
    n.object = Ref<SceneObject>(&object);
    const SceneNode& node = object.Node();
    n.restPosition = node.LocalPosition();
    n.restRotation = node.LocalRotation();
    n.restScale = node.LocalScale();
    nodes_.push_back(n);
    return nodes_.size() - 1;
}

bool ProceduralMotion::ResolveSource(const MotionTrack& m, TrackState& t) const {
    if (!m.state.empty()) {
        t.source = Source::State;
        t.hash = AnimationDriver::StringToHash(m.state);
    } else if (!m.parameter.empty()) {
        const AnimParameter* declared = nullptr;
        if (source_.alive())
            for (const AnimParameter& p : source_->parameters)
                if (p.name == m.parameter) {
                    declared = &p;
                    break;
                }
        if (!declared) {
            Debug::LogWarning("Motion parameter '" + m.parameter + "' is not declared by its driver.", this);
            return false;
        }
        t.hash = AnimationDriver::StringToHash(m.parameter);
        switch (declared->type) {
        case AnimParameterType::Float:
            t.source = Source::Float;
            break;
        case AnimParameterType::Int:
            t.source = Source::Int;
            break;
        case AnimParameterType::Bool:
            t.source = Source::Bool;
            break;
        case AnimParameterType::Trigger:
            t.source = Source::Trigger;
            break;
        }
    }
    const bool oneShot = t.source == Source::Trigger || t.source == Source::State;
    if (IsOneShotKindOnly(m.kind) && !oneShot) {
        Debug::LogWarning("Motion parameter '" + m.parameter + "' cannot play a pop-up: it is not a trigger.",
                          this);
        return false;
    }
    if (oneShot && !source_.alive()) {
        Debug::LogWarning("Motion state '" + m.state + "' has no driver.", this);
        return false;
    }
    return true;
}

float ProceduralMotion::Target(const TrackState& t) const {
    if (t.source == Source::Always) return 1;
    if (!sourceLive_) return 0;
    switch (t.source) {
    case Source::Float:
        return source_->GetFloat(t.hash);
    case Source::Int:
        return static_cast<float>(source_->GetInteger(t.hash));
    case Source::Bool:
        return source_->GetBool(t.hash) ? 1.0f : 0.0f;
    default:
        return 0;
    }
}

void ProceduralMotion::Advance(const MotionTrack& m, TrackState& t, float dt) {
    if (t.source == Source::Trigger || t.source == Source::State) {
        AdvanceOneShot(m, t, dt);
        return;
    }
    t.weight = Eased(t.weight, Target(t), m.smoothing, dt);
    t.cycle = Wrap01(t.cycle + m.frequency * dt);
    if (m.kind == MotionKind::Spin)
        t.angle = std::fmod(t.angle + 360.0f * m.frequency * t.weight * dt, 360.0f);
}

// A firing or a start published by the driver's latest update starts the motion over, in the frame
// it is seen. Each update replaces what it publishes, so whichever of the two components runs first
// in a frame, every firing is seen exactly once; and an idle track costs no parameter look-up.
void ProceduralMotion::AdvanceOneShot(const MotionTrack& m, TrackState& t, float dt) {
    if (t.playing) t.elapsed += dt;
    if (sourceLive_ && Published(t)) StartOneShot(m, t);
    if (t.playing && t.elapsed >= m.duration) t.playing = false;
}

// A pop-up shown again jumps back to its peak rather than to nothing, so a quick count punches.
void ProceduralMotion::StartOneShot(const MotionTrack& m, TrackState& t) const {
    const bool shown = t.playing && t.elapsed >= kPopPeak * m.duration;
    t.elapsed = m.kind == MotionKind::PopUp && shown ? kPopPeak * m.duration : 0.0f;
    t.playing = true;
}

bool ProceduralMotion::Published(const TrackState& t) const {
    const std::vector<int>& published = t.source == Source::Trigger ? source_->ConsumedTriggersThisFrame()
                                                                    : source_->StartedStatesThisFrame();
    return std::find(published.begin(), published.end(), t.hash) != published.end();
}

void ProceduralMotion::Apply(const MotionTrack& m, const TrackState& t) {
    NodeState& n = nodes_[t.node];
    const bool oneShot = t.source == Source::Trigger || t.source == Source::State;
    if (oneShot && !t.playing) {
        if (m.kind == MotionKind::PopUp) n.size = 0;
        return;
    }
    if (!oneShot && t.weight == 0 && t.angle == 0) return;
    const float p = oneShot ? t.elapsed / m.duration : 0.0f;
    // A one-shot pose goes out and back; a one-shot wave starts full and dies away.
    const float pose = oneShot ? std::sin(Mathf::PI * p) : t.weight;
    const float fading = oneShot ? (1.0f - p) * (1.0f - p) : t.weight;
    const float cycles = (oneShot ? m.frequency * t.elapsed : t.cycle) + m.phase;
    const float wave = std::sin(kTwoPi * cycles);
    switch (m.kind) {
    case MotionKind::Bob:
        n.offset += t.axis * (m.amplitude * fading * (0.5f - 0.5f * std::cos(kTwoPi * cycles)));
        break;
    case MotionKind::Lift:
        n.offset += t.axis * (m.amplitude * pose);
        break;
    case MotionKind::Swing:
        n.turn = n.turn * Quat::AngleAxis(m.amplitude * fading * wave, t.axis);
        break;
    case MotionKind::Tilt:
        n.turn = n.turn * Quat::AngleAxis(m.amplitude * pose, t.axis);
        break;
    case MotionKind::Spin:
        n.turn = n.turn * Quat::AngleAxis(oneShot ? SpinAngle(m, p) : t.angle, t.axis);
        break;
    case MotionKind::Squash:
        n.stretch = Vec3::Scale(n.stretch, SquashFactors(t.axis, m.amplitude * fading * wave));
        break;
    case MotionKind::PopUp:
        n.size *= PopSize(p, m.amplitude);
        break;
    case MotionKind::Enter:
        n.offset += t.axis * (m.amplitude * EnterShare(p, Mathf::Clamp01(m.phase)));
        break;
    }
    n.moving = true;
}

void ProceduralMotion::Write(NodeState& n) const {
    if (!n.object.alive()) return;
    SceneNode& node = n.object->Node();
    if (n.writesPosition) node.SetLocalPosition(Vec3::Scale(n.restPosition, n.stretch) + n.offset);
    if (n.writesRotation) node.SetLocalRotation(n.restRotation * n.turn);
    if (n.writesScale) node.SetLocalScale(Vec3::Scale(n.restScale, n.stretch) * n.size);
}

// Back to the authored placement, pop-ups shown as authored; the next update hides them again.
void ProceduralMotion::ToRest() {
    for (NodeState& n : nodes_) {
        n.offset = Vec3::Zero();
        n.turn = Quat::Identity();
        n.stretch = Vec3::One();
        n.size = 1;
        Write(n);
        n.settled = !n.hiddenAtRest;
    }
    for (TrackState& t : tracks_) {
        t.weight = 0;
        t.angle = 0;
        t.playing = false;
    }
    resting_ = false;
}

} // namespace engine
