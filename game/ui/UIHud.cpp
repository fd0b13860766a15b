/*
 * Hands the application controller on to the coins display, if any.
 */
#include "game/ui/UIHud.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIHud)

void UIHud::Setup(engine::Ref<AppController> app) {
    if (uiCoins.alive()) uiCoins->Setup(std::move(app));
}
