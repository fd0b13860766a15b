/*
 * Checks which texts receive the string given to SetText: the active ones found by a search at
 * creation, or the list named in content when autoFind is off. The fixture leaves Title inactive,
 * so a test can still change the settings before SetActive(true) starts the search.
 */
#include "toolkit/UI/TextWrapper.h"

#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using Toolkit::UI::TextWrapper;

namespace {

// A wrapper on Title with a plain text of its own, a rich text below it, an inactive plain text, and
// a plain text elsewhere (Other) that content may name.
class Wrapper : public ::testing::Test {
protected:
    Wrapper() {
        title.SetActive(false);
        own = title.AddComponent<UiText>();
        rich = world.Create("Rich", &title.Node()).AddComponent<UiRichText>();
        SceneObject& hidden = world.Create("Hidden", &title.Node());
        hidden.SetActive(false);
        off = hidden.AddComponent<UiText>();
        other = world.Create("Other").AddComponent<UiText>();
        wrapper = title.AddComponent<TextWrapper>();
        // Filled in beforehand so that a search replacing the list can be told from one that adds
        // to it.
        wrapper->uiTexts = {other};
    }

    test::TestWorld world;
    // Must stay declared after world, because members are initialized in order and this one calls
    // world.Create.
    SceneObject& title = world.Create("Title");
    Ref<UiText> own, off, other;
    Ref<UiRichText> rich;
    Ref<TextWrapper> wrapper;
};

TEST_F(Wrapper, FindsTheActiveTextsBelowItAtCreationInPlaceOfThoseNamedInContent) {
    title.SetActive(true);
    EXPECT_TRUE(wrapper->autoFindDone);
    wrapper->SetText("Level 3");
    EXPECT_EQ(wrapper->text(), "Level 3");
    EXPECT_EQ(own->text, "Level 3");
    EXPECT_EQ(rich->text, "Level 3");
    EXPECT_EQ(off->text, "") << "inactive texts are not found";
    EXPECT_EQ(other->text, "") << "the texts named in content are replaced by the search";
}

TEST_F(Wrapper, WithoutAutoFindWritesOnlyToTheTextsNamedInContent) {
    wrapper->autoFind = false;
    title.SetActive(true);
    wrapper->SetText("Best 10");
    EXPECT_EQ(other->text, "Best 10");
    EXPECT_EQ(own->text, "");
    EXPECT_EQ(rich->text, "");
}

TEST_F(Wrapper, SearchesOnceOnlyAndSkipsTextsDestroyedSince) {
    title.SetActive(true);
    // Created after the search, so it is not in the wrapper's list and stays unwritten.
    const Ref<UiText> late = world.Create("Late", &title.Node()).AddComponent<UiText>();
    // The list still holds a reference to this text. SetText must step over it and go on to the
    // others.
    Scene::DestroyImmediate(rich->GetSceneObject());
    wrapper->SetText("x");
    EXPECT_EQ(late->text, "");
    EXPECT_EQ(own->text, "x");
}

} // namespace
