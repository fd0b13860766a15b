/*
 * Copies vectors and quaternions between the engine's types and Bullet's component by component,
 * with w last on both sides and no change of axes, sign or scale.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine {

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

Quat FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace engine
