/*
 * Checks how debug callbacks are registered, drawn and removed by drawing through a gui that
 * records rows instead of showing them. A test adds callbacks through the fixture, which keeps
 * their ids, then calls Draw and compares what ran with the rows and buttons recorded. The
 * registry is static and outlives a test, so ids must be handed back before the next one starts.
 */
#include "platform/ui/DebugGui.h"

#include "platform/ui/RecordingDebugGui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Registrations made by a test, all removed at its end so the process-wide registry stays empty.
class DebugGuiTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Ids that a test has already removed are passed again here, which works because a second
        // Remove has no effect.
        for (const DebugGui::Id id : ids)
            DebugGui::Remove(id);
        EXPECT_EQ(DebugGui::Count(), 0u);
    }
    DebugGui::Id Add(DebugGui::Callback callback) {
        return ids.emplace_back(DebugGui::Add(std::move(callback)));
    }
    // A callback that draws one row labelled name and notes that it ran.
    DebugGui::Id AddRow(const std::string& name) {
        return Add([this, name](DebugGui& g) {
            ran.push_back(name);
            g.BeginRow("Box", name);
            g.EndRow();
        });
    }

    RecordingDebugGui gui;
    std::vector<DebugGui::Id> ids;
    std::vector<std::string> ran;
};

TEST_F(DebugGuiTest, CallbacksRunInRegistrationOrderUntilRemoved) {
    AddRow("a");
    const DebugGui::Id b = AddRow("b");
    AddRow("c");
    gui.Draw();
    EXPECT_THAT(ran, ElementsAre("a", "b", "c"));
    DebugGui::Remove(b);
    DebugGui::Remove(b);      // twice: no effect
    DebugGui::Remove(999999); // unknown: no effect
    ran.clear();
    gui.Draw();
    EXPECT_THAT(ran, ElementsAre("a", "c"));
    // Two rows, not five: the rows of the first draw are gone once the second has run.
    ASSERT_EQ(gui.Rows().size(), 2u);
    EXPECT_EQ(gui.Rows()[1].label, "c");
}

TEST_F(DebugGuiTest, RemovalDuringADrawSkipsTheRemovedAndKeepsTheWalkSound) {
    DebugGui::Id self = 0;
    DebugGui::Id later = 0;
    // The ids are captured by reference because Add returns them only after the callback exists;
    // by value both would stay 0.
    self = Add([&](DebugGui&) {
        ran.push_back("self");
        DebugGui::Remove(self);
        DebugGui::Remove(later);
    });
    later = AddRow("later");
    AddRow("last");
    gui.Draw();
    EXPECT_THAT(ran, ElementsAre("self", "last"));
    EXPECT_EQ(DebugGui::Count(), 1u);
    ran.clear();
    gui.Draw();
    EXPECT_THAT(ran, ElementsAre("last"));
}

TEST_F(DebugGuiTest, RecordingReportsThePressedCaptionOnceWithItsColour) {
    std::vector<bool> pressed;
    Add([&](DebugGui& g) {
        g.BeginRow("Box", "Row");
        pressed.push_back(g.Button("A", Colour(0, 1, 0)));
        pressed.push_back(g.Button("B", Colour::White()));
        pressed.push_back(g.Button("B", Colour::White()));
        g.EndRow();
    });
    // The press is used up by the first "B" drawn, so the second "B" of that draw and the whole
    // next draw report false.
    gui.PressNext("B");
    gui.Draw();
    gui.Draw();
    EXPECT_THAT(pressed, ElementsAre(false, true, false, false, false, false));
    ASSERT_EQ(gui.Rows().size(), 1u);
    ASSERT_EQ(gui.Rows()[0].buttons.size(), 3u);
    EXPECT_EQ(gui.Rows()[0].buttons[0].caption, "A");
    EXPECT_EQ(gui.Rows()[0].buttons[0].textColour, Colour(0, 1, 0));
}

} // namespace
} // namespace engine
