#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ItemFood;

// A burger a section lays out for the start of play, good or bad, lying free where the spot is. The
// burger is made on the level's first frame, once the section's walkable surface is baked (so it
// leaves no hole in it), and is registered with the level's items like a spawner's: runners pick it up,
// steal it and deliver it as any other. Spawners never make it again.
class FoodSpot : public engine::Component {
    RF_OBJECT(FoodSpot)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("template", template_);
    }

    void Start() override;

    engine::Ref<ItemFood> template_; // the food laid out here

    // The burger made here; none before the first frame or without a template.
    engine::Ref<ItemFood> Made() const { return made_; }

private:
    engine::Ref<ItemFood> made_;
};
