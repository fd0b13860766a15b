#pragma once

namespace engine {

// Broadphase groups of the physics world's collision objects. Each kind meets only the kinds it can
// exchange a message with: collisions need a dynamic body on one side, trigger entries need a body on
// one side, so static colliders never meet kinematic bodies, static triggers or each other.
struct CollisionGroups {
    static constexpr int kNone = 0; // a body whose collision detection is off
    static constexpr int kStatic = 1 << 0;
    static constexpr int kDynamic = 1 << 1;
    static constexpr int kKinematic = 1 << 2;
    static constexpr int kStaticTrigger = 1 << 3;
    static constexpr int kBodyTrigger = 1 << 4;
    static constexpr int kAll = kStatic | kDynamic | kKinematic | kStaticTrigger | kBodyTrigger;

    static constexpr int MaskOf(int group) {
        switch (group) {
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kDynamic:
            return kAll;
        case kKinematic:
            return kDynamic | kStaticTrigger | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        case kBodyTrigger:
            return kAll;
        default:
            return kNone;
        }
    }
};

// Bullet multiplies the frictions of the two sides; the engine averages them. With one material
// everywhere (0.6), each side gets the square root so the product is the average.
inline constexpr float kSurfaceFriction = 0.7745967f;

// What the user pointer of a collision object points at, kept in its user index.
enum class CollisionOwner : int { None = 0, Collider = 1, Body = 2 };

} // namespace engine
