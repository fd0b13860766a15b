/*
 * Schedules coroutines that belong to a scene's components. StartRoutine takes over the coroutine
 * frame and steps it to its first wait, and ResumeRoutines later steps the entries that Due finds
 * ready. Suspend notes the frame, time and pass of each wait in the promise for Due to compare
 * with the scene's clock. A finished or stopped entry just loses its handle, and CompactRoutines
 * removes it once no Step is active, so indexes hold during a pass.
 */
#include "platform/scene/TimedRoutine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace engine {

void TimedRoutine::promise_type::Suspend(WaitKind kind, float seconds) noexcept {
    const Scene* scene = Scene::Current();
    const Clock clock = scene ? scene->GetClock() : Clock{};
    wait = kind;
    waitFrame = clock.frameCount;
    resumeAt = clock.time + seconds;
    suspendedAtEndOfFrame = scene && scene->inEndOfFrame_;
}

// ---- the scene's routine scheduler

RoutineHandle Scene::StartRoutine(Component& owner, TimedRoutine routine) {
    TimedRoutine::Handle handle = routine.Release();
    if (!handle) return {};
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back(Routine{handle, &owner, id, false, false});
    ++owner.routineCount_;
    Step(routines_.size() - 1); // runs synchronously up to its first wait
    return RoutineHandle{id};
}

void Scene::StopRoutine(Component& owner, RoutineHandle handle) {
    for (Routine& r : routines_)
        if (r.id == handle.id && r.owner == &owner) KillRoutine(r);
}

void Scene::StopAllRoutines(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (Routine& r : routines_)
        if (r.owner == &owner) KillRoutine(r);
}

// A routine stopped while it runs (it deactivated its own object, say) is only marked; its frame is
// freed once it has suspended again.
void Scene::KillRoutine(Routine& r) {
    if (!r.handle || r.stopped) return;
    r.stopped = true;
    // The stopped flag set above makes this run once per routine, at the stop rather than when the
    // frame is freed.
    if (r.owner) --r.owner->routineCount_;
    if (!r.running) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scene::Step(std::size_t index) {
    routines_[index].running = true;
    TimedRoutine::Handle handle = routines_[index].handle;
    ++routineIterations_;
    handle.resume();
    --routineIterations_;
    Routine& r = routines_[index]; // the vector may have grown during the step
    r.running = false;
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            // A stopped routine is logged without its owner, because the owner's destruction may
            // be what stopped it.
            Debug::LogException(e, r.stopped ? nullptr : r.owner);
        }
        if (!r.stopped) KillRoutine(r);
    } else if (handle.done() && !r.stopped) {
        KillRoutine(r);
    }
    // A stop during the step left the frame alone; it is suspended now, so it can be destroyed.
    if (r.stopped && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

bool Scene::Due(const Routine& r, bool endOfFrame) const {
    const TimedRoutine::promise_type& p = r.handle.promise();
    const std::int64_t frame = clock_.frameCount;
    switch (p.wait) {
    case WaitKind::EndOfFrame:
        // A wait begun in frame 10's update ends in frame 10's end-of-frame pass; one begun in
        // that pass waits for frame 11's.
        return endOfFrame && (p.waitFrame < frame || !p.suspendedAtEndOfFrame);
    case WaitKind::NextFrame:
        return !endOfFrame && p.waitFrame < frame;
    case WaitKind::Seconds:
        // The frame test makes WaitSeconds{0} wait for the next frame, though its resumeAt has
        // already been reached.
        return !endOfFrame && p.waitFrame < frame && clock_.time >= p.resumeAt;
    case WaitKind::None:
        return false;
    }
    return false;
}

void Scene::ResumeRoutines(bool endOfFrame) {
    // Set before any step, because Suspend copies it into the promise.
    inEndOfFrame_ = endOfFrame;
    // Routines started during this pass have already run up to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle || routines_[i].stopped || !Due(routines_[i], endOfFrame)) continue;
        Step(i);
    }
    inEndOfFrame_ = false;
    CompactRoutines();
}

void Scene::CompactRoutines() {
    if (routineIterations_ > 0) return;
    std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

} // namespace engine
