/*
 * Turns a field's memory into JSON by switching on the kind its FieldOps names and recursing
 * through records and lists. Floating-point values pass through Number as text and are parsed
 * back, so the document holds the short decimal a person would write. References become paths by
 * climbing the scene hierarchy. The inspector and the definition writer both rely on this text, so
 * a shown value and a written one read alike.
 */
#include "platform/dev/FieldText.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

using JsonValue = nlohmann::ordered_json;

// Declared early because records and values call each other.
JsonValue ToJson(const void* address, const FieldOps& ops, const AssetDatabase& content, const Object* owner);

JsonValue Floats(std::initializer_list<float> values) {
    JsonValue array = JsonValue::array();
    // Pushing the float itself would widen it, and 0.1f would print as 0.10000000149011612.
    // Parsing "0.1" stores the double that prints as 0.1.
    for (const float v : values)
        array.push_back(JsonValue::parse(FieldText::Number(v, true)));
    return array;
}

JsonValue RecordJson(void* record, const FieldOps& ops, const AssetDatabase& content, const Object* owner) {
    std::vector<FieldAccess> fields;
    CollectFields(record, ops, fields);
    JsonValue object = JsonValue::object();
    for (const FieldAccess& f : fields)
        object[f.name] = ToJson(f.address, *f.ops, content, owner);
    return object;
}

JsonValue ToJson(const void* address, const FieldOps& ops, const AssetDatabase& content,
                 const Object* owner) {
    void* a = const_cast<void*>(address);
    switch (ops.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(address);
    case FieldKind::Int:
        return *static_cast<const std::int32_t*>(address);
    case FieldKind::Int64:
        return *static_cast<const std::int64_t*>(address);
    case FieldKind::Float:
        return JsonValue::parse(FieldText::Number(*static_cast<const float*>(address), true));
    case FieldKind::Double:
        return JsonValue::parse(FieldText::Number(*static_cast<const double*>(address), false));
    case FieldKind::String:
        return *static_cast<const std::string*>(address);
    case FieldKind::Vec2: {
        const Vec2& v = *static_cast<const Vec2*>(address);
        return Floats({v.x, v.y});
    }
    case FieldKind::Vec3: {
        const Vec3& v = *static_cast<const Vec3*>(address);
        return Floats({v.x, v.y, v.z});
    }
    case FieldKind::Quat: {
        const Quat& q = *static_cast<const Quat*>(address);
        return Floats({q.x, q.y, q.z, q.w});
    }
    case FieldKind::Colour: {
        const Colour& c = *static_cast<const Colour*>(address);
        return Floats({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Curve: {
        JsonValue keys = JsonValue::array();
        for (const Keyframe& k : static_cast<const AnimationCurve*>(address)->keys)
            keys.push_back(Floats({k.time, k.value, k.inTangent, k.outTangent}));
        return keys;
    }
    case FieldKind::Enum: {
        // The first entry with the value gives the name; a value that no entry has is written as
        // its number.
        const std::int64_t value = ops.enumGet(address);
        for (std::size_t i = 0; i < ops.enumCount; ++i)
            if (ops.enumEntries[i].value == value) return std::string(ops.enumEntries[i].name);
        return value;
    }
    case FieldKind::Ref: {
        const std::string text =
            FieldText::Reference(Object::Resolve(ops.refHandle(address)), content, owner);
        // Reference reports an unset target as the text null, which must become a JSON null and
        // not a string.
        return text == "null" ? JsonValue() : JsonValue(text);
    }
    case FieldKind::Record:
        return RecordJson(a, ops, content, owner);
    case FieldKind::List: {
        JsonValue array = JsonValue::array();
        for (std::size_t i = 0; i < ops.listSize(address); ++i)
            array.push_back(ToJson(ops.listElement(a, i), *ops.elementOps, content, owner));
        return array;
    }
    }
    return {};
}

const SceneObject& RootOf(const SceneObject& object) {
    const SceneNode* node = &object.Node();
    while (node->Parent())
        node = node->Parent();
    return node->GetSceneObject();
}

// A component stands for the object it sits on. Anything that is neither component nor scene
// object gives null, a null argument included; Reference depends on that for its owner.
const SceneObject* ObjectOf(const Object* o) {
    if (const auto* c = dynamic_cast<const Component*>(o)) return &c->GetSceneObject();
    return dynamic_cast<const SceneObject*>(o);
}

} // namespace

std::string FieldText::Json(const void* address, const FieldOps& ops, const AssetDatabase& content,
                            const Object* owner) {
    // Compact and on a single line, which lets the inspector show it in a text field.
    return ToJson(address, ops, content, owner).dump();
}

std::string FieldText::Quoted(const std::string& text) {
    return JsonValue(text).dump();
}

std::string FieldText::Number(double value, bool asFloat) {
    // The shortest form of a double takes at most 24 characters, so the buffer has room. With
    // asFloat the digits have to identify a float alone, which takes fewer of them.
    char text[64];
    const auto end = asFloat ? std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr
                             : std::to_chars(text, text + sizeof text, value).ptr;
    std::string s(text, end);
    // JSON has no infinities: the largest finite value of the field's width is the closest.
    if (s == "inf" || s == "-inf" || s == "nan") return s[0] == '-' ? "-3.4028235e+38" : "3.4028235e+38";
    return s;
}

std::string FieldText::Reference(const Object* target, const AssetDatabase& content, const Object* owner) {
    if (!target) return "null";
    if (dynamic_cast<const DefinitionAsset*>(target)) {
        const std::string path = content.PathOf(*target);
        return path.empty() ? "null" : "@" + path;
    }
    const SceneObject* object = ObjectOf(target);
    if (!object) return "null";
    const auto* component = dynamic_cast<const Component*>(target);
    const std::string type = component ? ":" + std::string(component->GetTypeInfo().name) : "";
    // The walk stops at the root, whose name is left out: an object Turret under Base under a root
    // Ship gives "Base/Turret", and the root itself an empty path.
    std::string path;
    for (const SceneNode* node = &object->Node(); node->Parent(); node = node->Parent())
        path = node->GetSceneObject().GetName() + (path.empty() ? "" : "/" + path);
    const SceneObject& root = RootOf(*object);
    const std::string asset = content.PathOf(root);
    const SceneObject* ownerObject = ObjectOf(owner);
    // With the root stored as "prefabs/Ship", a component of type Collider on that Turret reads
    // "@prefabs/Ship#Base/Turret:Collider" from outside and "#Base/Turret:Collider" when the owner
    // shares the root. The short form also serves a root without a content path.
    if (!asset.empty() && !(ownerObject && &RootOf(*ownerObject) == &root))
        return "@" + asset + (path.empty() ? "" : "#" + path) + type;
    return "#" + path + type;
}

std::string FieldText::ReferenceName(const void* address, const FieldOps& ops) {
    const ObjectHandle handle = ops.refHandle(address);
    // The slot is looked at before the lookup, because a null target alone would not tell an unset
    // reference from one whose object is gone.
    if (handle.slot == 0) return "None";
    const Object* target = Object::Resolve(handle);
    return target ? target->GetName() : "Missing";
}

} // namespace engine
