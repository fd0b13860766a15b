#pragma once

#include "game/ui/UICoins.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// What stays on screen across screens: the coins display. The UI root sets the display up itself.
class UIHud : public engine::Component {
    RF_OBJECT(UIHud)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("uiCoins", uiCoins);
    }

    void Setup(engine::Ref<AppController> app);

    engine::Ref<UICoins> uiCoins;
};
