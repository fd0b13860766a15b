#pragma once

#include <utility>

#include "platform/core/Callback.h"

namespace Toolkit::Ads {

// How a video ad request ended.
enum class AdResult {
    Finished = 0, // watched to the end
    Skipped = 1,  // the viewer skipped it
    Failed = 2,   // no ad could be shown
};

// Told the result of a video request exactly once; one without listeners reports to nobody.
using AdCallback = engine::Callback<AdResult>;

// A callback with one listener.
inline AdCallback MakeAdCallback(AdCallback::Function listener) {
    AdCallback callback;
    callback.Add(std::move(listener));
    return callback;
}

} // namespace Toolkit::Ads
