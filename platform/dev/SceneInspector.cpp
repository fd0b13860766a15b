/*
 * Draws the inspector window from a DebugGui callback and turns what is changed there into content
 * edits. Draw goes through a pending pick, the object tree or the search matches, the selected
 * object's components, the loaded definitions and the last messages. Field editors work on copies
 * and send the new value as JSON text, with a slash-separated path, to Apply, which hands it to
 * the asset database and keeps the error. The selection is a Ref looked up anew when drawn, since
 * its object may be destroyed in between.
 */
#include "platform/dev/SceneInspector.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentError.h"
#include "platform/assets/DefinitionAsset.h"
#include "platform/core/Log.h"
#include "platform/dev/DefinitionWriter.h"
#include "platform/dev/FieldText.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

const Colour kNote{0.6f, 0.6f, 0.6f};
const Colour kError{1, 0.35f, 0.3f};
// How far the pick ray reaches, metres: past anything an arena holds.
constexpr float kPickDistance = 1000.0f;

bool ContainsNoCase(std::string_view text, std::string_view part) {
    // Compares byte by byte, so case is ignored for single-byte letters alone. The casts matter:
    // tolower is undefined for a negative char, which a byte above 127 can be.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

std::string Label(const SceneObject& object) {
    return object.activeSelf() ? object.GetName() : object.GetName() + "  (inactive)";
}

std::string JoinNumbers(const double* values, int count, bool asFloat) {
    // One number stays bare and several become an array: 1.5 gives "1.5", while 1 and 2.5 give
    // "[1,2.5]".
    std::string json = count > 1 ? "[" : "";
    for (int i = 0; i < count; ++i)
        json += (i ? "," : "") + FieldText::Number(values[i], asFloat);
    return json + (count > 1 ? "]" : "");
}

} // namespace

SceneInspector::SceneInspector(Scene& scene, AssetDatabase& content) : scene_(scene), content_(content) {
    // The callback holds this, so the destructor has to remove it.
    window_ = DebugGui::Add([this](DebugGui& gui) { Draw(gui); });
}

SceneInspector::~SceneInspector() {
    DebugGui::Remove(window_);
}

bool SceneInspector::Pick(Vec2 screenPoint) {
    // The UI lies over the world, so it is asked first and its first hit wins. When nothing is hit
    // at all, the old selection stays.
    std::vector<Ref<UiRect>> hits;
    UiEventSystem::RaycastAll(screenPoint, hits);
    if (!hits.empty()) {
        selected_ = Ref<SceneObject>(hits.front()->GetSceneObject());
        return true;
    }
    return PickInWorld(screenPoint);
}

// Triggers count: a drop zone is picked like anything solid.
bool SceneInspector::PickInWorld(Vec2 screenPoint) {
    const Ref<Camera> camera = RenderWorld::Of(scene_).MainCamera();
    if (!camera.alive()) return false;
    RaycastHit hit;
    if (!PhysicsWorld::Of(scene_).Raycast(camera->ScreenPointToRay(screenPoint), kPickDistance, hit, true))
        return false;
    selected_ = Ref<SceneObject>(hit.collider->GetSceneObject());
    return true;
}

void SceneInspector::PickUnderPress() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        // A press counts in the frame it begins. One press ends picking, whether or not it hit
        // something, and presses kept by the debug UI do not arrive here.
        if (touch.phase != TouchPhase::Began) continue;
        picking_ = false;
        Pick(touch.position);
        return;
    }
}

void SceneInspector::Draw(DebugGui& gui) {
    // Done outside the window block, so a press is still picked while the inspector is collapsed.
    if (picking_) PickUnderPress();
    if (gui.BeginWindow("Inspector")) {
        gui.BeginRow("", "");
        if (gui.Button(picking_ ? "Picking: press the game" : "Pick", picking_ ? kNote : Colour::White()))
            picking_ = !picking_;
        gui.EndRow();
        // The filter changes on Enter, so the list below does not follow each typed letter.
        gui.EditText("Search", filter_);
        if (gui.Header("Scene"))
            for (const auto& root : scene_.Roots()) {
                if (filter_.empty())
                    DrawTree(gui, *root);
                else
                    DrawFiltered(gui, *root);
            }
        DrawSelected(gui);
        DrawDefinitions(gui);
        if (!written_.empty()) gui.Text(written_, kNote);
        if (!error_.empty()) gui.Text(error_, kError);
    }
    gui.EndWindow();
}

void SceneInspector::DrawTree(DebugGui& gui, SceneObject& object) {
    const std::size_t children = object.Node().ChildCount();
    // Siblings may share a name; the instance ID keeps their open state and clicks apart.
    gui.PushScope(object.GetInstanceID());
    bool clicked = false;
    const bool open =
        gui.TreeNode(Label(object), children == 0, selected_ == Ref<SceneObject>(object), clicked);
    if (clicked) selected_ = Ref<SceneObject>(object);
    // Children of a closed node are not visited, so the cost follows what is unfolded. TreePop
    // belongs to an open node alone.
    if (open) {
        for (std::size_t i = 0; i < object.Node().ChildCount(); ++i)
            DrawTree(gui, object.Node().Child(i).GetSceneObject());
        gui.TreePop();
    }
    gui.PopScope();
}

