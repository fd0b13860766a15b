#pragma once

#include "platform/scene/Ref.h"
#include "toolkit/Pooling/PooledObject.h"

namespace Toolkit::Pooling {

// One line of PoolsManager's preload list: a pooled template and how many instances of it to
// create and park when the manager starts.
struct PreloadTemplate {
    engine::Ref<PooledObject> template_; // the PooledObject on the template's root
    int preloadCount = 0;                // instances created at start; 0 or less creates none

    template <class V>
    void Fields(V& v) {
        v("template", template_);
        v("preloadCount", preloadCount);
    }
};

} // namespace Toolkit::Pooling
