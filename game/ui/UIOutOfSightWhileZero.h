#pragma once

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"
#include "toolkit/UI/UIIncrementableCounter.h"

// Keeps its element laid out off-screen while a counter shows 0 and is not counting up: a counter of
// nothing says nothing. The element stays in the scene and set up; it slides back to its authored place
// as soon as the counter's target rises.
class UIOutOfSightWhileZero : public engine::Component {
    RF_OBJECT(UIOutOfSightWhileZero)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("counter", counter);
        v("hiddenOffset", hiddenOffset);
    }

    void Awake() override;
    void LateUpdate() override;

    bool Hidden() const;

    engine::Ref<Toolkit::UI::UIIncrementableCounter> counter;
    engine::Vec2 hiddenOffset{0, 400}; // canvas units added to the authored place while hidden

private:
    engine::Ref<engine::UiRect> rect_;
    engine::Vec2 shownAt_;
};
