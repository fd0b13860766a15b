#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

// A data asset loaded from content/defs: read-only at run time. Its name is its asset path.
class DefinitionAsset : public Object {
public:
    template <class V>
    void Fields(V&) {}

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Once its fields and references are loaded, for an asset that reads a file of its own (a sound).
    virtual void OnLoaded(const std::filesystem::path& /*contentRoot*/) {}

private:
    std::string name_;
};

} // namespace engine
