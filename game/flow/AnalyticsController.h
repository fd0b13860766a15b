#pragma once

#include <cstdint>
#include <string>

#include "game/flow/AppController.h"
#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "toolkit/core/VersionData.h"

namespace engine {
enum class ProgressionStatus;
}

// Reports the player's progress to the analytics SDK: a "game" and a "level_" event when a level
// starts, is won or is lost. It only listens to the core controller; nothing calls it.
class AnalyticsController : public engine::Component {
    RF_OBJECT(AnalyticsController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("app", app);
        v("versionData", versionData);
    }

    engine::Ref<AppController> app;
    // The build's version record ("@defs/Version"); its name is sent as the build version.
    engine::Ref<Toolkit::VersionData> versionData;

    // The number of the level warmed up last, as the player sees it: "1" for level index 0.
    std::string GetLevelTrackingIndex() const;

    void Start() override;

private:
    CoreController& Core() const { return *app->coreGame; }
    void Listen();
    void OnGameStarted();
    void OnGameWon();
    void OnGameOver();
    void SendEnd(engine::ProgressionStatus status);
};
