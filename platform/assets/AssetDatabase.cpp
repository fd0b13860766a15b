/*
 * Turns JSON files under a content root into objects: template hierarchies and definition assets,
 * with images and a font kept in the same cache. Load answers from assets_ or runs Build, which
 * checks the path and drives a FileLoader through parsing, building, reference resolution and
 * validation. References and instances call Load again, so one load can pull in others. Those
 * nested loads share loading_ (files in progress), spent_ (the parts budget) and dependents_ (who
 * uses what). An object enters the cache before its references are resolved, which is what lets
 * files refer to each other in a circle.
 */
#include "platform/assets/AssetDatabase.h"

#include "platform/assets/DefinitionAsset.h"
#include "platform/core/SafeFile.h"
#include "platform/render/Font.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"
#include "platform/render/TrueTypeCheck.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

namespace engine {

using Json = nlohmann::json;

namespace {

// Content may nest this deep; deeper text is hostile (its copies and visits recurse).
constexpr int kMaxJsonDepth = 128;
// A template instancing a template that instances another...: a longer chain is refused.
constexpr std::size_t kMaxInstanceNesting = 16;

std::string Describe(const Json& j) {
    return FieldReader<Json>::Describe(j);
}

// A parsed reference: "@asset#path:Type" with every part optional but the first sigil.
struct RefText {
    std::string asset; // empty for '#' references
    std::string path;
    std::string type;
};

RefText ParseRef(const std::string& text) {
    // The text must not be empty, since its first character is dropped unread; callers check that.
    // "@a/b#c/d:T" gives asset "a/b", path "c/d" and type "T"; "@a:T" gives an empty path, which
    // stands for the asset's root.
    RefText r;
    std::string rest = text.substr(1);
    if (text[0] == '@') {
        // The first '#' or ':' ends the asset part, so an asset path cannot contain either.
        const std::size_t end = rest.find_first_of("#:");
        r.asset = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end);
        if (!rest.empty() && rest[0] == '#') rest = rest.substr(1);
    }
    const std::size_t colon = rest.find(':');
    r.path = rest.substr(0, colon);
    if (colon != std::string::npos) r.type = rest.substr(colon + 1);
    return r;
}

// Objects and components of a hierarchy, its root included, counted without recursion.
std::size_t CountParts(const SceneObject& root) {
    std::size_t count = 0;
    std::vector<const SceneNode*> open{&root.Node()};
    while (!open.empty()) {
        const SceneNode* n = open.back();
        open.pop_back();
        // One for the object itself plus its components: a root with two components and one bare
        // child counts 3 + 1 = 4.
        count += 1 + n->GetSceneObject().Components().size();
        for (std::size_t i = 0; i < n->ChildCount(); ++i)
            open.push_back(&n->Child(i));
    }
    return count;
}

} // namespace

// Loads one file: builds its object, fills every field and resolves its references. Where it is in
// the file is a stack of names (path_), turned into text only for an error or a deferred check.
class AssetDatabase::FileLoader : public FieldReadSink<Json> {
public:
    // An empty key marks a load that is not a cached asset of its own, as in LoadScene and
    // SetField; LoadOther then records no dependents for it.
    FileLoader(AssetDatabase& db, std::string file, std::string key = {})
        : db_(db), file_(std::move(file)), key_(std::move(key)), reader_(ReadPolicy::Content, path_, *this) {}

