#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

class btCollisionObject;
class btDispatcher;

namespace engine {

class Collider;
class ColliderState;
class SceneObject;

// Turns the touching pairs a step leaves in Bullet's contact manifolds into entry messages. The
// pairs touching after each step are kept, sorted by the colliders' ids; a pair missing from the
// previous step's list has just begun. Entries are gathered first and delivered afterwards, from
// refs, so that receivers may destroy or deactivate anything they like.
class ContactReport {
public:
    // Reads the pairs touching after the step; remembers the new ones as entries.
    void Collect(btDispatcher& dispatcher);
    // Sends the entries gathered by the last Collect, then forgets them.
    void Deliver();

private:
    struct Touch {
        std::uint64_t key; // both colliders' instance ids, lower first
        int manifold;
        int point;
    };
    struct Entry {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        Vec3 point;
        Vec3 normalTowardsA;
        Vec3 velocityA;
        Vec3 velocityB;
    };

    void AddEntry(btDispatcher& dispatcher, const Touch& touch);
    static void SendTrigger(Collider& side, Collider& other);
    static void SendCollision(Collider& side, Collider& other, const Entry& entry, bool sideIsA);

    std::vector<Touch> touching_;
    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> current_;
    std::vector<Entry> entries_;
};

} // namespace engine
