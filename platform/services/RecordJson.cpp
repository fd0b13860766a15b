#include "platform/services/RecordJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Unstorable(const char* name) {
    throw JsonError(std::string("The field \"") + name + "\" cannot be stored as JSON");
}

Json WriteValue(void* address, const FieldOps& ops, const char* name);

class WriteVisitor : public RecordJsonVisitor {
public:
    RecordJsonStage Stage() const override { return RecordJsonStage::Writing; }
    void Visit(const FieldAccess& f) override { object_[f.name] = WriteValue(f.address, *f.ops, f.name); }
    Json Take() { return std::move(object_); }

private:
    Json object_ = Json::object();
};

Json WriteValue(void* address, const FieldOps& ops, const char* name) {
    switch (ops.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(address);
    case FieldKind::Int:
        return *static_cast<const std::int32_t*>(address);
    case FieldKind::Int64:
        return *static_cast<const std::int64_t*>(address);
    case FieldKind::Float:
        return *static_cast<const float*>(address);
    case FieldKind::Double:
        return *static_cast<const double*>(address);
    case FieldKind::String:
        return *static_cast<const std::string*>(address);
    case FieldKind::Enum:
        return ops.enumGet(address);
    case FieldKind::Record: {
        WriteVisitor visitor;
        ops.visitRecord(address, visitor);
        return visitor.Take();
    }
    case FieldKind::List: {
        Json list = Json::array();
        for (std::size_t i = 0; i < ops.listSize(address); ++i)
            list.push_back(WriteValue(ops.listElement(address, i), *ops.elementOps, name));
        return list;
    }
    default:
        Unstorable(name);
    }
}

[[noreturn]] void WrongType(const char* name, const char* expected) {
    throw JsonError(std::string("The member \"") + name + "\" is not " + expected);
}

std::int64_t ReadInteger(const Json& value, const char* name) {
    if (!value.is_number_integer()) WrongType(name, "an integer");
    return value.get<std::int64_t>();
}

void ReadValue(const Json& value, void* address, const FieldOps& ops, const char* name);

class ReadVisitor : public RecordJsonVisitor {
public:
    explicit ReadVisitor(const Json& object) : object_(object) {}
    RecordJsonStage Stage() const override { return RecordJsonStage::Reading; }
    // Reads at once, so that a record sees its members filled as soon as it has visited them.
    void Visit(const FieldAccess& f) override {
        const auto member = object_.find(f.name);
        if (member != object_.end()) ReadValue(*member, f.address, *f.ops, f.name);
    }

private:
    const Json& object_;
};

void ReadValue(const Json& value, void* address, const FieldOps& ops, const char* name) {
    switch (ops.kind) {
    case FieldKind::Bool:
        if (!value.is_boolean()) WrongType(name, "true or false");
        *static_cast<bool*>(address) = value.get<bool>();
        return;
    case FieldKind::Int:
        *static_cast<std::int32_t*>(address) = static_cast<std::int32_t>(ReadInteger(value, name));
        return;
    case FieldKind::Int64:
        *static_cast<std::int64_t*>(address) = ReadInteger(value, name);
        return;
    case FieldKind::Enum:
        ops.enumSet(address, ReadInteger(value, name));
        return;
    case FieldKind::Float:
    case FieldKind::Double: {
        if (!value.is_number()) WrongType(name, "a number");
        const double number = value.get<double>();
        if (ops.kind == FieldKind::Float)
            *static_cast<float*>(address) = static_cast<float>(number);
        else
            *static_cast<double*>(address) = number;
        return;
    }
    case FieldKind::String:
        if (!value.is_string()) WrongType(name, "a string");
        *static_cast<std::string*>(address) = value.get<std::string>();
        return;
    case FieldKind::Record: {
        if (!value.is_object()) WrongType(name, "an object");
        ReadVisitor visitor(value);
        ops.visitRecord(address, visitor);
        return;
    }
    case FieldKind::List:
        if (!value.is_array()) WrongType(name, "an array");
        ops.listResize(address, value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            ReadValue(value[i], ops.listElement(address, i), *ops.elementOps, name);
        return;
    default:
        Unstorable(name);
    }
}

} // namespace

std::string RecordToJson(void* record, const FieldOps& ops) {
    WriteVisitor visitor;
    ops.visitRecord(record, visitor);
    return visitor.Take().dump();
}

void RecordFromJson(std::string_view text, void* record, const FieldOps& ops) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
    if (!root.is_object()) throw JsonError("The saved text is not a JSON object");
    ReadVisitor visitor(root);
    ops.visitRecord(record, visitor);
}

} // namespace engine
