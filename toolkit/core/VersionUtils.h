#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "toolkit/core/VersionData.h"

namespace engine {
class AssetDatabase;
}

namespace Toolkit {

// Finds the build's version record among the application's resources (the definition assets).
class VersionUtils {
public:
    // The name the version record is stored under.
    static inline const std::string VersionDataPath = "Version";

    // The record, or none when the resources hold no version record.
    static engine::Ref<VersionData> GetVersionData(engine::AssetDatabase& resources);
    // The record of the application's resources (engine::Resources); none when no resources are
    // installed or they hold no version record.
    static engine::Ref<VersionData> GetVersionData();
    // The record is authored in content, never written by the game itself.
    static void SaveVersionData(const VersionData& version);
};

} // namespace Toolkit
