/*
 * Drives SceneInspector through a recording GUI, with no real window. A test queues an input with
 * EditNext or PressNext, the next Draw hands it to the inspector, and the recorded widgets, the
 * selection, the error line and the log show what happened. Edits are judged by comparing a
 * component's fields, as text, with those of one loaded from a file. The remaining tests cover the
 * object tree and its search, picking by screen point, and the list of definitions.
 */
#include "platform/dev/SceneInspector.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/dev/FieldText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/RecordingDebugGui.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using test::Probe;
using test::ProbeDef;

namespace {

// A content folder written by the test: a definition and a template whose Probe has every kind of field.
class SceneInspectorTest : public ::testing::Test {
protected:
    // Leaf and Plain start out the same. Tests edit Leaf, while Plain stays as the picture of an
    // unedited Probe.
    SceneInspectorTest() {
        Write("defs/Tuning.json", R"({ "type": "ProbeDef", "label": "tuning", "speed": 2.5 })");
        Write("templates/Leaf.json", LeafWith(""));
        Write("templates/Plain.json", LeafWith(""));
        db = std::make_unique<AssetDatabase>(folder.path());
        db->LoadAll();
    }

    // The members are put right after the "type" entry, so text that is not empty must begin with
    // a comma, as in ", \"flag\": true".
    static std::string LeafWith(const std::string& members) {
        return R"({ "name": "Leaf", "components": [ { "type": "Probe" )" + members +
               R"( } ], "children": [ { "name": "Tip" } ] })";
    }
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((folder.path() / file).parent_path());
        folder.Write(file, text);
    }
    // Every field of a component as content text: equal texts, equal values.
    std::string AllFields(Object& o) const { return AllFields(o, *db); }
    // Takes the database as a parameter because the edit test makes its own for each case and
    // cannot use the fixture's.
    static std::string AllFields(Object& o, const AssetDatabase& content) {
        std::vector<FieldAccess> fields;
        // The collector keeps a reference to the vector, and visitFields fills it through that.
        FieldCollector collect(fields);
        o.GetTypeInfo().visitFields(o, collect);
        std::string text;
        for (const FieldAccess& f : fields)
            text += std::string(f.name) + "=" + FieldText::Json(f.address, *f.ops, content, &o) + "\n";
        return text;
    }

    test::TestWorld world;
    test::TempDataFolder folder;
    std::unique_ptr<AssetDatabase> db;
    RecordingDebugGui gui;
};

