/*
 * Drives a text field with scripted taps and key frames and checks its text, what it displays, its
 * focus and the edits it reports as ended. FieldScreen wires the field to a display text and a
 * placeholder and collects the ended edits. Input is queued first and consumed by Play, so a test
 * may queue and play several times on the same field, whose text and focus carry over.
 */
#include "platform/ui/UiInputField.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiTestScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using uitest::Screen;

namespace {

// A field (600 x 100) in the middle showing its text in a child text, with a placeholder; the ends of
// its edits are noted.
struct FieldScreen : Screen {
    FieldScreen() {
        field = Add<UiImage>("Field", {600, 100})->GetSceneObject().AddComponent<UiInputField>();
        shown = Add<UiText>("Text", {580, 90}, {}, &field->Node());
        hint = Add<UiText>("Placeholder", {580, 90}, {}, &field->Node());
        field->textComponent = shown;
        field->placeholder = hint;
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // Taps the field, then types one key frame per entry.
    void TapAndType(std::initializer_list<const char*> frames) {
        input->touches.Tap(kCentre);
        // Two empty key frames run alongside the tap, so that the typed text arrives once the
        // field has focus.
        input->Keys("").Keys("");
        for (const char* typed : frames)
            input->Keys(typed);
        Play();
    }

    Ref<UiInputField> field;
    Ref<UiText> shown;
    Ref<UiText> hint;
    std::vector<std::string> ends;
};

constexpr Vec2 kElsewhere{100, 100};

} // namespace

TEST(UiInputField, TakesTypedTextOnlyWhileFocused) {
    FieldScreen s;
    s.input->Keys("ignored");
    s.Play();
    EXPECT_EQ(s.field->text, "");
    EXPECT_TRUE(s.hint->enabled());

    // The tab and the delete character in the second entry must not reach the text, and the last
    // entry is one character of two bytes.
    s.TapAndType({"Ab", "c\t\x7f", "\xc3\xa9"});
    EXPECT_TRUE(s.field->IsFocused());
    EXPECT_EQ(s.field->text, "Abc\xc3\xa9") << "control characters are dropped";
    EXPECT_EQ(s.shown->text, "Abc\xc3\xa9|") << "with the caret while focused";
    EXPECT_FALSE(s.hint->enabled());
    EXPECT_TRUE(s.ends.empty());
}

TEST(UiInputField, BackspaceDeletesOneWholeCharacter) {
    FieldScreen s;
    s.field->text = "d\xc3\xa9j\xc3\xa0";
    s.input->touches.Tap(Screen::kCentre);
    // The two backspaces remove the two-byte last character and then the "j", leaving three bytes
    // that still form valid UTF-8.
    s.input->Keys("").Keys("").Keys("", true).Keys("", true);
    s.Play();
    EXPECT_EQ(s.field->text, "d\xc3\xa9");
    // Two characters are left for three backspaces, so the last one meets an empty text.
    s.input->Keys("", true).Keys("", true).Keys("", true);
    s.Play();
    EXPECT_EQ(s.field->text, "") << "backspace on an empty field does nothing";
}

TEST(UiInputField, KeepsToItsCharacterLimit) {
    FieldScreen s;
    s.field->characterLimit = 4;
    // The limit counts characters, not bytes: the first entry is three characters in four bytes,
    // so just one more fits and the rest of "cdef" is dropped.
    s.TapAndType({"ab\xc3\xa9", "cdef"});
    // The literal is split because a hex escape takes in all hex digits that follow, and "c" would
    // become part of it.
    EXPECT_EQ(s.field->text, "ab\xc3\xa9"
                             "c");
}

TEST(UiInputField, EndsTheEditOnReturnOrATouchElsewhere) {
    FieldScreen s;
    s.TapAndType({"one"});
    s.input->Keys("", false, true);
    s.Play();
    EXPECT_FALSE(s.field->IsFocused());
    EXPECT_THAT(s.ends, ElementsAre("one"));
    EXPECT_EQ(s.shown->text, "one");

    // Focusing again keeps the old text and typing appends to it, hence "onetwo" as the second
    // result.
    s.TapAndType({"two"});
    s.input->touches.Tap(kElsewhere);
    s.Play();
    EXPECT_THAT(s.ends, ElementsAre("one", "onetwo"));

    // With the focus already gone, neither a touch elsewhere nor Return may report another edit.
    s.input->touches.Tap(kElsewhere);
    s.input->Keys("", false, true);
    s.Play();
    EXPECT_EQ(s.ends.size(), 2u) << "an edit ends once";
}

TEST(UiInputField, StaysFocusedWhenTouchedAgain) {
    FieldScreen s;
    s.TapAndType({"x"});
    // The field reaches 300 to either side of the centre, so 100 to the right is still on it.
    s.input->touches.Tap(Screen::kCentre + Vec2{100, 0});
    s.Play();
    EXPECT_TRUE(s.field->IsFocused());
    EXPECT_TRUE(s.ends.empty());
}

TEST(UiInputField, ShowsADotPerCharacterOfAPassword) {
    FieldScreen s;
    s.field->contentType = InputContentType::Password;
    // Four characters in five bytes, so a dot per byte would show one too many. Return follows so
    // that no caret is added to the dots.
    s.TapAndType({"p\xc3\xa0ss"});
    s.input->Keys("", false, true);
    s.Play();
    EXPECT_EQ(s.field->text, "p\xc3\xa0ss");
    EXPECT_EQ(s.shown->text, "\u2022\u2022\u2022\u2022");
}
