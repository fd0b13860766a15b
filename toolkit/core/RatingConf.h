#pragma once

#include <string>
#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/RuntimePlatform.h"

namespace Toolkit {

// Where one platform's store rates the game.
struct RatingPlatformConf {
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    std::string ratingUrl; // the store's address: https://, market://, itms-apps://...

    template <class V>
    void Fields(V& v) {
        v("platform", platform);
        v("ratingUrl", ratingUrl);
    }

    // Checked when content is loaded, for the platform the game runs on.
    bool Validate(std::string& problem) const;
};

// The rating pages of the platforms that have one.
class RatingConf : public engine::DefinitionAsset {
    RF_OBJECT(RatingConf)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("platformsConf", platformsConf);
    }

    std::vector<RatingPlatformConf> platformsConf; // the first entry of a platform is used
};

} // namespace Toolkit
