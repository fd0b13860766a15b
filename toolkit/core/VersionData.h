#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit {

// The build's version record, authored as content and read by the menus, the debug panel and the
// analytics hooks.
class VersionData : public engine::DefinitionAsset {
    RF_OBJECT(VersionData)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("VersionMajor", VersionMajor);
        v("VersionMinor", VersionMinor);
        v("VersionBuild", VersionBuild);
        v("CloudBuildNumber", CloudBuildNumber);
        v("Branch", Branch);
        v("CommitId", CommitId);
    }

    std::int32_t VersionMajor = 0;
    std::int32_t VersionMinor = 1;
    std::int32_t VersionBuild = 1; // within the minor version
    std::int32_t CloudBuildNumber = 0;
    std::string Branch = "local";
    std::string CommitId = "unknown";

    int GetVersionCode() const;
    std::string GetVersionLongName() const;
    std::string GetVersionName() const;
    std::string GetSourceVersion() const;
    std::string GetFullDebugVersion() const;
};

} // namespace Toolkit
