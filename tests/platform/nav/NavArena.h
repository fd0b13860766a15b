#pragma once

#include <string>

#include "platform/core/Vec3.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace test {

// A box collider of `size` on a new object centred at `centre`, under parent (nullptr: a root).
engine::Ref<engine::BoxCollider> AddBox(TestWorld& world, const std::string& name, engine::Vec3 centre,
                                        engine::Vec3 size, engine::SceneNode* parent = nullptr);

// A root carrying a surface that bakes from its own children, with a floor whose top is at y = 0.
struct NavArena {
    engine::SceneObject* root = nullptr;
    engine::Ref<engine::NavSurface> surface;
};

NavArena MakeArena(TestWorld& world, const std::string& name, engine::Vec3 floorCentre = {},
                   engine::Vec3 floorSize = {20, 1, 20});

// True when the segment a-b crosses the plane x = wallX within |z| < halfLength.
bool CrossesWall(engine::Vec3 a, engine::Vec3 b, float wallX, float halfLength);

} // namespace test
