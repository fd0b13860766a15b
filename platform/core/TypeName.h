#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The namespace-qualified C++ name of a type, e.g. "Toolkit::Pooling::PoolsManager".
std::string QualifiedTypeName(const std::type_info& type);

template <class T>
std::string QualifiedTypeName() {
    return QualifiedTypeName(typeid(T));
}

} // namespace engine
