#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/ContentError.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {

class Font;
class Scene;

// The authored game under one content folder. Assets are named by their path below the folder
// without ".json" ("templates/Runner", "defs/CoreDef"):
//   - a file whose root has a "type" member is a definition asset of that registered type;
//   - any other file is an object hierarchy: a template (kept out of the world) or a scene.
// Every problem throws ContentError naming the file, the JSON path and the problem.
//
// Reference forms in fields: null; "@templates/Runner" (an asset, or with ":Type" a component of
// its root, or "@templates/Runner#Body:Type" inside it); "#Body/Mover" (an object of the file being
// loaded, by its path from the root), "#Body:PhysicsBody" (a component of it), "#" (the root).
class AssetDatabase {
public:
    // `budget`: objects and components the whole content may hold (kContentBudget by default).
    explicit AssetDatabase(std::filesystem::path contentRoot, std::size_t budget = kContentBudget);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Loads the asset on first use; later calls return the same object.
    Object& Load(std::string_view assetPath);
    SceneObject& LoadTemplate(std::string_view assetPath);
    // The asset itself, or for a component type the first such component on the template's root.
    template <class T>
    Ref<T> Get(std::string_view assetPath) {
        Object& asset = Load(assetPath);
        if (auto* t = dynamic_cast<T*>(&asset)) return Ref<T>(t);
        if constexpr (std::is_base_of_v<Component, T>)
            if (auto* root = dynamic_cast<SceneObject*>(&asset)) return root->GetComponent<T>();
        return {};
    }

    // Loads every asset under defs/, materials/, audio/, templates/ and sections/, so a broken file
    // stops the start.
    void LoadAll();

    // Builds the scene file's hierarchy and hands it to the scene, which brings it to life; the scene
    // draws its texts with this content's font.
    SceneObject& LoadScene(std::string_view assetPath, Scene& scene);

    // The typeface of the content's fonts/ folder, baked when a text first needs it.
    Ref<Font> GameFont();

    std::size_t LoadedCount() const { return assets_.size(); }

    // Development: the loaded asset at that path, or nullptr (nothing is loaded by asking).
    Object* Find(std::string_view assetPath) const;
    // Development: the file's asset built again, as Load would build it, but kept out of the database
    // (references back to the path find the asset already loaded there). Throws ContentError.
    std::unique_ptr<Object> LoadFresh(std::string_view assetPath);
    // The loaded assets whose files reference or instance this one, directly.
    std::vector<std::string> Dependents(std::string_view assetPath) const;
    // The paths of the loaded assets below a folder ("defs"), sorted.
    std::vector<std::string> LoadedUnder(std::string_view folder) const;
    // The asset path of a loaded asset (a definition, a template's root), empty for anything else.
    std::string PathOf(const Object& asset) const;

    // Development: sets one field of an object (a definition, a component) from its content text, as
    // loading a file would set it. fieldPath names the field and, inside records and lists, the member
    // ("princess/maxFood", "teams/1/color"); '#' references start at the component's root object.
    // Text that does not load throws ContentError naming the file and the field, and changes nothing.
    void SetField(Object& owner, std::string_view fieldPath, std::string_view json);

    // Objects and components the whole content may hold (templates, their instances, scenes), so
    // that no content, however written, takes the memory of the machine.
    static constexpr std::size_t kContentBudget = 200'000;
    static constexpr std::string_view kNoSuchAsset = "no such asset";
    static constexpr std::string_view kOutside = "outside the content folder";

private:
    class FileLoader;
    friend class FileLoader;

    std::string FileNameOf(std::string_view assetPath) const;
    void CheckFonts() const;
    using Adopt = std::function<Object&(std::unique_ptr<Object>)>;
    // Builds the file's asset. adopt takes the new object before its references resolve and returns
    // it, so that references back to the file find whatever is registered under its path.
    Object& Build(const std::string& key, const Adopt& adopt);
    Object& BuildFile(FileLoader& loader, const std::string& key, const std::filesystem::path& full,
                      const Adopt& adopt);
    [[noreturn]] static void Rethrow(const FileLoader& loader, const std::filesystem::path& full);

    static constexpr const char* kFontsKey = "fonts";

    std::filesystem::path root_;
    std::size_t budget_;
    std::size_t spent_ = 0; // objects and components loaded so far, against budget_
    std::unordered_map<std::string, std::unique_ptr<Object>> assets_;
    std::unordered_set<std::string> loading_;
    std::unordered_map<std::string, std::unordered_set<std::string>> dependents_; // asset -> its users
};

} // namespace engine