// While searching, the matches in tree order, flat, each with its place in the hierarchy.
void SceneInspector::DrawFiltered(DebugGui& gui, SceneObject& object) {
    if (Matches(object)) {
        gui.PushScope(object.GetInstanceID());
        bool clicked = false;
        // Drawn as a leaf, which counts as open and so needs its TreePop at once; that keeps the
        // list flat.
        if (gui.TreeNode(Label(object), true, selected_ == Ref<SceneObject>(object), clicked)) gui.TreePop();
        if (clicked) selected_ = Ref<SceneObject>(object);
        gui.PopScope();
    }
    // The search goes on below an object that does not match, so a hit deep in the tree is found
    // even when its parents are not shown.
    for (std::size_t i = 0; i < object.Node().ChildCount(); ++i)
        DrawFiltered(gui, object.Node().Child(i).GetSceneObject());
}

bool SceneInspector::Matches(const SceneObject& object) const {
    if (ContainsNoCase(object.GetName(), filter_)) return true;
    // A filter such as "coll" also finds an object by a component type named Collider, whatever
    // the object's own name.
    for (const auto& c : object.Components())
        if (ContainsNoCase(c->GetTypeInfo().name, filter_)) return true;
    return false;
}

void SceneInspector::DrawSelected(DebugGui& gui) {
    SceneObject* object = selected_.TryGet();
    // Nothing selected and a destroyed selection look the same here: the section is left out.
    if (!object || !gui.Header("Object " + object->GetName())) return;
    bool active = object->activeSelf();
    if (gui.EditBool("active", active)) object->SetActive(active);
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // The index keeps two components of one type apart.
        gui.PushScope(static_cast<int>(i));
        // The checkbox value is done with by now; active just receives the click, which is not
        // used.
        if (gui.TreeNode(c.GetTypeInfo().name, false, false, active)) {
            bool enabled = c.enabled();
            if (gui.EditBool("enabled", enabled)) c.SetEnabled(enabled);
            DrawFields(gui, c);
            gui.TreePop();
        }
        gui.PopScope();
    }
}

// The definitions the game reads its rules from, in path order.
void SceneInspector::DrawDefinitions(DebugGui& gui) {
    if (!gui.Header("Definitions")) return;
    const std::vector<std::string> paths = content_.LoadedUnder("defs");
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Object* asset = content_.Find(paths[i]);
        gui.PushScope(static_cast<int>(i));
        bool clicked = false;
        if (gui.TreeNode(paths[i], false, false, clicked)) {
            gui.BeginRow("", "");
            if (gui.Button("Write to file", Colour::White())) WriteBack(*asset);
            gui.EndRow();
            DrawFields(gui, *asset);
            gui.TreePop();
        }
        gui.PopScope();
    }
}

void SceneInspector::DrawFields(DebugGui& gui, Object& owner) {
    // Collected anew on each call, so no field address is kept from one frame to the next.
    std::vector<FieldAccess> fields;
    FieldCollector collect(fields);
    owner.GetTypeInfo().visitFields(owner, collect);
    for (const FieldAccess& f : fields)
        DrawField(gui, owner, f, f.name);
}

