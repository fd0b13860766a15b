#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Fields.h"

// Records saved as JSON text by their field list: members in field order, compact form. Reading
// matches members by field name, ignores members the record does not have and leaves missing
// fields as they are.

namespace engine {

// Text that is not JSON, or a member of the wrong JSON type.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string RecordToJson(void* record, const FieldOps& ops);
// Throws JsonError for bad text; errors the record raises while it is read pass through unchanged.
void RecordFromJson(std::string_view text, void* record, const FieldOps& ops);

template <FieldRecord T>
std::string ToJson(T& record) {
    return RecordToJson(&record, kFieldOps<T>);
}

template <FieldRecord T>
void FromJson(std::string_view text, T& record) {
    RecordFromJson(text, &record, kFieldOps<T>);
}

} // namespace engine
