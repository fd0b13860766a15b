#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace Toolkit::UI {

// Keeps its UI element over a world node (labels, markers): once on its first frame, then every frame
// while keepAligned is set. Without a target it stays where it is.
class UIAlignToWorldTarget : public engine::Component {
    RF_OBJECT(UIAlignToWorldTarget)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("target", target);
        v("keepAligned", keepAligned);
        v("rectTransform", rectTransform);
    }

    void Start() override;
    void Update() override;

    engine::Ref<engine::SceneObject> target; // the node followed
    bool keepAligned = false;
    engine::Ref<engine::UiRect> rectTransform; // replaced on the first frame by its own object's

private:
    void Align();
};

} // namespace Toolkit::UI