    // Being noreturn, this lets functions such as Parse and Pick end on a failure without a return
    // value.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw ContentError(file_, path, problem);
    }
    [[noreturn]] void Fail(const JsonPath& at, const std::string& problem) override {
        Fail(at.Text(), problem);
    }
    [[noreturn]] void Fail(const std::string& problem) const { Fail(path_.Text(), problem); }

    std::string Where() const { return path_.Text(); }

    Json Parse(const std::filesystem::path& fullPath) const {
        std::string text, problem;
        // Passing the root along has the read confined to the content folder as well as limited in
        // size. Failures here carry an empty path because they concern the whole file.
        if (SafeFile::Read(fullPath, SafeFile::kContentLimit, text, problem, db_.root_) !=
            SafeFile::Status::Ok)
            Fail("", "cannot read the file: " + problem);
        try {
            // The depth limit is applied while parsing, before BuildObject and the field reader
            // recurse over the result, so their recursion is bounded by it too.
            return ParseLimited<Json>(text, kMaxJsonDepth, /*comments=*/true);
        } catch (const Json::exception& e) { // a syntax error, or a number beyond any type
            Fail("", std::string("malformed JSON: ") + e.what());
        } catch (const JsonTooDeep& e) {
            Fail("", e.what());
        }
    }

    // ---- object hierarchies

    std::unique_ptr<SceneObject> BuildObject(const Json& j) {
        if (!j.is_object()) Fail("expected an object, got " + Describe(j));
        // An instance goes its own way before anything is spent, because CloneSource charges for
        // the root together with the rest of the copy.
        if (j.contains("instance")) return BuildInstance(j);
        Spend(1);
        // The name is needed by the constructor, so it is read ahead of the loop, which then
        // passes over it.
        auto object = std::make_unique<SceneObject>(ReadName(j, "Object"));
        // nlohmann::json keeps members sorted by key, so "children" are built before "components"
        // whatever order the file has. Nothing in the loop may rely on the order in the text.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            // The step lasts for one pass of the loop, so any failure below it is reported at this
            // member.
            const JsonPath::Step step(path_, key);
            if (key == "name") continue;
            if (key == "components") {
                if (!value.is_array()) Fail("expected an array, got " + Describe(value));
                reader_.CheckCount(value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const JsonPath::Step element(path_, i);
                    AddComponent(*object, value[i]);
                }
            } else if (key == "children") {
                AddChildren(*object, value);
            } else if (!ApplyPlacement(*object, key, value)) {
                Fail("unknown member \"" + key + "\" of an object");
            }
        }
        return object;
    }

    std::string ReadName(const Json& j, const char* otherwise) {
        const auto name = j.find("name");
        if (name == j.end()) return otherwise;
        const JsonPath::Step step(path_, "name");
        return reader_.String(*name);
    }

    // Recurses through BuildObject. Each level of children costs two levels of JSON, the object
    // and its array, so a depth limit of 128 leaves room for a chain of about 64 objects.
    void AddChildren(SceneObject& object, const Json& children) {
        if (!children.is_array()) Fail("expected an array, got " + Describe(children));
        reader_.CheckCount(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            const JsonPath::Step element(path_, i);
            object.AdoptDetached(BuildObject(children[i]));
        }
    }

    // An instance of another template, with its own placement and field overrides.
    std::unique_ptr<SceneObject> BuildInstance(const Json& j) {
        // The copy is made first and everything else is applied to it, so the cached source keeps
        // its own values.
        std::unique_ptr<SceneObject> object = CloneSource(j["instance"]);
        // The sorted order of the keys matters here. "children" comes before "overrides", so an
        // override can address a child this instance adds. "position", "rotation" and "scale" come
        // after it, so they win over the same member set through a "#" override, while for
        // "active" and "name" the override wins.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            if (key == "instance") continue;
            const JsonPath::Step step(path_, key);
            if (key == "name") {
                object->SetName(reader_.String(value));
            } else if (key == "overrides") {
                ApplyOverrides(*object, value);
            } else if (key == "children") {
                AddChildren(*object, value);
            } else if (!ApplyPlacement(*object, key, value)) {
                Fail("unknown member \"" + key + "\" of an instance");
            }
        }
        return object;
    }

    std::unique_ptr<SceneObject> CloneSource(const Json& ref) {
        const JsonPath::Step step(path_, "instance");
        // rfind with position 0 tests for the prefix alone, without searching the rest of the
        // text.
        if (!ref.is_string() || ref.get<std::string>().rfind('@', 0) != 0)
            Fail("expected an asset reference \"@...\"");
        const std::string assetPath = ref.get<std::string>().substr(1);
        // loading_ holds a path from the moment Build starts on the file until it is finished. If
        // a instances b and b instances a, the second request for a finds it there and stops,
        // instead of recursing without end.
        if (db_.loading_.count(assetPath)) Fail("\"@" + assetPath + "\" instances itself");
        // The size counts every file in progress, including those reached through plain
        // references, and the test comes before the cache is asked. With 16 files open a further
        // instance is refused even if its source is already loaded.
        if (db_.loading_.size() >= kMaxInstanceNesting)
            Fail("templates instanced more than " + std::to_string(kMaxInstanceNesting) + " deep");
        // A definition asset or an image loads without error but is not a SceneObject, so the cast
        // gives null.
        auto* source = dynamic_cast<SceneObject*>(LoadOther(assetPath, Where()));
        if (!source) Fail("\"@" + assetPath + "\" is not a template");
        // Each copy is charged in full and before it is made: a template of 10 parts instanced
        // three times costs 30 on top of the 10 for its own file. Nested instances multiply, and
        // this stops them before the memory is used.
        Spend(CountParts(*source));
        return Scene::CloneDetached(*source);
    }

    // Returns false for a key it does not know and leaves the error to the caller, which can say
    // whether an object or an instance was being read.
    bool ApplyPlacement(SceneObject& o, const std::string& key, const Json& value) {
        SceneNode& n = o.Node();
        if (key == "active") {
            o.SetActive(reader_.Bool(value));
        } else if (key == "position") {
            n.SetLocalPosition(reader_.Vector3(value));
        } else if (key == "rotation") {
            n.SetLocalRotation(reader_.Rotation(value));
        } else if (key == "scale") {
            // A single number scales evenly: 2 becomes (2, 2, 2).
            n.SetLocalScale(value.is_number() ? Vec3::One() * reader_.Number<float>(value)
                                              : reader_.Vector3(value));
        } else {
            return false;
        }
        return true;
    }

    void ApplyOverrides(SceneObject& instance, const Json& overrides) {
        if (!overrides.is_object()) Fail("expected an object, got " + Describe(overrides));
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            const JsonPath::Step step(path_, key);
            // Tested before ParseRef, which needs at least one character. The '#' also guarantees
            // that the parsed asset part is empty.
            if (key.empty() || key[0] != '#') Fail("override keys are \"#path\" or \"#path:Type\"");
            const RefText r = ParseRef(key);
            // "#" alone means the root of the instance, and "#arm/hand" a child looked up below
            // it.
            SceneObject* target = r.path.empty() ? &instance : instance.FindChild(r.path);
            if (!target) Fail("no object \"" + r.path + "\" in the instance");
            if (!value.is_object()) Fail("expected an object, got " + Describe(value));
            if (r.type.empty()) {
                OverrideObject(*target, value);
                continue;
            }
            Component* component = FindComponentByTypeName(*target, r.type);
            if (!component) Fail("no component " + r.type + " on \"" + r.path + "\"");
            // The component was already chosen by the key, so "type" gets no exemption here and is
            // treated as a field name like any other.
            LoadObjectFields(*component, value, /*skipType=*/false);
            // Noted for Validate, since the new values may break a rule the source's values kept.
            // Components that no override touches were validated with the source's own file.
            loaded_.push_back({component, Where()});
        }
    }

    // Takes the name and the placement members alone. "components" and "children" end in the
    // error, so parts of the source cannot be replaced this way.
    void OverrideObject(SceneObject& target, const Json& value) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const JsonPath::Step step(path_, it.key());
            if (it.key() == "name")
                target.SetName(reader_.String(it.value()));
            else if (!ApplyPlacement(target, it.key(), it.value()))
                Fail("unknown member \"" + it.key() + "\" of an object");
        }
    }

    // Compares the exact type name, so the name of a base class does not find a derived component.
    // With two components of one type the first in the list is returned.
    static Component* FindComponentByTypeName(const SceneObject& o, std::string_view type) {
        for (const auto& c : o.Components())
            if (c->GetTypeInfo().name == type) return c.get();
        return nullptr;
    }

    void AddComponent(SceneObject& object, const Json& j) {
        if (!j.is_object()) Fail("expected an object, got " + Describe(j));
        // The presence test has to come first: operator[] on a const json object has undefined
        // behaviour for a missing key.
        if (!j.contains("type") || !j["type"].is_string()) Fail("a component needs a \"type\"");
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        {
            const JsonPath::Step step(path_, "type");
            // The isComponent test is also what makes the static_cast further down valid.
            if (!type || !type->isComponent) Fail("unknown component type \"" + typeName + "\"");
            if (!type->create) Fail("component type \"" + typeName + "\" is abstract");
        }
        Spend(1);
        std::unique_ptr<Object> made = type->create();
        // Ownership moves from the Object pointer to a Component pointer, and the component is
        // attached to its object before its fields are read.
        Component& c =
            object.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        LoadObjectFields(c, j, /*skipType=*/true);
        // Keeps a plain pointer, so the component must stay alive until Validate has run at the
        // end of ResolveRefs.
        loaded_.push_back({&c, Where()});
    }

    // Fields of a component or definition asset: every member must name a field of its list.
    void LoadObjectFields(Object& target, const Json& j, bool skipType) {
        // The order matters, because the span below is a window on this array. A new component
        // skips both names, an overridden component skips "enabled" alone, and a definition asset
        // skips "type" alone.
        static constexpr std::string_view kSkipped[] = {"type", "enabled"};
        auto* component = dynamic_cast<Component*>(&target);
        // For a definition asset the cast gives null, so "enabled" is not taken here and is read
        // like any other member.
        if (const auto enabled = j.find("enabled"); component && enabled != j.end()) {
            const JsonPath::Step step(path_, "enabled");
            component->SetEnabled(reader_.Bool(*enabled));
        }
        // "type" names the class, "enabled" is the component's own switch: neither is a field.
        const std::span<const std::string_view> skip(kSkipped + (skipType ? 0 : 1),
                                                     (skipType ? 1 : 0) + (component ? 1 : 0));
        reader_.ReadMembers(
            j, [&](FieldVisitor& v) { target.GetTypeInfo().visitFields(target, v); },
            target.GetTypeInfo().name, skip);
    }

    // ---- references, resolved once the whole file is built

    struct PendingRef {
        // Address of the reference field itself, which may lie inside a list element. The object
        // and its lists must not move or be resized until ResolveRefs has written through it.
        void* address;
        const FieldOps* ops;
        std::string text;
        // Kept as text because path_ has moved on by the time the reference is resolved.
        std::string at;
    };

    // Stores null at once but queues any text. A '#' path may name an object that comes later in
    // the file and does not exist yet, so the lookup has to wait until the hierarchy is complete.
    void Reference(void* address, const FieldOps& ops, const Json& j, const JsonPath&) override {
        if (j.is_null()) {
            ops.refStore(address, nullptr);
            return;
        }
        if (!j.is_string()) Fail("expected a reference (null, \"@asset\" or \"#path\"), got " + Describe(j));
        const std::string text = j.get<std::string>();
        if (text.empty() || (text[0] != '@' && text[0] != '#'))
            Fail("a reference starts with '@' (an asset) or '#' (an object of this file)");
        pending_.push_back({address, &ops, text, Where()});
    }

    void ResolveRefs(SceneObject* fileRoot) {
        // LoadOther may load further files during this loop, but each of them gets a FileLoader of
        // its own, so pending_ does not change underneath it.
        for (const PendingRef& p : pending_) {
            const RefText r = ParseRef(p.text);
            Object* base = nullptr;
            if (p.text[0] == '@') {
                base = LoadOther(r.asset, p.at);
            } else {
                // The root is null for definition assets, which have no objects for a '#' path to
                // walk.
                if (!fileRoot) Fail(p.at, "\"" + p.text + "\": '#' references need an object hierarchy");
                base = fileRoot;
            }
            Object* target = Pick(base, r, p);
            p.ops->refStore(p.address, target);
        }
        pending_.clear();
        // Runs last because a record's check may look at the targets of its references.
        Validate();
    }

    // Records that can check themselves (a signal's calls name existing methods) do so once every
    // reference of the file is resolved.
    class Validator : public FieldVisitor {
    public:
        Validator(const FileLoader& loader, JsonPath& path) : loader_(loader), path_(path) {}
        void Visit(const FieldAccess& f) override {
            const JsonPath::Step step(path_, f.name);
            Check(f.address, *f.ops);
        }

    private:
        void Check(void* address, const FieldOps& ops) {
            if (ops.kind == FieldKind::Record) {
                std::string problem;
                // The record is checked before its fields, so when both have a problem the outer
                // one is reported.
                if (ops.validate && !ops.validate(address, problem)) loader_.Fail(path_.Text(), problem);
                ops.visitRecord(address, *this);
            } else if (ops.kind == FieldKind::List && (ops.elementOps->kind == FieldKind::Record ||
                                                       ops.elementOps->kind == FieldKind::List)) {
                // Only lists of records or of lists get here, since a list of plain values holds
                // nothing that could check itself. The index becomes part of the reported path, as
                // in "/motions/2".
                for (std::size_t i = 0; i < ops.listSize(address); ++i) {
                    const JsonPath::Step step(path_, i);
                    Check(ops.listElement(address, i), *ops.elementOps);
                }
            }
        }
        const FileLoader& loader_;
        JsonPath& path_;
    };

    void Validate() {
        for (const auto& [object, at] : loaded_) {
            // emplace keeps the first place noted when a component appears more than once.
            if (object->GetTypeInfo().checkTemplate) checkedAt_.emplace(object, at);
            // The component's own path stands as one part in front of its fields' names.
            JsonPath path;
            std::optional<JsonPath::Step> base;
            // The leading slash is cut because the path adds its own: "/components/0" goes in as
            // "components/0". The optional keeps the step alive for the whole visit and leaves it
            // out when there is no place to prefix.
            if (!at.empty()) base.emplace(path, std::string_view(at).substr(1));
            Validator v(*this, path);
            object->GetTypeInfo().visitFields(*object, v);
        }
        loaded_.clear();
    }

    // Components that can tell whether their template could be played (a section's navigation
    // bounds) do so once the whole hierarchy is built and its active flags are known, also those
    // that came with an instance.
    void CheckTemplate(const SceneObject& root) {
        // Walks with an explicit stack that takes the last child first, so with several failing
        // components the one reported need not be the first in the file.
        std::vector<const SceneNode*> open{&root.Node()};
        while (!open.empty()) {
            const SceneNode* n = open.back();
            open.pop_back();
            for (const auto& c : n->GetSceneObject().Components())
                if (const auto check = c->GetTypeInfo().checkTemplate) {
                    std::string problem;
                    if (!check(*c, problem)) Fail(At(*c), problem);
                }
            for (std::size_t i = 0; i < n->ChildCount(); ++i)
                open.push_back(&n->Child(i));
        }
        checkedAt_.clear();
    }

    // Where a component stands in the file: its own place, or the root's for one an instance brought.
    std::string At(const Component& c) const {
        const auto it = checkedAt_.find(&c);
        return it == checkedAt_.end() ? std::string() : it->second;
    }

    Object* Pick(Object* base, const RefText& r, const PendingRef& p) const {
        // Null when the asset is not a hierarchy, in which case a reference with a path or a type
        // fails below.
        auto* object = dynamic_cast<SceneObject*>(base);
        if (!r.path.empty()) {
            if (!object) Fail(p.at, "dangling reference \"" + p.text + "\": the asset has no objects");
            // Narrows in order: the path picks an object, the type picks a component on it, and
            // the field's own type has the last word.
            object = object->FindChild(r.path);
            if (!object) Fail(p.at, "dangling reference \"" + p.text + "\": no object at that path");
            base = object;
        }
        if (!r.type.empty()) {
            if (!object) Fail(p.at, "dangling reference \"" + p.text + "\": the asset has no components");
            base = FindComponentByTypeName(*object, r.type);
            if (!base) Fail(p.at, "dangling reference \"" + p.text + "\": no component " + r.type + " there");
        }
        // Take "#door" in a field that wants a component: the object itself is not accepted, so
        // the loop below offers its components in order and the first that fits is stored.
        // "#door:Hinge" has already named its component, so there is no second try.
        if (p.ops->refAccepts(base)) return base;
        // An object stands for its first component of the field's type.
        if (object && r.type.empty())
            for (const auto& c : object->Components())
                if (p.ops->refAccepts(c.get())) return c.get();
        Fail(p.at, "\"" + p.text + "\" is not a " + std::string(p.ops->refTargetName));
    }

    Object* LoadOther(const std::string& assetPath, const std::string& at) const {
        if (!assetPath.empty() && assetPath[0] == '/')
            Fail(at, "\"@" + assetPath + "\": absolute references are refused");
        // Recorded before the load, so the link is there even if the load fails; Dependents
        // filters out users that are not in the cache.
        if (!key_.empty()) db_.dependents_[assetPath].insert(key_);
        try {
            return &db_.Load(assetPath);
        } catch (const ContentError& e) {
            // A missing or refused asset is reported where it is referenced; a broken one where
            // it is broken.
            if (e.Problem() == kNoSuchAsset || e.Problem() == kOutside)
                Fail(at, "\"@" + assetPath + "\": " + e.Problem() + " (" + e.File() + ")");
            // Once a missing asset has been reported with its reference, the problem text no
            // longer equals either constant. Outer loaders therefore pass it on unchanged, and the
            // error names the innermost file that made the reference.
            throw;
        }
    }

    void NoteLoaded(Object& object, std::string at = {}) { loaded_.push_back({&object, std::move(at)}); }

    // One value, read as if it stood at `at` ("/princess/maxFood") of the file.
    void LoadValue(void* address, const FieldOps& ops, const Json& j, const std::string& at) {
        // Drops the leading slash for the same reason as in Validate; an empty place stays empty.
        const JsonPath::Step step(path_, std::string_view(at).substr(at.empty() ? 0 : 1));
        reader_.Read(address, ops, j);
    }

    // Counts objects and components against the whole content's budget.
    void Spend(std::size_t parts) {
        db_.spent_ += parts;
        // The limit itself is allowed: with a budget of 100 the hundredth part passes and the next
        // one fails. The sum is left raised on failure, and Build puts it back.
        if (db_.spent_ > db_.budget_)
            Fail("the content holds more than " + std::to_string(db_.budget_) + " objects and components");
    }

