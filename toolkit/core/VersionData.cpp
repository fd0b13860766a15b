/*
 * Builds the version strings and a single comparable number from the record's fields.
 */
#include "toolkit/core/VersionData.h"

#include "platform/core/Format.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(VersionData)

int VersionData::GetVersionCode() const {
    // Minor and build each take three decimal digits, so 1.2.3 gives 1002003; codes sort like
    // versions only while both stay within 0 to 999.
    return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild;
}

std::string VersionData::GetVersionLongName() const {
    return engine::Format("{0}.{1}.{2}", VersionMajor, VersionMinor, VersionBuild);
}

std::string VersionData::GetVersionName() const {
    return engine::Format("{0}.{1}", VersionMajor, VersionMinor);
}

std::string VersionData::GetSourceVersion() const {
    return engine::Format("{0}-{1}", Branch, CommitId);
}

std::string VersionData::GetFullDebugVersion() const {
    return engine::Format("{0}.{1}.{2}-{3}-{4}-{5}", VersionMajor, VersionMinor, VersionBuild,
                          CloudBuildNumber, Branch, CommitId);
}

} // namespace Toolkit
