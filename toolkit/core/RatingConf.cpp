#include "toolkit/core/RatingConf.h"

#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/UrlOpener.h"

namespace Toolkit {

RF_OBJECT_IMPL(RatingConf)

// Only the entry of the platform the game runs on is ever opened, so only it is checked: a store
// address another platform opens in its own way loads everywhere.
bool RatingPlatformConf::Validate(std::string& problem) const {
    if (platform != engine::Platform::Current() || engine::UrlOpener::IsOpenableAddress(ratingUrl))
        return true;
    problem = "the rating address \"" + ratingUrl + "\" is not an address the system may open";
    return false;
}

} // namespace Toolkit
