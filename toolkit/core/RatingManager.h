#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/core/RatingConf.h"
#include "toolkit/core/UniqueInstance.h"

namespace Toolkit {

// Opens the store page where the player rates the game, on the platform the game runs on.
class RatingManager final : public UniqueInstance<RatingManager> {
    RF_OBJECT(RatingManager)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("conf", conf);
    }
    template <class M>
    static void Methods(M& m) {
        m("OpenRatingPage", &RatingManager::OpenRatingPage);
    }

    // Opens the rating address of the first entry for the current platform. False, with an error
    // line, when no entry is there or its address is refused or cannot be opened.
    bool OpenRating();
    // OpenRating on the scene's manager; an error line when there is none.
    static void TryOpenRating();
    // OpenRating for a button's click, which has no use for the answer.
    void OpenRatingPage() { OpenRating(); }

    engine::Ref<RatingConf> conf;
};

} // namespace Toolkit
