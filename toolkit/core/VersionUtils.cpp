#include "toolkit/core/VersionUtils.h"

#include <filesystem>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/services/Resources.h"

namespace Toolkit {
namespace {

// The application's resources are the content's definition assets.
const std::string& VersionAssetPath() {
    static const std::string path = "defs/" + VersionUtils::VersionDataPath;
    return path;
}

} // namespace

engine::Ref<VersionData> VersionUtils::GetVersionData(engine::AssetDatabase& resources) {
    // A missing record is no error; a broken one is, and the content loader reports it.
    if (!std::filesystem::exists(resources.Root() / (VersionAssetPath() + ".json"))) return {};
    return resources.Get<VersionData>(VersionAssetPath());
}

engine::Ref<VersionData> VersionUtils::GetVersionData() {
    engine::AssetDatabase* resources = engine::Resources::Current();
    return resources ? GetVersionData(*resources) : engine::Ref<VersionData>();
}

void VersionUtils::SaveVersionData(const VersionData&) {
    engine::Debug::LogError("SaveVersionData should be called only in editor (nothing done outside editor)");
}

} // namespace Toolkit
