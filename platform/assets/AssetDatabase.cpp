#include "platform/assets/AssetDatabase.h"

#include "platform/assets/DefinitionAsset.h"
#include "platform/render/FontAtlas.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTextures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace engine {

using Json = nlohmann::json;

namespace {

std::string Describe(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "a number";
    }
}

// A parsed reference: "@asset#path:Type" with every part optional but the first sigil.
struct RefText {
    std::string asset; // empty for '#' references
    std::string path;
    std::string type;
};

RefText ParseRef(const std::string& text) {
    RefText r;
    std::string rest = text.substr(1);
    if (text[0] == '@') {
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

} // namespace

// Loads one file: builds its object, fills every field and resolves its references.
class AssetDatabase::FileLoader {
public:
    FileLoader(AssetDatabase& db, std::string file, std::string key = {})
        : db_(db), file_(std::move(file)), key_(std::move(key)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw ContentError(file_, path, problem);
    }

    Json Parse(const std::filesystem::path& fullPath) const {
        std::ifstream in(fullPath);
        if (!in) Fail("", "cannot read the file");
        std::stringstream text;
        text << in.rdbuf();
        try {
            return Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
        } catch (const Json::parse_error& e) {
            Fail("", std::string("malformed JSON: ") + e.what());
        }
    }

    // ---- object hierarchies

    std::unique_ptr<SceneObject> BuildObject(const Json& j, const std::string& path) {
        if (!j.is_object()) Fail(path, "expected an object, got " + Describe(j));
        if (j.contains("instance")) return BuildInstance(j, path);
        auto object = std::make_unique<SceneObject>(j.value("name", std::string("Object")));
        for (const auto& [key, value] : j.items()) {
            const std::string at = path + "/" + key;
            if (key == "name") {
                if (!value.is_string()) Fail(at, "expected a string, got " + Describe(value));
            } else if (key == "components") {
                if (!value.is_array()) Fail(at, "expected an array, got " + Describe(value));
                for (std::size_t i = 0; i < value.size(); ++i)
                    AddComponent(*object, value[i], at + "/" + std::to_string(i));
            } else if (key == "children") {
                AddChildren(*object, value, at);
            } else if (!ApplyPlacement(*object, key, value, at)) {
                Fail(at, "unknown member \"" + key + "\" of an object");
            }
        }
        return object;
    }

    void AddChildren(SceneObject& object, const Json& children, const std::string& at) {
        if (!children.is_array()) Fail(at, "expected an array, got " + Describe(children));
        for (std::size_t i = 0; i < children.size(); ++i)
            object.AdoptDetached(BuildObject(children[i], at + "/" + std::to_string(i)));
    }

    // An instance of another template, with its own placement and field overrides.
    std::unique_ptr<SceneObject> BuildInstance(const Json& j, const std::string& path) {
        const Json& ref = j["instance"];
        if (!ref.is_string() || ref.get<std::string>().rfind('@', 0) != 0)
            Fail(path + "/instance", "expected an asset reference \"@...\"");
        const std::string assetPath = ref.get<std::string>().substr(1);
        if (db_.loading_.count(assetPath))
            Fail(path + "/instance", "\"@" + assetPath + "\" instances itself");
        auto* source = dynamic_cast<SceneObject*>(LoadOther(assetPath, path + "/instance"));
        if (!source) Fail(path + "/instance", "\"@" + assetPath + "\" is not a template");
        std::unique_ptr<SceneObject> object = Scene::CloneDetached(*source);
        for (const auto& [key, value] : j.items()) {
            const std::string at = path + "/" + key;
            if (key == "instance") continue;
            if (key == "name") {
                if (!value.is_string()) Fail(at, "expected a string, got " + Describe(value));
                object->SetName(value.get<std::string>());
            } else if (key == "overrides") {
                ApplyOverrides(*object, value, at);
            } else if (key == "children") {
                AddChildren(*object, value, at);
            } else if (!ApplyPlacement(*object, key, value, at)) {
                Fail(at, "unknown member \"" + key + "\" of an instance");
            }
        }
        return object;
    }

    bool ApplyPlacement(SceneObject& o, const std::string& key, const Json& value, const std::string& at) {
        SceneNode& n = o.Node();
        if (key == "active") {
            o.SetActive(ReadPlain<bool>(value, at));
        } else if (key == "position") {
            n.SetLocalPosition(ReadPlain<Vec3>(value, at));
        } else if (key == "rotation") {
            n.SetLocalRotation(ReadPlain<Quat>(value, at));
        } else if (key == "scale") {
            n.SetLocalScale(value.is_number() ? Vec3::One() * value.get<float>()
                                              : ReadPlain<Vec3>(value, at));
        } else {
            return false;
        }
        return true;
    }

    void ApplyOverrides(SceneObject& instance, const Json& overrides, const std::string& path) {
        if (!overrides.is_object()) Fail(path, "expected an object, got " + Describe(overrides));
        for (const auto& [key, value] : overrides.items()) {
            const std::string at = path + "/" + key;
            if (key.empty() || key[0] != '#') Fail(at, "override keys are \"#path\" or \"#path:Type\"");
            const RefText r = ParseRef(key);
            SceneObject* target = r.path.empty() ? &instance : instance.FindChild(r.path);
            if (!target) Fail(at, "no object \"" + r.path + "\" in the instance");
            if (!value.is_object()) Fail(at, "expected an object, got " + Describe(value));
            if (r.type.empty()) {
                for (const auto& [member, v] : value.items())
                    if (member == "name")
                        target->SetName(ReadPlain<std::string>(v, at + "/name"));
                    else if (!ApplyPlacement(*target, member, v, at + "/" + member))
                        Fail(at + "/" + member, "unknown member \"" + member + "\" of an object");
                continue;
            }
            Component* component = FindComponentByTypeName(*target, r.type);
            if (!component) Fail(at, "no component " + r.type + " on \"" + r.path + "\"");
            LoadObjectFields(*component, value, at, /*skipType=*/false);
            loaded_.push_back({component, at});
        }
    }

    static Component* FindComponentByTypeName(const SceneObject& o, std::string_view type) {
        for (const auto& c : o.Components())
            if (c->GetTypeInfo().name == type) return c.get();
        return nullptr;
    }

    void AddComponent(SceneObject& object, const Json& j, const std::string& path) {
        if (!j.is_object()) Fail(path, "expected an object, got " + Describe(j));
        if (!j.contains("type") || !j["type"].is_string()) Fail(path, "a component needs a \"type\"");
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || !type->isComponent) Fail(path + "/type", "unknown component type \"" + typeName + "\"");
        if (!type->create) Fail(path + "/type", "component type \"" + typeName + "\" is abstract");
        std::unique_ptr<Object> made = type->create();
        Component& c =
            object.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        LoadObjectFields(c, j, path, /*skipType=*/true);
        loaded_.push_back({&c, path});
    }

    // Fields of a component or definition asset: every member must name a field of its list.
    void LoadObjectFields(Object& target, const Json& j, const std::string& path, bool skipType) {
        std::vector<FieldAccess> fields;
        FieldCollector collector(fields);
        target.GetTypeInfo().visitFields(target, collector);
        for (const auto& [key, value] : j.items()) {
            const std::string at = path + "/" + key;
            if (skipType && key == "type") continue;
            if (key == "enabled") {
                if (auto* c = dynamic_cast<Component*>(&target)) {
                    c->SetEnabled(ReadPlain<bool>(value, at));
                    continue;
                }
            }
            const auto it = std::find_if(fields.begin(), fields.end(),
                                         [&key = key](const FieldAccess& f) { return key == f.name; });
            if (it == fields.end())
                Fail(at, "unknown field \"" + key + "\" of " + std::string(target.GetTypeInfo().name));
            LoadValue(it->address, *it->ops, value, at);
        }
    }

    // ---- values

    void LoadValue(void* address, const FieldOps& ops, const Json& j, const std::string& at) {
        switch (ops.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(address) = ReadPlain<bool>(j, at);
            return;
        case FieldKind::Int:
            *static_cast<std::int32_t*>(address) = ReadInteger<std::int32_t>(j, at);
            return;
        case FieldKind::Int64:
            *static_cast<std::int64_t*>(address) = ReadInteger<std::int64_t>(j, at);
            return;
        case FieldKind::Float:
            *static_cast<float*>(address) = ReadPlain<float>(j, at);
            return;
        case FieldKind::Double:
            *static_cast<double*>(address) = ReadPlain<double>(j, at);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(address) = ReadPlain<std::string>(j, at);
            return;
        case FieldKind::Vec2:
            *static_cast<Vec2*>(address) = ReadPlain<Vec2>(j, at);
            return;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(address) = ReadPlain<Vec3>(j, at);
            return;
        case FieldKind::Quat:
            *static_cast<Quat*>(address) = ReadPlain<Quat>(j, at);
            return;
        case FieldKind::Colour:
            *static_cast<Colour*>(address) = ReadColour(j, at);
            return;
        case FieldKind::Curve:
            *static_cast<AnimationCurve*>(address) = ReadCurve(j, at);
            return;
        case FieldKind::Enum:
            ops.enumSet(address, ReadEnum(ops, j, at));
            return;
        case FieldKind::Ref:
            QueueRef(address, ops, j, at);
            return;
        case FieldKind::Record: {
            if (!j.is_object()) Fail(at, "expected an object, got " + Describe(j));
            std::vector<FieldAccess> fields;
            CollectFields(address, ops, fields);
            for (const auto& [key, value] : j.items()) {
                const auto it = std::find_if(fields.begin(), fields.end(),
                                             [&key = key](const FieldAccess& f) { return key == f.name; });
                if (it == fields.end()) Fail(at + "/" + key, "unknown field \"" + key + "\"");
                LoadValue(it->address, *it->ops, value, at + "/" + key);
            }
            return;
        }
        case FieldKind::List: {
            if (!j.is_array()) Fail(at, "expected an array, got " + Describe(j));
            ops.listResize(address, j.size());
            for (std::size_t i = 0; i < j.size(); ++i)
                LoadValue(ops.listElement(address, i), *ops.elementOps, j[i], at + "/" + std::to_string(i));
            return;
        }
        }
    }

    template <class T>
    T ReadPlain(const Json& j, const std::string& at) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(at, "expected a boolean, got " + Describe(j));
            return j.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(at, "expected a string, got " + Describe(j));
            return j.get<std::string>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail(at, "expected a number, got " + Describe(j));
            return j.get<T>();
        } else if constexpr (std::is_same_v<T, Vec2>) {
            const auto v = Floats(j, at, 2, 2);
            return {v[0], v[1]};
        } else if constexpr (std::is_same_v<T, Vec3>) {
            const auto v = Floats(j, at, 3, 3);
            return {v[0], v[1], v[2]};
        } else if constexpr (std::is_same_v<T, Quat>) {
            // Three numbers are Euler angles in degrees; four are the quaternion itself.
            const auto v = Floats(j, at, 3, 4);
            return v.size() == 3 ? Quat::Euler(v[0], v[1], v[2]) : Quat::Normalize({v[0], v[1], v[2], v[3]});
        }
    }

    template <class I>
    I ReadInteger(const Json& j, const std::string& at) const {
        if (!j.is_number_integer()) Fail(at, "expected an integer, got " + Describe(j));
        const std::int64_t v = j.get<std::int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            Fail(at, "integer out of range");
        return static_cast<I>(v);
    }

    std::vector<float> Floats(const Json& j, const std::string& at, std::size_t min, std::size_t max) const {
        const std::string want =
            min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max);
        if (!j.is_array() || j.size() < min || j.size() > max)
            Fail(at, "expected an array of " + want + " numbers, got " + Describe(j));
        std::vector<float> v;
        for (const Json& e : j) {
            if (!e.is_number()) Fail(at, "expected an array of " + want + " numbers");
            v.push_back(e.get<float>());
        }
        return v;
    }

    // [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    Colour ReadColour(const Json& j, const std::string& at) const {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) Fail(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            auto byte = [&](std::size_t i) {
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        const auto v = Floats(j, at, 3, 4);
        return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    }

    // Keys as [time, value] or [time, value, inTangent, outTangent].
    AnimationCurve ReadCurve(const Json& j, const std::string& at) const {
        if (!j.is_array()) Fail(at, "expected an array of keys, got " + Describe(j));
        AnimationCurve curve;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string keyAt = at + "/" + std::to_string(i);
            if (!j[i].is_array() || (j[i].size() != 2 && j[i].size() != 4))
                Fail(keyAt, "a key is [time, value] or [time, value, inTangent, outTangent]");
            const auto v = Floats(j[i], keyAt, 2, 4);
            curve.keys.push_back({v[0], v[1], v.size() == 4 ? v[2] : 0.0f, v.size() == 4 ? v[3] : 0.0f});
        }
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        return curve;
    }

    std::int64_t ReadEnum(const FieldOps& ops, const Json& j, const std::string& at) const {
        if (j.is_number_integer()) return j.get<std::int64_t>();
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (std::size_t i = 0; i < ops.enumCount; ++i)
                if (ops.enumEntries[i].name == name) return ops.enumEntries[i].value;
            Fail(at, "unknown value \"" + name + "\"");
        }
        Fail(at, "expected a name or an integer, got " + Describe(j));
    }

    // ---- references, resolved once the whole file is built

    struct PendingRef {
        void* address;
        const FieldOps* ops;
        std::string text;
        std::string at;
    };

    void QueueRef(void* address, const FieldOps& ops, const Json& j, const std::string& at) {
        if (j.is_null()) {
            ops.refStore(address, nullptr);
            return;
        }
        if (!j.is_string())
            Fail(at, "expected a reference (null, \"@asset\" or \"#path\"), got " + Describe(j));
        const std::string text = j.get<std::string>();
        if (text.empty() || (text[0] != '@' && text[0] != '#'))
            Fail(at, "a reference starts with '@' (an asset) or '#' (an object of this file)");
        pending_.push_back({address, &ops, text, at});
    }

    void ResolveRefs(SceneObject* fileRoot) {
        for (const PendingRef& p : pending_) {
            const RefText r = ParseRef(p.text);
            Object* base = nullptr;
            if (p.text[0] == '@') {
                base = LoadOther(r.asset, p.at);
            } else {
                if (!fileRoot) Fail(p.at, "\"" + p.text + "\": '#' references need an object hierarchy");
                base = fileRoot;
            }
            Object* target = Pick(base, r, p);
            p.ops->refStore(p.address, target);
        }
        pending_.clear();
        Validate();
    }

    // Records that can check themselves (a signal's calls name existing methods) do so once every
    // reference of the file is resolved.
    class Validator : public FieldVisitor {
    public:
        Validator(const FileLoader& loader, std::string path) : loader_(loader), path_(std::move(path)) {}
        void Visit(const FieldAccess& f) override { Check(f.address, *f.ops, path_ + "/" + f.name); }

    private:
        void Check(void* address, const FieldOps& ops, const std::string& at) {
            if (ops.kind == FieldKind::Record) {
                std::string problem;
                if (ops.validate && !ops.validate(address, problem)) loader_.Fail(at, problem);
                Validator inner(loader_, at);
                ops.visitRecord(address, inner);
            } else if (ops.kind == FieldKind::List && (ops.elementOps->kind == FieldKind::Record ||
                                                       ops.elementOps->kind == FieldKind::List)) {
                for (std::size_t i = 0; i < ops.listSize(address); ++i)
                    Check(ops.listElement(address, i), *ops.elementOps, at + "/" + std::to_string(i));
            }
        }
        const FileLoader& loader_;
        std::string path_;
    };

    void Validate() {
        for (const auto& [object, path] : loaded_) {
            Validator v(*this, path);
            object->GetTypeInfo().visitFields(*object, v);
        }
        loaded_.clear();
    }

    Object* Pick(Object* base, const RefText& r, const PendingRef& p) const {
        auto* object = dynamic_cast<SceneObject*>(base);
        if (!r.path.empty()) {
            if (!object) Fail(p.at, "dangling reference \"" + p.text + "\": the asset has no objects");
            object = object->FindChild(r.path);
            if (!object) Fail(p.at, "dangling reference \"" + p.text + "\": no object at that path");
            base = object;
        }
        if (!r.type.empty()) {
            if (!object) Fail(p.at, "dangling reference \"" + p.text + "\": the asset has no components");
            base = FindComponentByTypeName(*object, r.type);
            if (!base) Fail(p.at, "dangling reference \"" + p.text + "\": no component " + r.type + " there");
        }
        if (p.ops->refAccepts(base)) return base;
        // An object stands for its first component of the field's type.
        if (object && r.type.empty())
            for (const auto& c : object->Components())
                if (p.ops->refAccepts(c.get())) return c.get();
        Fail(p.at, "\"" + p.text + "\" is not a " + std::string(p.ops->refTargetName));
    }

    Object* LoadOther(const std::string& assetPath, const std::string& at) const {
        if (!key_.empty()) db_.dependents_[assetPath].insert(key_);
        try {
            return &db_.Load(assetPath);
        } catch (const ContentError& e) {
            // A missing asset is reported where it is referenced; a broken one where it is broken.
            if (e.Problem() == "no such asset")
                Fail(at, "\"@" + assetPath + "\": no such asset (" + e.File() + ")");
            throw;
        }
    }

    void NoteLoaded(Object& object, const std::string& path) { loaded_.push_back({&object, path}); }

    AssetDatabase& db_;
    std::string file_;
    std::string key_; // the asset path of the file, for the users of what it references
    std::vector<PendingRef> pending_;
    std::vector<std::pair<Object*, std::string>> loaded_; // components and assets filled from this file
};

