/*
 * Enabling restarts the count: Init(0) comes first, then the delivered total as target.
 */
#include "game/ui/UIDeliveredCount.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIDeliveredCount)

void UIDeliveredCount::OnEnable() {
    if (!counter.alive() || !stats.alive()) return;
    counter->Init(0);
    counter->SetTargetValue(stats->Delivered());
}
