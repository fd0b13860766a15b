#include "toolkit/core/RatingManager.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/RuntimePlatform.h"
#include "platform/services/UrlOpener.h"

namespace Toolkit {

RF_OBJECT_IMPL(RatingManager)

// A few entries at most, looked at once per request: the first one of the platform wins.
bool RatingManager::OpenRating() {
    const engine::RuntimePlatform platform = engine::Platform::Current();
    if (const RatingConf* table = conf.TryGet())
        for (const RatingPlatformConf& entry : table->platformsConf)
            if (entry.platform == platform) return engine::UrlOpener::Open(entry.ratingUrl);
    engine::Debug::LogError("OpenRating called but no conf defined for current platform.");
    return false;
}

void RatingManager::TryOpenRating() {
    const engine::Ref<RatingManager> manager = Instance();
    if (!manager.alive()) {
        engine::Debug::LogError("TryOpenRating but there is not RatingManager instance in the scene.");
        return;
    }
    manager->OpenRating();
}

} // namespace Toolkit
