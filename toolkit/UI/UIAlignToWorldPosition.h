#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace Toolkit::UI {

// Keeps its UI element over a fixed world point: once on its first frame, then every frame while
// keepAligned is set.
class UIAlignToWorldPosition : public engine::Component {
    RF_OBJECT(UIAlignToWorldPosition)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("targetPosition", targetPosition);
        v("keepAligned", keepAligned);
        v("rectTransform", rectTransform);
    }

    void Start() override;
    void Update() override;
    void AlignNow();

    engine::Vec3 targetPosition;
    bool keepAligned = false;
    engine::Ref<engine::UiRect> rectTransform; // replaced on the first frame by its own object's
};

} // namespace Toolkit::UI
