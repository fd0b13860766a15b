/*
 * Averages the frame rate over real time, so a slowed or stopped game clock does not distort the
 * figure written to targetText.
 */
#include "toolkit/core/FpsCounter.h"

#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(FpsCounter)

void FpsCounter::Start() {
    frameCount = 0;
    accum = 0;
    if (!startVisible) GetSceneObject().SetActive(false);
}

// The text is rebuilt once per interval, not every frame.
void FpsCounter::Update() {
    ++frameCount;
    accum += engine::Time::UnscaledDelta();
    if (accum <= refreshRate) return;
    // The strict test above leaves accum positive even with a refreshRate of 0; 61 frames in 1.01
    // s give 60.4, shown as 60.
    const float fps = static_cast<float>(frameCount) / accum;
    lastFpsValueStr = engine::Format("{0:0}", fps);
    frameCount = 0;
    accum = 0;
    if (targetText.alive()) targetText->SetText(lastFpsValueStr);
}

void FpsCounter::ToggleVisibility() {
    engine::SceneObject& self = GetSceneObject();
    self.SetActive(!self.activeSelf());
}

} // namespace Toolkit
