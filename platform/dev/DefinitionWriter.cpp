/*
 * Patches the parsed JSON of a definition's file with the values that changed in memory. Write
 * loads the asset afresh for comparison, pairs its fields with the live ones, and lets Merge
 * descend to the smallest part that differs; FieldText supplies the text of each replaced part.
 * Until the final rename the content file itself is only read, so an earlier failure leaves it as
 * it was.
 */
#include "platform/dev/DefinitionWriter.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DefinitionAsset.h"
#include "platform/dev/FieldText.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Sets into `json` the members of a value that differ between live and authored (what the file
// loads to): records and equal-length lists member by member, anything else whole.
void Merge(Json& json, void* live, void* authored, const FieldOps& ops, const AssetDatabase& content,
           const Object& owner) {
    if (ops.equals(live, authored)) return;
    if (ops.kind == FieldKind::Record && json.is_object()) {
        // Members are paired by index, which relies on both collections having the same order. A
        // member missing from the file is created by json[...] as null, which is neither object
        // nor array, so the recursion writes it whole.
        std::vector<FieldAccess> a, b;
        CollectFields(live, ops, a);
        CollectFields(authored, ops, b);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i].ops->equals(a[i].address, b[i].address))
                Merge(json[a[i].name], a[i].address, b[i].address, *a[i].ops, content, owner);
        return;
    }
    // With [1,2,3] in the file and [1,5,3] live, one element is replaced; with [1,2] live the
    // lengths differ and the list is written whole, since positions no longer match.
    if (ops.kind == FieldKind::List && json.is_array() && json.size() == ops.listSize(live) &&
        ops.listSize(authored) == ops.listSize(live)) {
        for (std::size_t i = 0; i < json.size(); ++i)
            Merge(json[i], ops.listElement(live, i), ops.listElement(authored, i), *ops.elementOps, content,
                  owner);
        return;
    }
    json = Json::parse(FieldText::Json(live, ops, content, &owner));
}

// An unreadable file gives an empty text, which the parser in Write rejects.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The comment lines above the object, kept as they are.
std::string Heading(const std::string& text) {
    std::string heading;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line.compare(first, 2, "//") != 0) break;
        heading += line + "\n";
    }
    return heading;
}

} // namespace

bool DefinitionWriter::Write(const DefinitionAsset& asset, AssetDatabase& content, std::string& line) {
    const std::string assetPath = content.PathOf(asset);
    const std::string file = assetPath + ".json";
    const std::filesystem::path full = content.Root() / file;
    std::unique_ptr<Object> authored;
    Json json;
    std::string text;
    try {
        authored = content.LoadFresh(assetPath);
        text = ReadFile(full);
        json = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        line = e.what(); // the file does not load as it is: writing over it could lose the author's work
        return false;
    }
    // The field lists below are paired by index and compared through one side's operations, which
    // needs both objects to be of one type.
    if (&authored->GetTypeInfo() != &asset.GetTypeInfo()) {
        line = full.string() + ": /: the file holds another kind of asset now; not written";
        return false;
    }
    Object& live = const_cast<DefinitionAsset&>(asset);
    std::vector<FieldAccess> a, b;
    FieldCollector collectLive(a), collectAuthored(b);
    live.GetTypeInfo().visitFields(live, collectLive);
    authored->GetTypeInfo().visitFields(*authored, collectAuthored);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].ops->equals(a[i].address, b[i].address))
            Merge(json[a[i].name], a[i].address, b[i].address, *a[i].ops, content, asset);

    const std::string heading = Heading(text);
    // The text already parsed with comments ignored, so if the strict check refuses the part below
    // the heading, comments are the reason.
    const bool innerComments = !Json::accept(text.substr(heading.size()));
    // Written beside the target, so that the rename stays in one folder and swaps the file as a
    // whole. The block closes the stream before the rename.
    const std::filesystem::path temporary = full.string() + ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << heading << json.dump(4) << "\n";
        if (!out.flush()) {
            line = full.string() + ": /: cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, full, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        line = full.string() + ": /: cannot be written";
        return false;
    }
    line = file + " written back" +
           (innerComments ? " in a clean form: its comments inside the object are gone" : "");
    return true;
}

} // namespace engine