// Fonts and sprites ship with the content, so the UI of this content draws with them.
AssetDatabase::AssetDatabase(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    FontAtlas::SetFontDirectory(root_ / "fonts");
    UiTextures::SetContentRoot(root_);
}

AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::FileNameOf(std::string_view assetPath) const {
    return (root_ / (std::string(assetPath) + ".json")).string();
}

Object& AssetDatabase::Load(std::string_view assetPath) {
    const std::string key(assetPath);
    if (const auto it = assets_.find(key); it != assets_.end()) return *it->second;
    try {
        return Build(
            key, [&](std::unique_ptr<Object> made) -> Object& { return *(assets_[key] = std::move(made)); });
    } catch (...) {
        assets_.erase(key);
        throw;
    }
}

std::unique_ptr<Object> AssetDatabase::LoadFresh(std::string_view assetPath) {
    std::unique_ptr<Object> fresh;
    Build(std::string(assetPath),
          [&](std::unique_ptr<Object> made) -> Object& { return *(fresh = std::move(made)); });
    return fresh;
}

Object& AssetDatabase::Build(const std::string& key,
                             const std::function<Object&(std::unique_ptr<Object>)>& adopt) {
    const std::filesystem::path full = FileNameOf(key);
    if (key.find("..") != std::string::npos || !std::filesystem::is_regular_file(full))
        throw ContentError(full.string(), "", "no such asset");
    loading_.insert(key);
    try {
        FileLoader loader(*this, full.string(), key);
        const Json j = loader.Parse(full);
        if (!j.is_object()) loader.Fail("", "expected an object, got " + Describe(j));
        Object* made = nullptr;
        if (j.contains("type")) {
            const Json& typeName = j["type"];
            const TypeInfo* type =
                typeName.is_string() ? TypeRegistry::Instance().Find(typeName.get<std::string>()) : nullptr;
            if (!type || type->isComponent || !type->create)
                loader.Fail("/type", "unknown asset type " + typeName.dump());
            std::unique_ptr<Object> asset = type->create();
            if (auto* def = dynamic_cast<DefinitionAsset*>(asset.get())) def->SetName(key);
            made = &adopt(std::move(asset)); // registered first, so that references back to it resolve
            loader.LoadObjectFields(*made, j, "", /*skipType=*/true);
            loader.NoteLoaded(*made, "");
            loader.ResolveRefs(nullptr);
            if (auto* def = dynamic_cast<DefinitionAsset*>(made)) def->OnLoaded(root_);
        } else {
            std::unique_ptr<SceneObject> root = loader.BuildObject(j, "");
            auto* rootPtr = static_cast<SceneObject*>(&adopt(std::move(root)));
            made = rootPtr;
            loader.ResolveRefs(rootPtr);
            rootPtr->RecomputeActiveFlags();
        }
        loading_.erase(key);
        return *made;
    } catch (...) {
        loading_.erase(key);
        throw;
    }
}

