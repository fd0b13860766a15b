/*
 * Stores the controller before calling OnSetup, so that overrides can already read it.
 */
#include "game/ui/UIMenu.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(UIMenu)

void UIMenu::Setup(engine::Ref<AppController> controller) {
    appController = std::move(controller);
    OnSetup();
}
