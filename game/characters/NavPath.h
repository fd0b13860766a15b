#pragma once

#include <vector>

#include "platform/core/Vec3.h"

// The corners an AI runner is following, the next one first, and whether they may be followed.
class NavPath {
public:
    // Values as stored: NotReady = 0, Partial = 1, Ready = 2.
    enum class Status { NotReady = 0, Partial = 1, Ready = 2 };

    // Seconds of the frame clock since SetPath last ran.
    float Duration() const;
    // Marks the corners unusable, so that the AI plans again; keeps them and their age.
    void Reset();
    // An empty list leaves the previous corners in place but not ready.
    void SetPath(const std::vector<engine::Vec3>& corners, bool partial);
    // Drops the reached corner; reaching the last one ends the path.
    void GoNext();
    // The next corner, or the origin when there is none.
    engine::Vec3 CurrentTarget() const;

    Status status = Status::NotReady;
    std::vector<engine::Vec3> path;
    float LastChangeTime = 0; // s of the frame clock
};
