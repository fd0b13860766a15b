/*
 * Converts records to JSON text and back by walking their field lists. For writing, a visitor
 * collects each field into an object, and nested records and lists recurse through WriteValue. For
 * reading, the text is parsed completely first, then a FieldReader hands the members to the
 * record's own visit function. Bad text and bad members both surface as JsonError.
 */
#include "platform/services/RecordJson.h"

#include "platform/scene/FieldReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {
namespace {

using Json = nlohmann::ordered_json; // written members keep field order
using ReadJson = nlohmann::json;     // read members are matched by name

// Saved records are flat; deeper text is hostile, and its copies would recurse.
constexpr int kMaxDepth = 64;

[[noreturn]] void Unstorable(const char* name) {
    throw JsonError(std::string("The field \"") + name + "\" cannot be stored as JSON");
}

// Declared ahead because the visitor and this function call each other for nested records.
Json WriteValue(void* address, const FieldOps& ops, const char* name);

class WriteVisitor : public RecordJsonVisitor {
public:
    RecordJsonStage Stage() const override { return RecordJsonStage::Writing; }
    void Visit(const FieldAccess& f) override { object_[f.name] = WriteValue(f.address, *f.ops, f.name); }
    // Moves the object out, so call it once, after the visit.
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
        // Widening to double is exact but shows in the text: 0.1f is written as
        // 0.10000000149011612.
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
        // Elements carry the list's own name, so an unstorable element is reported under that
        // field. An empty list gives [].
        for (std::size_t i = 0; i < ops.listSize(address); ++i)
            list.push_back(WriteValue(ops.listElement(address, i), *ops.elementOps, name));
        return list;
    }
    default:
        // Throwing stops the whole write, so a field is never silently left out.
        Unstorable(name);
    }
}

// Saved data breaks its record at the first bad value: the whole load fails.
class SavedDataSink : public FieldReadSink<ReadJson> {
public:
    [[noreturn]] void Fail(const JsonPath& at, const std::string& problem) override {
        // The path is empty at the top level, where "/" stands in for it.
        throw JsonError("The member " + (at.Depth() ? at.Text() : std::string("/")) + ": " + problem);
    }
};

} // namespace

std::string RecordToJson(void* record, const FieldOps& ops) {
    WriteVisitor visitor;
    ops.visitRecord(record, visitor);
    return visitor.Take().dump();
}

void RecordFromJson(std::string_view text, void* record, const FieldOps& ops) {
    ReadJson root;
    // Only parsing is wrapped, so parser errors become JsonError while exceptions from the
    // record's visit keep their type.
    try {
        root = ParseLimited<ReadJson>(text, kMaxDepth, false);
    } catch (const std::exception& e) {
        throw JsonError(e.what());
    }
    // Valid JSON such as [1] is refused here, before the record is touched.
    if (!root.is_object()) throw JsonError("The saved text is not a JSON object");
    JsonPath path;
    SavedDataSink sink;
    FieldReader<ReadJson>(ReadPolicy::SavedData, path, sink)
        .ReadMembers(
            root, [&](FieldVisitor& v) { ops.visitRecord(record, v); }, "");
}

} // namespace engine