// Each editor turns its value into content text and hands it to the loader (Apply).
void SceneInspector::DrawField(DebugGui& gui, Object& owner, const FieldAccess& field,
                               const std::string& path) {
    // The path names the field from its owner down: entry 2 of a list items in a record wave is
    // "wave/items/2". The editors below change a copy; the field itself is left for Apply to set.
    const FieldOps& ops = *field.ops;
    void* a = field.address;
    const char* name = field.name;
    switch (ops.kind) {
    case FieldKind::Bool: {
        bool v = *static_cast<bool*>(a);
        if (gui.EditBool(name, v)) Apply(owner, path, v ? "true" : "false");
        break;
    }
    case FieldKind::Int:
    case FieldKind::Int64: {
        std::int64_t v =
            ops.kind == FieldKind::Int ? *static_cast<std::int32_t*>(a) : *static_cast<std::int64_t*>(a);
        if (gui.EditInteger(name, v)) Apply(owner, path, std::to_string(v));
        break;
    }
    case FieldKind::Float:
    case FieldKind::Double: {
        // The width goes along because a float widened to double needs its short text back: 0.1f
        // is sent as 0.1.
        const bool isFloat = ops.kind == FieldKind::Float;
        double v = isFloat ? *static_cast<float*>(a) : *static_cast<double*>(a);
        if (gui.EditNumbers(name, &v, 1)) Apply(owner, path, JoinNumbers(&v, 1, isFloat));
        break;
    }
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Quat: {
        const int n = ops.kind == FieldKind::Vec2 ? 2 : ops.kind == FieldKind::Vec3 ? 3 : 4;
        const auto* f = static_cast<const float*>(a); // the components in order, x first
        // Room for the longest case; entries from n on stay unset and are not read.
        double v[4];
        for (int i = 0; i < n; ++i)
            v[i] = f[i];
        if (gui.EditNumbers(name, v, n)) Apply(owner, path, JoinNumbers(v, n, true));
        break;
    }
    case FieldKind::Colour: {
        const Colour& c = *static_cast<Colour*>(a);
        float rgba[4] = {c.r, c.g, c.b, c.a};
        if (gui.EditColour(name, rgba)) {
            const double v[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
            Apply(owner, path, JoinNumbers(v, 4, true));
        }
        break;
    }
    case FieldKind::Enum: {
        std::vector<std::string> names;
        // Stays -1 when no entry has the value. EditChoice returns true only after setting index
        // to a listed entry, so names[index] is in range below.
        int index = -1;
        for (std::size_t i = 0; i < ops.enumCount; ++i) {
            names.emplace_back(ops.enumEntries[i].name);
            if (ops.enumEntries[i].value == ops.enumGet(a)) index = static_cast<int>(i);
        }
        if (gui.EditChoice(name, index, names)) Apply(owner, path, FieldText::Quoted(names[index]));
        break;
    }
    case FieldKind::String: {
        std::string v = *static_cast<std::string*>(a);
        if (gui.EditText(name, v)) Apply(owner, path, FieldText::Quoted(v));
        break;
    }
    case FieldKind::Ref:
        DrawReference(gui, owner, field, path);
        break;
    case FieldKind::Curve: {
        // A curve has no widget of its own: its keys are edited as text, each as [time, value,
        // inTangent, outTangent].
        std::string json = FieldText::Json(a, ops, content_, &owner);
        if (gui.EditText(name, json)) Apply(owner, path, json);
        break;
    }
    case FieldKind::Record: {
        bool clicked = false;
        // The break leaves the switch and not the method, so the note at the end is drawn for a
        // closed record too.
        if (!gui.TreeNode(name, false, false, clicked)) break;
        std::vector<FieldAccess> members;
        CollectFields(a, ops, members);
        for (const FieldAccess& m : members)
            DrawField(gui, owner, m, path + "/" + m.name);
        gui.TreePop();
        break;
    }
    case FieldKind::List: {
        bool clicked = false;
        const std::size_t n = ops.listSize(a);
        if (!gui.TreeNode(std::string(name) + " [" + std::to_string(n) + "]", false, false, clicked)) break;
        // The whole list as text, for adding and removing entries; then each entry.
        std::string json = FieldText::Json(a, ops, content_, &owner);
        if (gui.EditText("all", json)) Apply(owner, path, json);
        // FieldAccess holds a plain pointer to the name, so the labels live in a vector, sized
        // beforehand, that outlasts the calls using them.
        std::vector<std::string> labels(n);
        for (std::size_t i = 0; i < n; ++i) {
            labels[i] = std::to_string(i);
            DrawField(gui, owner, FieldAccess{labels[i].c_str(), ops.listElement(a, i), ops.elementOps},
                      path + "/" + labels[i]);
        }
        gui.TreePop();
        break;
    }
    }
    if (field.readAtStart) gui.Text("  read at start: takes effect when the object is made again", kNote);
}

// A reference shows its target's name and its content path; the path can be typed anew.
void SceneInspector::DrawReference(DebugGui& gui, Object& owner, const FieldAccess& field,
                                   const std::string& path) {
    const Object* target = Object::Resolve(field.ops->refHandle(field.address));
    std::string text = FieldText::Reference(target, content_, &owner);
    gui.Text(std::string(field.name) + ": " + FieldText::ReferenceName(field.address, *field.ops), kNote);
    // The bare word null clears the reference; other text, say @defs/CoreDef, needs quotes to be a
    // JSON string.
    if (gui.EditText(field.name, text)) Apply(owner, path, text == "null" ? text : FieldText::Quoted(text));
}

void SceneInspector::WriteBack(Object& asset) {
    const auto* def = dynamic_cast<const DefinitionAsset*>(&asset);
    // The writer takes definitions alone; for another kind of asset the button does nothing.
    if (!def) return;
    std::string line;
    if (DefinitionWriter::Write(*def, content_, line)) {
        written_ = line;
        Debug::Log(line);
    } else {
        // error_ is shared with Apply, so the next field edit that succeeds removes this line.
        error_ = line;
        Debug::LogError(line);
    }
}

void SceneInspector::Apply(Object& owner, const std::string& path, const std::string& json) {
    // Field edits end here. A ContentError becomes the line shown in the window, and the editors
    // read the field again in the next frame, so they show what it really holds.
    try {
        content_.SetField(owner, path, json);
        error_.clear();
    } catch (const ContentError& e) {
        error_ = e.what();
        Debug::LogError(error_);
    }
}

} // namespace engine
