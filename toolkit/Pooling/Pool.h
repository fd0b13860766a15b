#pragma once

#include "platform/scene/Ref.h"
#include "toolkit/Pooling/PooledObject.h"

#include <deque>
#include <unordered_set>

namespace Toolkit::Pooling {

// The instances of one template, owned by PoolsManager. A live pooled instance is in exactly one of
// freeObjects and usedObjets; its Used() flag is false exactly while it is in freeObjects.
//
// An instance destroyed directly (instead of released) leaves a dead entry behind. Dead entries are
// never handed out: taking from freeObjects discards the dead ones at the front, each new clone
// first drops the dead entries of usedObjets, and Clear skips them. totalObjectsCount is not
// lowered, so clone names never repeat until the next Clear.
struct Pool {
    int id = -1;                         // key in PoolsManager::pools: the template's identity number
    engine::Ref<PooledObject> template_; // the template the pool clones
    std::deque<engine::Ref<PooledObject>> freeObjects;        // parked; the front one is handed out first
    std::unordered_set<engine::Ref<PooledObject>> usedObjets; // handed out, not yet released
    int totalObjectsCount = 0; // created since the last clear; also the number of the next clone's name
};

} // namespace Toolkit::Pooling
