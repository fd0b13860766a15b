#pragma once

#include <string>

#include "platform/scene/Fields.h"

namespace engine {

class AssetDatabase;
class Object;

// Field values in the form content files write them, so that the inspector shows what a designer
// would type and every edit goes back through the loader.
struct FieldText {
    // The JSON text of a value: numbers, true/false, "text", [x, y, z], colours as [r, g, b, a],
    // enumerations by name, records as objects, lists as arrays, references as "@asset#path:Type"
    // (or "#path:Type" inside the hierarchy of `owner`) or null.
    static std::string Json(const void* address, const FieldOps& ops, const AssetDatabase& content,
                            const Object* owner);
    // A text as a JSON string literal.
    static std::string Quoted(const std::string& text);
    // The shortest text that reads back as the same float.
    static std::string Number(double value, bool asFloat);
    // How a reference reads in content, as above; "null" when it is not set.
    static std::string Reference(const Object* target, const AssetDatabase& content, const Object* owner);
    // The name a reference shows beside its path: the target's name, "None", or "Missing" when its
    // object was destroyed.
    static std::string ReferenceName(const void* address, const FieldOps& ops);
};

} // namespace engine
