/*
 * Words the error for a dead ref, naming the ref's declared type, not the object's.
 */
#include "platform/scene/Ref.h"

#include "platform/core/TypeName.h"

namespace engine {

DeadReferenceError::DeadReferenceError(const std::type_info& type)
    : std::logic_error("use of a dead reference to " + QualifiedTypeName(type) +
                       ": the object was destroyed or never set") {}

} // namespace engine