private:
    AssetDatabase& db_;
    std::string file_;
    std::string key_; // the asset path of the file, for the users of what it references
    // Must stay declared before reader_: members are initialised in this order, and reader_ is
    // handed path_.
    JsonPath path_;
    FieldReader<Json> reader_;
    std::vector<PendingRef> pending_;
    std::vector<std::pair<Object*, std::string>> loaded_;      // components and assets filled from this file
    std::unordered_map<const Object*, std::string> checkedAt_; // where components with a template check stand
};

AssetDatabase::AssetDatabase(std::filesystem::path contentRoot, std::size_t budget)
    : root_(std::move(contentRoot)), budget_(budget) {}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::FileNameOf(std::string_view assetPath) const {
    // The extension is appended, not replaced, so "ui/main.v2" becomes "ui/main.v2.json". Nothing
    // is checked here; Build does that.
    return (root_ / (std::string(assetPath) + ".json")).string();
}

Object& AssetDatabase::Load(std::string_view assetPath) {
    const std::string key(assetPath);
    // A hit may be an object whose file is still loading, since it is stored before its references
    // are resolved. A reference back to it ends here instead of starting the file again.
    if (const auto it = assets_.find(key); it != assets_.end()) return *it->second;
    try {
        return Build(
            key, [&](std::unique_ptr<Object> made) -> Object& { return *(assets_[key] = std::move(made)); });
    } catch (...) {
        // Removes a half-filled object, so that the next Load reads the file again instead of
        // returning it.
        assets_.erase(key);
        throw;
    }
}

