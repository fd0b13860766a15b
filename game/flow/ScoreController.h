#pragma once

#include <cstdint>

#include "game/flow/CoreBehaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

enum class ScoreType { DEFAULT_SCORE = 0 };

template <>
struct engine::EnumNames<ScoreType> {
    static constexpr std::array<EnumEntry, 1> entries{{{"DEFAULT_SCORE", 0}}};
};

// The increase (its low 32 bits), the node where it happened, and its kind.
using ScoreEvent = engine::Signal<int, engine::Ref<engine::SceneObject>, ScoreType>;

// The score of the level being played; zeroed at every warm-up.
class ScoreController : public CoreBehaviour {
    RF_OBJECT(ScoreController)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("onScore", onScore);
    }

    ScoreEvent onScore;

    std::int64_t Score() const { return score_; }
    void Setup() { score_ = 0; }
    void Reset() { score_ = 0; }
    void IncScore(std::int64_t inc, engine::Ref<engine::SceneObject> obj, ScoreType type);

private:
    std::int64_t score_ = 0;
};