Object* AssetDatabase::Find(std::string_view assetPath) const {
    const auto it = assets_.find(std::string(assetPath));
    return it == assets_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AssetDatabase::LoadedUnder(std::string_view folder) const {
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
            if (ec != std::errc() || end != part.data() + part.size() ||
                index >= at->ops->listSize(at->address))
                return std::nullopt;
            at = FieldAccess{at->name, at->ops->listElement(at->address, index), at->ops->elementOps};
            continue;
        }
        if (at) {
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
        for (std::size_t i = 0; i < to.size(); ++i)
            to[i].ops->copy(to[i].address, from[i].address);
    }
    const std::optional<FieldAccess> into = FieldAt(*scratch, fieldPath);
    FileLoader loader(*this, file);
    Json value;
    try {
        value = Json::parse(json.begin(), json.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        loader.Fail(at, std::string("malformed JSON: ") + e.what());
    }
    loader.LoadValue(into->address, *into->ops, value, at);
    const auto* component = dynamic_cast<const Component*>(&owner);
    loader.NoteLoaded(*scratch, "");
    loader.ResolveRefs(component ? &component->GetSceneObject().Node().Root().GetSceneObject() : nullptr);
    target->ops->copy(target->address, into->address);
}

std::vector<std::string> AssetDatabase::Dependents(std::string_view assetPath) const {
    const auto it = dependents_.find(std::string(assetPath));
    if (it == dependents_.end()) return {};
    std::vector<std::string> users;
    for (const std::string& user : it->second)
        if (assets_.count(user)) users.push_back(user);
    std::sort(users.begin(), users.end());
    return users;
}

SceneObject& AssetDatabase::LoadTemplate(std::string_view assetPath) {
    auto* root = dynamic_cast<SceneObject*>(&Load(assetPath));
    if (!root) throw ContentError(FileNameOf(assetPath), "", "is a definition asset, not a template");
    return *root;
}

void AssetDatabase::LoadAll() {
    for (const char* folder : {"defs", "materials", "audio", "templates", "sections"}) {
        const std::filesystem::path dir = root_ / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::string rel = std::filesystem::relative(f, root_).replace_extension().generic_string();
            Load(rel);
        }
    }
}

SceneObject& AssetDatabase::LoadScene(std::string_view assetPath, Scene& scene) {
    const std::filesystem::path full = FileNameOf(assetPath);
    if (!std::filesystem::is_regular_file(full)) throw ContentError(full.string(), "", "no such asset");
    FileLoader loader(*this, full.string());
    const Json j = loader.Parse(full);
    std::unique_ptr<SceneObject> root = loader.BuildObject(j, "");
    loader.ResolveRefs(root.get());
    return scene.AddRoot(std::move(root));
}

} // namespace engine