std::unique_ptr<Object> AssetDatabase::LoadFresh(std::string_view assetPath) {
    // The new object is handed to the caller and does not replace a cached one under the same
    // path. Assets it refers to still come from the cache or are added to it.
    std::unique_ptr<Object> fresh;
    Build(std::string(assetPath),
          [&](std::unique_ptr<Object> made) -> Object& { return *(fresh = std::move(made)); });
    return fresh;
}

Object& AssetDatabase::Build(const std::string& key, const Adopt& adopt) {
    const std::filesystem::path full = FileNameOf(key);
    // Refuses ".." anywhere in the key, also inside a name such as "a..b", and gives the same
    // answer as for a file that does not exist.
    if (key.empty() || key[0] == '/' || key.find("..") != std::string::npos)
        throw ContentError(full.string(), "", std::string(kNoSuchAsset));
    if (!std::filesystem::exists(full)) {
        // Images are assets too, named without their extension: one cache and one rule for all.
        const std::filesystem::path image = Texture::FileOf(root_, key);
        if (image.empty()) throw ContentError(full.string(), "", std::string(kNoSuchAsset));
        if (!SafeFile::Inside(root_, image)) throw ContentError(image.string(), "", std::string(kOutside));
        // An image refers to nothing and holds no objects, so it returns before the loading mark
        // and the budget come into play.
        return adopt(Texture::Read(image, key));
    }
    if (!SafeFile::Inside(root_, full)) throw ContentError(full.string(), "", std::string(kOutside));
    // Set after the checks above, so their failures have nothing to undo. From here on both ways
    // out must erase it, or later instances of this path would be taken for a cycle.
    loading_.insert(key);
    // Remembered so that a failed file does not use up the budget for a later attempt.
    const std::size_t spent = spent_;
    FileLoader loader(*this, full.string(), key);
    try {
        Object& made = BuildFile(loader, key, full, adopt);
        loading_.erase(key);
        return made;
    } catch (...) {
        loading_.erase(key);
        spent_ = spent;
        Rethrow(loader, full);
    }
}

