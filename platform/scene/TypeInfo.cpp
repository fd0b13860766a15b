/*
 * Maps content names to type descriptions for the whole process. It stores pointers, so a
 * registered TypeInfo must stay alive, and registering a name again replaces the earlier entry.
 */
#include "platform/scene/TypeInfo.h"

#include <algorithm>

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Register(const TypeInfo& type) {
    types_[std::string(type.name)] = &type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string_view> TypeRegistry::Names() const {
    std::vector<std::string_view> names;
    for (const auto& [name, type] : types_)
        names.push_back(type->name);
    // The hash map's order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
