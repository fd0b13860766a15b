/*
 * Positions the panel and puts a score on its counter; without a live counter it is still moved.
 */
#include "toolkit/UI/UIBestScorePanel.h"

#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIBestScorePanel)

void UIBestScorePanel::Setup(engine::Vec3 position, int score) {
    Node().SetPosition(position);
    if (!scoreCounter.alive()) return;
    scoreCounter->SetCurrentValue(score);
    // Current and target end up equal: a score of 120 sets both to 120.
    scoreCounter->targetValue = score;
}

} // namespace Toolkit::UI