Object& AssetDatabase::BuildFile(FileLoader& loader, const std::string& key,
                                 const std::filesystem::path& full, const Adopt& adopt) {
    const Json j = loader.Parse(full);
    if (!j.is_object()) loader.Fail("", "expected an object, got " + Describe(j));
    // The absence of "type" is what makes a file a template; with it, the file is a definition
    // asset.
    if (!j.contains("type")) {
        auto& root = static_cast<SceneObject&>(adopt(loader.BuildObject(j)));
        loader.ResolveRefs(&root);
        // Has to come before CheckTemplate, whose checks may depend on which objects are active.
        root.RecomputeActiveFlags();
        loader.CheckTemplate(root);
        return root;
    }
    const Json& typeName = j["type"];
    const TypeInfo* type =
        typeName.is_string() ? TypeRegistry::Instance().Find(typeName.get<std::string>()) : nullptr;
    // A component type is refused because it needs an object to sit on, and a type without create
    // cannot be made at all.
    if (!type || type->isComponent || !type->create)
        loader.Fail("/type", "unknown asset type " + typeName.dump());
    std::unique_ptr<Object> asset = type->create();
    // The name is the asset path, which PathOf relies on for its quick answer.
    if (auto* def = dynamic_cast<DefinitionAsset*>(asset.get())) def->SetName(key);
    Object& made = adopt(std::move(asset)); // registered first, so that references back to it resolve
    loader.LoadObjectFields(made, j, /*skipType=*/true);
    loader.NoteLoaded(made);
    loader.ResolveRefs(nullptr);
    // Comes last, so the asset sees its fields filled, its references resolved and its records
    // checked.
    if (auto* def = dynamic_cast<DefinitionAsset*>(&made)) def->OnLoaded(root_);
    return made;
}

