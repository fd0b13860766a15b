#include "toolkit/core/RatingConf.h"

#include "platform/scene/TypeInfoImpl.h"
#include "platform/services/UrlOpener.h"

namespace Toolkit {

RF_OBJECT_IMPL(RatingConf)

bool RatingPlatformConf::Validate(std::string& problem) const {
    if (engine::UrlOpener::IsWebAddress(ratingUrl)) return true;
    problem = "the rating address \"" + ratingUrl + "\" is not an http or https address";
    return false;
}

} // namespace Toolkit
