#include "platform/dev/ContentReloader.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DefinitionAsset.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;

constexpr std::string_view kJson = ".json";

// Field by field through the one field list, as cloning copies.
void CopyFields(Object& into, Object& from) {
    std::vector<FieldAccess> source, target;
    FieldCollector collectSource(source), collectTarget(target);
    from.GetTypeInfo().visitFields(from, collectSource);
    into.GetTypeInfo().visitFields(into, collectTarget);
    for (std::size_t i = 0; i < target.size(); ++i)
        target[i].ops->copy(target[i].address, source[i].address);
}

void RemapTree(SceneObject& object, const ObjectMap& map) {
    for (const auto& c : object.Components())
        Scene::RemapReferences(*c, map);
    for (std::size_t i = 0; i < object.Node().ChildCount(); ++i)
        RemapTree(object.Node().Child(i).GetSceneObject(), map);
}

bool SameComponentTypes(const SceneObject& a, const SceneObject& b) {
    if (a.Components().size() != b.Components().size()) return false;
    for (std::size_t i = 0; i < a.Components().size(); ++i)
        if (&a.Components()[i]->GetTypeInfo() != &b.Components()[i]->GetTypeInfo()) return false;
    return true;
}

// The template keeps its root object and root components (what other assets and the pools hold);
// its children are the new file's, and references to the new root are pointed at the kept one.
void ReplaceTemplate(SceneObject& kept, SceneObject& fresh) {
    ObjectMap map{{&fresh, &kept}};
    for (std::size_t i = 0; i < kept.Components().size(); ++i) {
        Component& into = *kept.Components()[i];
        Component& from = *fresh.Components()[i];
        CopyFields(into, from);
        into.SetEnabled(from.enabled());
        map[&from] = &into;
    }
    kept.ReleaseDetachedChildren(); // the old children go now: nothing in the world is made of them
    for (auto& child : fresh.ReleaseDetachedChildren())
        kept.AdoptDetached(std::move(child));
    kept.SetName(fresh.GetName());
    kept.SetActive(fresh.activeSelf());
    kept.Node().SetLocalPositionAndRotation(fresh.Node().LocalPosition(), fresh.Node().LocalRotation());
    kept.Node().SetLocalScale(fresh.Node().LocalScale());
    RemapTree(kept, map);
    kept.RecomputeActiveFlags();
}

} // namespace

ContentReloader::Result ContentReloader::Reload(std::string_view file) {
    Object* loaded = nullptr;
    std::string assetPath;
    if (file.size() > kJson.size() && file.substr(file.size() - kJson.size()) == kJson) {
        assetPath = std::string(file.substr(0, file.size() - kJson.size()));
        loaded = content_.Find(assetPath);
    }
    if (!loaded) {
        Debug::Log("content changed: " + std::string(file) + " is read at start only");
        return Result::NotLoaded;
    }
    try {
        ReloadAsset(assetPath);
    } catch (const ContentError& e) {
        lastError_ = e.what();
        lastErrorFile_ = file;
        Debug::LogError(lastError_);
        return Result::Rejected;
    }
    if (dynamic_cast<SceneObject*>(loaded)) ReloadUsers(assetPath); // a definition stays the same object
    if (lastErrorFile_ == file) lastError_.clear();
    Debug::Log("content reloaded: " + std::string(file));
    return Result::Reloaded;
}

void ContentReloader::ReloadAsset(const std::string& assetPath) {
    Object& kept = *content_.Find(assetPath);
    const std::unique_ptr<Object> fresh = content_.LoadFresh(assetPath);
    const std::string file = (content_.Root() / (assetPath + std::string(kJson))).string();
    if (&fresh->GetTypeInfo() != &kept.GetTypeInfo())
        throw ContentError(file, "", "the asset changed its kind; restart the game to load it");
    if (auto* def = dynamic_cast<DefinitionAsset*>(&kept)) {
        CopyFields(kept, *fresh);
        def->OnLoaded(content_.Root()); // what the asset keeps beside its fields (a sound's samples)
        return;
    }
    auto& keptRoot = static_cast<SceneObject&>(kept);
    auto& freshRoot = static_cast<SceneObject&>(*fresh);
    if (!SameComponentTypes(keptRoot, freshRoot))
        throw ContentError(file, "/components",
                           "the root's components changed; restart the game to load the template");
    ReplaceTemplate(keptRoot, freshRoot);
}

// Sections instance templates and definitions point into their children: those are built again from their own
// files, so they see the change. One that no longer loads keeps its old version and says why.
void ContentReloader::ReloadUsers(const std::string& assetPath) {
    std::unordered_set<std::string> done{assetPath};
    std::deque<std::string> queue;
    for (std::string& user : content_.Dependents(assetPath))
        queue.push_back(std::move(user));
    while (!queue.empty()) {
        const std::string user = std::move(queue.front());
        queue.pop_front();
        if (!done.insert(user).second) continue;
        try {
            ReloadAsset(user);
        } catch (const ContentError& e) {
            Debug::LogError(e.what());
            continue;
        }
        if (dynamic_cast<SceneObject*>(content_.Find(user)))
            for (std::string& next : content_.Dependents(user))
                queue.push_back(std::move(next));
    }
}

} // namespace engine
