// Instantiation: the clone of a hierarchy with every component's fields copied through its field
// list, then every reference that pointed inside the original remapped to the clone's counterpart.

#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Matches fields by position, not by name: the n-th field visited is filled from the n-th entry of
// source. Both must therefore come from the same type's field list, and each component needs a new
// copier, as index_ never goes back.
class FieldCopier : public FieldVisitor {
public:
    explicit FieldCopier(const std::vector<FieldAccess>& source) : source_(source) {}
    void Visit(const FieldAccess& f) override { f.ops->copy(f.address, source_[index_++].address); }

private:
    const std::vector<FieldAccess>& source_;
    std::size_t index_ = 0;
};

// Points copied references at the clones. A target missing from the map lies outside the original
// tree, so a reference to it is kept and stays shared by original and clone.
class RefRemapper : public FieldVisitor {
public:
    explicit RefRemapper(const CloneMap& map) : map_(map) {}
    void Visit(const FieldAccess& f) override { Remap(f.address, *f.ops); }

private:
    void Remap(void* address, const FieldOps& ops) {
        switch (ops.kind) {
        case FieldKind::Ref: {
            const Object* target = Object::Resolve(ops.refHandle(address));
            // An empty reference, or one whose target is gone, has nothing to look up and is left
            // as it is.
            if (!target) return;
            if (const auto it = map_.find(target); it != map_.end()) ops.refStore(address, it->second);
            return;
        }
        case FieldKind::Record:
            // Comes back through Visit for each of the record's fields, so references nested in
            // records are found at any depth.
            ops.visitRecord(address, *this);
            return;
        case FieldKind::List: {
            const FieldOps& e = *ops.elementOps;
            // Elements of other kinds cannot hold references, so a long list of numbers costs one
            // check and no walk.
            if (e.kind != FieldKind::Ref && e.kind != FieldKind::Record && e.kind != FieldKind::List) return;
            const std::size_t n = ops.listSize(address);
            for (std::size_t i = 0; i < n; ++i)
                Remap(ops.listElement(address, i), e);
            return;
        }
        default:
            return;
        }
    }

    const CloneMap& map_;
};

// Remembers which clone belongs to which source, so that fields can be copied after the whole tree
// is built.
struct ComponentPair {
    const Component* source;
    Component* clone;
};

// Clones one object without its children, which Build adds. The new components still have their
// default field values; map and pairs record them for the later passes.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CloneMap& map,
                                       std::vector<ComponentPair>& pairs) {
    auto clone = std::make_unique<SceneObject>(src.GetName());
    map[&src] = clone.get();
    clone->SetActive(src.activeSelf());
    SceneNode& node = clone->Node();
    node.SetLocalPositionAndRotation(src.Node().LocalPosition(), src.Node().LocalRotation());
    node.SetLocalScale(src.Node().LocalScale());
    for (const auto& c : src.Components()) {
        const TypeInfo& type = c->GetTypeInfo();
        if (!type.create)
            throw std::logic_error("cannot clone a component of abstract type " + std::string(type.name));
        std::unique_ptr<Object> made = type.create();
        auto* component = static_cast<Component*>(made.release());
        // The component has no owner yet, so this sets the flag and calls no hook.
        component->SetEnabled(c->enabled());
        map[c.get()] = component;
        pairs.push_back({c.get(), component});
        clone->AddComponent(std::unique_ptr<Component>(component)); // out of the world: no hooks yet
    }
    return clone;
}

} // namespace

// Works in three passes: build the tree, copy the fields, remap the references. Remapping comes
// last because a component may refer to an object cloned after it, and because copying first
// writes references to the original.
std::unique_ptr<SceneObject> Scene::CloneDetached(const SceneObject& original) {
    CloneMap map;
    std::vector<ComponentPair> pairs;
    // Children are cloned depth first and attached as they come, so the tree mirrors the original.
    struct Builder {
        CloneMap& map;
        std::vector<ComponentPair>& pairs;
        std::unique_ptr<SceneObject> Build(const SceneObject& src) {
            std::unique_ptr<SceneObject> clone = CloneTree(src, map, pairs);
            for (std::size_t i = 0; i < src.Node().ChildCount(); ++i)
                clone->AdoptDetached(Build(src.Node().Child(i).GetSceneObject()));
            return clone;
        }
    } builder{map, pairs};
    std::unique_ptr<SceneObject> root = builder.Build(original);

    std::vector<FieldAccess> source;
    for (const ComponentPair& p : pairs) {
        source.clear();
        const TypeInfo& type = p.source->GetTypeInfo();
        FieldCollector collect(source);
        // The visitor wants a mutable object, but collecting only notes the fields' addresses; the
        // copier then reads through them.
        type.visitFields(const_cast<Component&>(*p.source), collect);
        FieldCopier copier(source);
        type.visitFields(*p.clone, copier);
    }
    RefRemapper remapper(map);
    for (const ComponentPair& p : pairs)
        p.clone->GetTypeInfo().visitFields(*p.clone, remapper);
    // Waits until the children are adopted, since whether an object is active in the hierarchy
    // depends on its ancestors.
    root->RecomputeActiveFlags();
    return root;
}

void Scene::RemapReferences(Object& object, const CloneMap& map) {
    RefRemapper remapper(map);
    object.GetTypeInfo().visitFields(object, remapper);
}

// Builds the clone outside the world, so that no hook runs before every field is copied and remapped.
SceneObject& Scene::Instantiate(const SceneObject& original, SceneNode* parent) {
    // A parent decides the scene, even if another one is current. A parent that is in no scene
    // leads to the exception below, not to the current scene.
    Scene* scene = parent ? parent->GetSceneObject().GetScene() : Current();
    if (!scene) throw std::logic_error("Instantiate needs a running scene");
    std::unique_ptr<SceneObject> root = CloneDetached(original);
    // Only the root is renamed: "Tree" becomes "Tree(Clone)", while its children keep their names.
    root->SetName(original.GetName() + "(Clone)");
    return scene->Attach(std::move(root), parent);
}

} // namespace engine