Object* AssetDatabase::Find(std::string_view assetPath) const {
    // Looks in the cache alone: null means not loaded, not that the file is missing.
    const auto it = assets_.find(std::string(assetPath));
    return it == assets_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AssetDatabase::LoadedUnder(std::string_view folder) const {
    // The slash keeps "defs" from also matching "defs2/x". Deeper paths such as "defs/a/b" are
    // included.
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> paths;
    for (const auto& [key, object] : assets_)
        if (key.rfind(prefix, 0) == 0) paths.push_back(key);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string AssetDatabase::PathOf(const Object& asset) const {
    if (const auto* def = dynamic_cast<const DefinitionAsset*>(&asset))
        if (Find(def->GetName()) == def) return def->GetName();
    for (const auto& [key, object] : assets_)
        if (object.get() == &asset) return key;
    return {};
}

namespace {

// The field at a path of names and list indices below an object's field list, or nothing.
std::optional<FieldAccess> FieldAt(Object& owner, std::string_view path) {
    // Walks one part at a time. For "motions/2/amplitude" it finds "motions" among the owner's
    // fields, takes element 2 because that field is a list, then collects the element's own fields
    // and finds "amplitude". An empty path gives nothing.
    std::vector<FieldAccess> fields;
    FieldCollector collect(fields);
    owner.GetTypeInfo().visitFields(owner, collect);
    std::optional<FieldAccess> at;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (at && at->ops->kind == FieldKind::List) {
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            // The whole part must be a number within the list, so "2x", "-1" and an index equal to
            // the size are refused.
            if (ec != std::errc() || end != part.data() + part.size() ||
                index >= at->ops->listSize(at->address))
                return std::nullopt;
            at = FieldAccess{at->name, at->ops->listElement(at->address, index), at->ops->elementOps};
            continue;
        }
        if (at) {
            // A plain value has nothing below it, so a path that goes on past one gives nothing.
            if (at->ops->kind != FieldKind::Record) return std::nullopt;
            fields.clear();
            CollectFields(at->address, *at->ops, fields);
        }
        const auto it =
            std::find_if(fields.begin(), fields.end(), [&](const FieldAccess& f) { return part == f.name; });
        if (it == fields.end()) return std::nullopt;
        at = *it;
    }
    return at;
}

} // namespace

// The text is loaded into a scratch copy of the whole object first, so a value that fails half-way
// (a list with one bad element, a dangling reference) leaves the object as it was.
void AssetDatabase::SetField(Object& owner, std::string_view fieldPath, std::string_view json) {
    // A component has no asset path of its own, so the root of its hierarchy is looked up instead.
    // The result is empty for a hierarchy that is not in the cache, such as a scene's, and the
    // owner's name then stands for the file in errors.
    const std::string assetPath = [&] {
        const auto* component = dynamic_cast<const Component*>(&owner);
        return PathOf(
            component ? static_cast<const Object&>(component->GetSceneObject().Node().Root().GetSceneObject())
                      : owner);
    }();
    const std::string file = assetPath.empty() ? owner.GetName() : FileNameOf(assetPath);
    const std::string at = "/" + std::string(fieldPath);
    const TypeInfo& type = owner.GetTypeInfo();
    const std::optional<FieldAccess> target = FieldAt(owner, fieldPath);
    if (!target || !type.create) throw ContentError(file, at, "no such field");
    const std::unique_ptr<Object> scratch = type.create();
    {
        std::vector<FieldAccess> from, to;
        FieldCollector collectFrom(from), collectTo(to);
        type.visitFields(owner, collectFrom);
        type.visitFields(*scratch, collectTo);
        // Both lists come from the same type's field list, so index i is the same field in each.
        for (std::size_t i = 0; i < to.size(); ++i)
            to[i].ops->copy(to[i].address, from[i].address);
    }
    // The copied lists have the same lengths as the owner's, so a path that was found there is
    // found here too and needs no second test.
    const std::optional<FieldAccess> into = FieldAt(*scratch, fieldPath);
    FileLoader loader(*this, file);
    Json value;
    try {
        value = ParseLimited<Json>(json, kMaxJsonDepth, /*comments=*/true);
    } catch (const Json::exception& e) {
        loader.Fail(at, std::string("malformed JSON: ") + e.what());
    } catch (const JsonTooDeep& e) {
        loader.Fail(at, e.what());
    }
    loader.LoadValue(into->address, *into->ops, value, at);
    const auto* component = dynamic_cast<const Component*>(&owner);
    // Has the whole scratch object validated, so a value that breaks a rule of its enclosing
    // record is caught as well.
    loader.NoteLoaded(*scratch, "");
    // The scratch object belongs to no hierarchy, so '#' paths are resolved from the real owner's
    // root.
    loader.ResolveRefs(component ? &component->GetSceneObject().Node().Root().GetSceneObject() : nullptr);
    // Nothing before this line writes to the owner, and just the one field is copied back.
    target->ops->copy(target->address, into->address);
}

std::vector<std::string> AssetDatabase::Dependents(std::string_view assetPath) const {
    const auto it = dependents_.find(std::string(assetPath));
    if (it == dependents_.end()) return {};
    std::vector<std::string> users;
    // Lists direct users only; a caller that wants the users of those users has to ask again for
    // each. Recorded users whose own load failed are left out.
    for (const std::string& user : it->second)
        if (assets_.count(user)) users.push_back(user);
    std::sort(users.begin(), users.end());
    return users;
}

// Bad content stays a ContentError; anything else a library or the system throws while a file is
// loaded becomes one naming the file and where the loader was, so nothing else reaches the caller.
void AssetDatabase::Rethrow(const FileLoader& loader, const std::filesystem::path& full) {
    try {
        // Throws the exception being handled once more so that it can be sorted by type. This
        // works only inside a catch block; elsewhere a bare throw ends the program.
        throw;
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ContentError(full.string(), loader.Where(), std::string("cannot be loaded: ") + e.what());
    }
}

SceneObject& AssetDatabase::LoadTemplate(std::string_view assetPath) {
    auto* root = dynamic_cast<SceneObject*>(&Load(assetPath));
    if (!root) throw ContentError(FileNameOf(assetPath), "", "is a definition asset, not a template");
    return *root;
}

// Fonts go to stb_truetype, which trusts their offsets: a damaged one stops the start.
void AssetDatabase::CheckFonts() const {
    const std::filesystem::path dir = root_ / "fonts";
    if (!std::filesystem::is_directory(dir)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".ttf") files.push_back(e.path());
    // Directory order differs between systems, so sorting makes the same damaged font the one
    // reported everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string bytes, problem;
        if (SafeFile::Read(f, SafeFile::kMediaLimit, bytes, problem, root_) != SafeFile::Status::Ok)
            throw ContentError(f.string(), "", "cannot read the file: " + problem);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        if (!TrueTypeCheck::Check({data, bytes.size()}, problem)) throw ContentError(f.string(), "", problem);
    }
}

