#include "game/flow/ScoreController.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(ScoreController)

void ScoreController::IncScore(std::int64_t inc, engine::Ref<engine::SceneObject> obj, ScoreType type) {
    score_ += inc;
    // Listeners get the low 32 bits; the score itself keeps the whole increase.
    onScore.Invoke(static_cast<int>(static_cast<std::uint32_t>(inc)), obj, type);
}
