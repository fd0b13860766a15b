#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/DebugGui.h"

namespace engine {

class AssetDatabase;
class Scene;

// The development mode's live inspector, in a debug UI window of its own: the tree of the scene's
// objects (a search box filters it by name or component type), the selected object's components and
// the definition assets of the content, with every field of their field lists. Fields are shown in
// the form content writes them and an edit goes through the loader's own reading of that form, so it
// sets exactly what loading the value would; a rejected edit changes nothing and shows the loader's line.
class SceneInspector {
public:
    SceneInspector(Scene& scene, AssetDatabase& content);
    ~SceneInspector();
    SceneInspector(const SceneInspector&) = delete;
    SceneInspector& operator=(const SceneInspector&) = delete;

    void Select(const Ref<SceneObject>& object) { selected_ = object; }
    const Ref<SceneObject>& Selected() const { return selected_; }
    // Selects what is under a point of the screen (pixels, origin bottom-left): the front-most UI
    // element, else the first collider along the camera's ray. False when nothing is there.
    bool Pick(Vec2 screenPoint);

    // While on, the next press in the game view picks (the Pick button turns it on).
    bool Picking() const { return picking_; }

    // The last rejected edit's line; empty after an accepted one.
    const std::string& LastError() const { return error_; }
    // The last written-back definition's line.
    const std::string& LastWrite() const { return written_; }

    void Draw(DebugGui& gui);

private:
    void DrawTree(DebugGui& gui, SceneObject& object);
    void DrawFiltered(DebugGui& gui, SceneObject& object);
    bool Matches(const SceneObject& object) const;
    void DrawSelected(DebugGui& gui);
    void DrawDefinitions(DebugGui& gui);
    void DrawFields(DebugGui& gui, Object& owner);
    void DrawField(DebugGui& gui, Object& owner, const FieldAccess& field, const std::string& path);
    void DrawReference(DebugGui& gui, Object& owner, const FieldAccess& field, const std::string& path);
    void Apply(Object& owner, const std::string& path, const std::string& json);
    void PickUnderPress();
    bool PickInWorld(Vec2 screenPoint);
    void WriteBack(Object& asset);

    Scene& scene_;
    AssetDatabase& content_;
    Ref<SceneObject> selected_;
    std::string filter_;
    std::string error_;
    std::string written_;
    bool picking_ = false;
    DebugGui::Id window_ = 0;
};

} // namespace engine