TEST_F(SceneInspectorTest, AnEditSetsTheFieldExactlyAsLoadingThatValueWould) {
    struct Case {
        const char* label; // the editor, as the inspector draws it
        const char* edit;  // what is entered there
        const char* json;  // the same value in a content file
    };
    // The label is that of the editor, which need not be the name of the member: "count" sits
    // inside "record", and "all" edits the whole "peers" list at once.
    const Case cases[] = {
        {"flag", "true", R"("flag": true)"},
        {"number", "-42", R"("number": -42)"},
        {"speed", "7.25", R"("speed": 7.25)"},
        {"label", "a \"quoted\" word", R"("label": "a \"quoted\" word")"},
        {"offset", "1 2.5 -3", R"("offset": [1, 2.5, -3])"},
        {"range", "0.5 4", R"("range": [0.5, 4])"},
        {"turn", "0 1 0 1", R"("turn": [0, 1, 0, 1])"},
        {"tint", "1 0.5 0 0.25", R"("tint": [1, 0.5, 0, 0.25])"},
        {"mood", "Busy", R"("mood": "Busy")"},
        {"curve", "[[2, 3], [0, 1, 0.5, 0.5]]", R"("curve": [[2, 3], [0, 1, 0.5, 0.5]])"},
        {"other", "#Tip", R"("other": "#Tip")"},
        {"peer", "#", R"("peer": "#")"},
        {"def", "@defs/Tuning", R"("def": "@defs/Tuning")"},
        {"count", "9", R"("record": { "count": 9 })"},
        {"all", R"(["#", null])", R"("peers": ["#", null])"},
    };
    for (const Case& c : cases) {
        // Written before the database below is made, so that this case's file is the one it loads.
        Write("templates/Expected.json", LeafWith(std::string(", ") + c.json));
        // A fresh database for each case. The edit changes the loaded Leaf itself, and with a
        // shared one the changes of earlier cases would pile up and spoil the comparison.
        AssetDatabase content(folder.path());
        SceneInspector inspector(world.scene(), content);
        SceneObject& leaf = content.LoadTemplate("templates/Leaf");
        inspector.Select(Ref<SceneObject>(leaf));
        gui.EditNext(c.label, c.edit);
        gui.Draw();
        EXPECT_EQ(inspector.LastError(), "") << c.label;
        const std::string edited = AllFields(*leaf.GetComponent<Probe>(), content);
        EXPECT_EQ(edited, AllFields(*content.Get<Probe>("templates/Expected"), content)) << c.label;
        // Guards the comparison above: if an edit did nothing and the expected value happened to
        // be the default, the two texts would still be equal.
        EXPECT_NE(edited, AllFields(*content.Get<Probe>("templates/Plain"), content))
            << c.label << " changed nothing";
    }
}

TEST_F(SceneInspectorTest, ARejectedEditChangesNothingAndShowsTheLoadersLine) {
    SceneObject& leaf = db->LoadTemplate("templates/Leaf");
    SceneInspector inspector(world.scene(), *db);
    inspector.Select(Ref<SceneObject>(leaf));
    // One snapshot serves all the cases, since none of them may change anything.
    const std::string before = AllFields(*leaf.GetComponent<Probe>());
    const std::string file = (folder.path() / "templates/Leaf.json").string();
    struct Case {
        const char* label;
        const char* edit;
        std::string line;
    };
    // In the "all" case the first entry is valid and the second is not. The whole list must be
    // refused, and the path /peers/1 names the bad entry, counted from zero.
    const Case cases[] = {
        {"other", "#Nowhere", file + ": /other: dangling reference \"#Nowhere\": no object at that path"},
        {"def", "@templates/Leaf", file + ": /def: \"@templates/Leaf\" is not a ProbeDef"},
        {"all", R"(["#", "#Nowhere"])",
         file + ": /peers/1: dangling reference \"#Nowhere\": no object at that path"},
        {"curve", "[[1]]",
         file + ": /curve/0: a key is [time, value] or [time, value, inTangent, outTangent]"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the check below sees the one line this edit logged.
        world.log().Clear();
        gui.EditNext(c.label, c.edit);
        gui.Draw();
        EXPECT_EQ(AllFields(*leaf.GetComponent<Probe>()), before) << c.label;
        EXPECT_EQ(inspector.LastError(), c.line);
        EXPECT_THAT(world.log().Texts(LogLevel::Error), testing::ElementsAre(c.line));
        // Drawn again without an input, to see that the message outlives the frame in which the
        // edit failed.
        gui.Draw();
        EXPECT_NE(gui.Find("Text", c.line), nullptr) << "the line stays on screen";
    }
    // The next edit that succeeds takes the message away.
    gui.EditNext("number", "3");
    gui.Draw();
    EXPECT_EQ(inspector.LastError(), "");
}

TEST_F(SceneInspectorTest, AReferenceShowsItsTargetsNameAndPath) {
    Write("templates/Pointing.json",
          LeafWith(R"(, "other": "#Tip", "def": "@defs/Tuning", "peer": "@templates/Leaf")"));
    SceneObject& pointing = db->LoadTemplate("templates/Pointing");
    // The template is an asset and its clone a live scene object. Both run through the same
    // checks, because a reference has to read the same in either.
    SceneObject& live = Scene::Instantiate(pointing);
    SceneInspector inspector(world.scene(), *db);
    for (SceneObject* object : {&pointing, &live}) {
        inspector.Select(Ref<SceneObject>(*object));
        gui.Draw();
        // Gives "(none)" for a missing widget, so that the comparison fails with a readable
        // message instead of reading through null.
        const auto text = [&](const char* kind, const char* label) {
            const RecordingDebugGui::RecordedWidget* w = gui.Find(kind, label);
            return w ? w->value : std::string("(none)");
        };
        EXPECT_NE(gui.Find("Text", "other: Tip"), nullptr);
        EXPECT_EQ(text("TextField", "other"), "#Tip") << "inside its own hierarchy, a path from its root";
        EXPECT_NE(gui.Find("Text", "def: defs/Tuning"), nullptr);
        EXPECT_EQ(text("TextField", "def"), "@defs/Tuning");
        EXPECT_NE(gui.Find("Text", "peer: Leaf"), nullptr);
        // The target lies in another asset, so the text names that asset and then the component's
        // type. A "#" path would only reach objects under the same root.
        EXPECT_EQ(text("TextField", "peer"), "@templates/Leaf:Probe");
        // "target" is not in the file and so stays null, which is shown as None but edited as
        // "null".
        EXPECT_NE(gui.Find("Text", "target: None"), nullptr);
        EXPECT_EQ(text("TextField", "target"), "null");
    }
}

TEST_F(SceneInspectorTest, TheTreeListsTheSceneSearchFiltersItAndAClickSelects) {
    SceneObject& game = world.Create("Game");
    SceneObject& ui = world.Create("UI", &game.Node());
    // An inactive object must still be listed, with a mark after its name.
    world.Create("Hud", &ui.Node()).SetActive(false);
    SceneObject& runner = world.Create("Runner", &game.Node());
    runner.AddComponent<Probe>();
    SceneInspector inspector(world.scene(), *db);
    gui.Draw();
    std::vector<std::pair<std::string, int>> tree;
    // Definitions and the components of an object are drawn as Tree widgets as well. The test on
    // "defs/" leaves out the former, and the depth limit keeps the look at the top three levels.
    for (const auto& w : gui.Widgets())
        if (w.kind == "Tree" && w.depth < 3 && w.label.rfind("defs/", 0) != 0)
            tree.emplace_back(w.label, w.depth);
    // Parents come before their children and a branch is finished before the next one starts, so
    // Hud stands before Runner.
    EXPECT_THAT(tree, testing::ElementsAre(std::pair<std::string, int>("Game", 0),
                                           std::pair<std::string, int>("UI", 1),
                                           std::pair<std::string, int>("Hud  (inactive)", 2),
                                           std::pair<std::string, int>("Runner", 1)));
    EXPECT_EQ(gui.Widgets().front().kind, "Window");
    EXPECT_EQ(gui.Widgets().front().label, "Inspector");

    // Editing a Tree widget with an empty text stands for a click on it.
    gui.EditNext("Runner", "");
    gui.Draw();
    EXPECT_EQ(inspector.Selected(), Ref<SceneObject>(runner));
    // The click arrived while the last frame was being drawn, so another one is needed to see the
    // selection in the widgets.
    gui.Draw();
    EXPECT_EQ(gui.Find("Tree", "Runner")->value, "selected");
    ASSERT_NE(gui.Find("Header", "Object Runner"), nullptr);
    EXPECT_NE(gui.Find("Tree", "Probe"), nullptr) << "its components, each with its fields";
    EXPECT_NE(gui.Find("Numbers", "speed"), nullptr);

    // By name or by component type, case aside; matches listed flat.
    for (const auto& [search, found] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"hud", {"Hud  (inactive)"}},
             {"probe", {"Runner"}},
             {"u", {"UI", "Hud  (inactive)", "Runner"}}}) {
        // "u" is found in UI, Hud and Runner whatever its case, but not in Game. "probe" matches
        // no name at all and finds Runner through its component.
        gui.EditNext("Search", search);
        gui.Draw();
        // The first Draw takes in the search text and the second lists the tree with the text in
        // place from the start.
        gui.Draw();
        std::vector<std::string> listed;
        bool inScene = false;
        for (const auto& w : gui.Widgets()) {
            // Headers split the window into parts. Only Tree widgets between the "Scene" header
            // and the next one are search results; the others belong to the selected object or the
            // definitions.
            if (w.kind == "Header") inScene = w.label == "Scene";
            if (inScene && w.kind == "Tree") listed.push_back(w.label);
        }
        EXPECT_EQ(listed, found) << search;
    }
}

TEST_F(SceneInspectorTest, PickSelectsTheFrontMostElementUnderThePoint) {
    UiCanvas::SetAllScreenSizes(540, 960);
    const Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
    SceneObject& button = world.Create("Button", &canvas->Node());
    const Ref<UiRect> rect = button.AddComponent<UiRect>();
    // Both anchors in the middle put the button at the centre of the canvas, which on a 540 by 960
    // screen is the point (270, 480) picked below.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {200, 100};
    button.AddComponent<UiImage>();
    world.Frame();
    SceneInspector inspector(world.scene(), *db);
    EXPECT_FALSE(inspector.Pick({10, 10}));
    // A pick that hits nothing must not select anything either.
    EXPECT_FALSE(inspector.Selected().alive());
    EXPECT_TRUE(inspector.Pick({270, 480}));
    EXPECT_EQ(inspector.Selected(), Ref<SceneObject>(button));
    // The window's Pick button arms the next press in the game view, and a second press disarms it.
    gui.PressNext("Pick");
    // Once armed, the button carries another label, which is why the second press has to ask for
    // "Picking: press the game".
    gui.Draw();
    EXPECT_TRUE(inspector.Picking());
    gui.PressNext("Picking: press the game");
    gui.Draw();
    EXPECT_FALSE(inspector.Picking());
    // The size is set by a static call and not on this canvas, so it is set to 1080 by 1920 for
    // whatever runs next.
    UiCanvas::SetAllScreenSizes(1080, 1920);
}

TEST_F(SceneInspectorTest, PickSelectsTheObjectOfTheColliderUnderAPointWithNoUiInFront) {
    UiCanvas::SetAllScreenSizes(540, 960);
    // The picked point is used both for the canvases and for the camera's ray, so the two need the
    // same screen size.
    RenderWorld::Of(world.scene()).SetScreenSize({540, 960});
    const Ref<Camera> camera = world.CreateWith<Camera>("Camera");
    // From z = -10 the ray through the centre of the screen runs to the origin, where the burger
    // is.
    camera->Node().SetPosition({0, 0, -10});
    // A burger sits right in front of the camera, its drop zone a trigger further right.
    SceneObject& burger = world.Create("Burger");
    burger.AddComponent<BoxCollider>();
    SceneObject& zone = world.Create("Zone");
    zone.Node().SetPosition({3, 0, 0});
    // A trigger has to be found by the pick as well, not just solid colliders.
    zone.AddComponent<BoxCollider>()->isTrigger = true;
    world.Frame();
    SceneInspector inspector(world.scene(), *db);
    EXPECT_TRUE(inspector.Pick({270, 480}));
    EXPECT_EQ(inspector.Selected(), Ref<SceneObject>(burger));
    // The viewport point is a fraction of the screen, so it is multiplied by 540 and 960 to get
    // the pixel that shows the zone.
    const Vec3 shown = camera->WorldToViewportPoint(zone.Node().Position());
    EXPECT_TRUE(inspector.Pick({shown.x * 540, shown.y * 960}));
    EXPECT_EQ(inspector.Selected(), Ref<SceneObject>(zone));
    // Nothing along the ray keeps the selection.
    EXPECT_FALSE(inspector.Pick({10, 10}));
    EXPECT_EQ(inspector.Selected(), Ref<SceneObject>(zone));

    // A UI element in front wins over the burger behind it.
    const Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
    SceneObject& button = world.Create("Button", &canvas->Node());
    const Ref<UiRect> rect = button.AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {100, 100};
    button.AddComponent<UiImage>();
    world.Frame();
    // The same point gave the burger above; with the button over it, the UI has to win.
    EXPECT_TRUE(inspector.Pick({270, 480}));
    EXPECT_EQ(inspector.Selected(), Ref<SceneObject>(button));
    UiCanvas::SetAllScreenSizes(1080, 1920);
}

TEST_F(SceneInspectorTest, DefinitionsAreListedAndEditedTheSameWay) {
    SceneInspector inspector(world.scene(), *db);
    const Ref<ProbeDef> def = db->Get<ProbeDef>("defs/Tuning");
    // 5000000000 does not fit in 32 bits, so this shows that the value keeps its full width on the
    // way from text to field.
    gui.EditNext("big", "5000000000");
    gui.Draw();
    EXPECT_EQ(def->big, 5000000000);
    ASSERT_NE(gui.Find("Tree", "defs/Tuning"), nullptr);
    // Nothing in the scene is selected, so these editors can only belong to the definition.
    EXPECT_EQ(gui.Find("Numbers", "speed")->value, "2.5");
    EXPECT_EQ(gui.Find("TextField", "label")->value, "tuning");
    // A field read only at start says so right after its editor.
    const auto& widgets = gui.Widgets();
    // Widgets are recorded in the order they are drawn, so the entry after the editor is what
    // stands next to it.
    const auto label = std::find_if(widgets.begin(), widgets.end(), [](const auto& w) {
        return w.kind == "TextField" && w.label == "label";
    });
    // Has to hold before the next line reads the widget that follows.
    ASSERT_NE(label + 1, widgets.end());
    EXPECT_EQ((label + 1)->label, "  read at start: takes effect when the object is made again");
    // "speed" takes effect at once, so no note may follow its editor.
    EXPECT_NE((gui.Find("Numbers", "speed") + 1)->kind, "Text");
}

} // namespace
