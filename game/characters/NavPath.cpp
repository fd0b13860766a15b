/*
 * Holds a corner list that is consumed from the front, with a status that can turn NotReady while
 * corners remain.
 */
#include "game/characters/NavPath.h"

#include "platform/core/Time.h"

float NavPath::Duration() const {
    return engine::Time::Now() - LastChangeTime;
}

void NavPath::Reset() {
    status = Status::NotReady;
}

// Assigning keeps the corners' storage, so a warm path allocates nothing.
void NavPath::SetPath(const std::vector<engine::Vec3>& corners, bool partial) {
    // An empty plan restarts Duration too.
    LastChangeTime = engine::Time::Now();
    if (corners.empty()) {
        status = Status::NotReady;
        return;
    }
    status = partial ? Status::Partial : Status::Ready;
    path.assign(corners.begin(), corners.end());
}

void NavPath::GoNext() {
    // A last corner is kept, so CurrentTarget still returns it after the path ends.
    if (path.size() < 2) {
        status = Status::NotReady;
        return;
    }
    path.erase(path.begin());
}

engine::Vec3 NavPath::CurrentTarget() const {
    return path.empty() ? engine::Vec3::Zero() : path.front();
}
