/*
 * Averages two positions: ends at x = 2 and x = 6 put the node at x = 4.
 */
#include "toolkit/Effects/PlaceBetween.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(PlaceBetween)

void PlaceBetween::Place() {
    if (!obj1.alive() || !obj2.alive()) return;
    Node().SetPosition((obj1->Node().Position() + obj2->Node().Position()) * 0.5f);
}

} // namespace Toolkit