void AssetDatabase::LoadAll() {
    CheckFonts();
    // The order is not needed for references, which load their targets on demand. It decides which
    // broken file is reported first.
    for (const char* folder : {"defs", "materials", "audio", "templates", "sections"}) {
        const std::filesystem::path dir = root_ / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            // Turns "<root>/defs/a.json" into "defs/a". generic_string uses forward slashes on
            // every platform, so the key equals the one written in references.
            std::string rel = std::filesystem::relative(f, root_).replace_extension().generic_string();
            Load(rel);
        }
    }
}

SceneObject& AssetDatabase::LoadScene(std::string_view assetPath, Scene& scene) {
    const std::filesystem::path full = FileNameOf(assetPath);
    if (!std::filesystem::exists(full)) throw ContentError(full.string(), "", std::string(kNoSuchAsset));
    FileLoader loader(*this, full.string());
    // The hierarchy belongs to this function until it is complete, so a failed load adds nothing
    // to the scene. It goes to the scene, not into the cache.
    std::unique_ptr<SceneObject> root;
    try {
        const Json j = loader.Parse(full);
        root = loader.BuildObject(j);
        loader.ResolveRefs(root.get());
    } catch (...) {
        Rethrow(loader, full);
    }
    RenderWorld::Of(scene).SetFont(GameFont());
    return scene.AddRoot(std::move(root));
}

Ref<Font> AssetDatabase::GameFont() {
    // operator[] makes an empty entry on the first call, which is filled below. Later calls find
    // it, so scenes share one Font owned by the cache.
    std::unique_ptr<Object>& slot = assets_[kFontsKey];
    if (!slot) {
        auto font = std::make_unique<Font>();
        font->SetName(kFontsKey);
        font->SetDirectory(root_ / kFontsKey);
        slot = std::move(font);
    }
    return Ref<Font>(static_cast<Font*>(slot.get()));
}

} // namespace engine
