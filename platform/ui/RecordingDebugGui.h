#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/ui/DebugGui.h"

namespace engine {

// The debug UI without a screen: each Draw records the rows and buttons the callbacks describe,
// and a caption can be set to be reported as pressed on the next Draw.
class RecordingDebugGui final : public DebugGui {
public:
    struct RecordedButton {
        std::string caption;
        Colour textColour;
    };
    struct RecordedRow {
        std::string style;
        std::string label;
        std::vector<RecordedButton> buttons;
    };
    // Everything else, in drawing order. kind: "Text", "Window", "Header", "Tree", "Bool", "Integer",
    // "Numbers", "Colour", "Choice" or "TextField"; value as shown: "true", "7.5", "1 0 0 1" (numbers
    // and colours by spaces), the chosen name, the text; depth: how many tree entries it is inside.
    struct RecordedWidget {
        std::string kind;
        std::string label;
        std::string value;
        int depth = 0;
    };

    // Runs the registered callbacks; the rows of this draw replace those of the last one.
    void Draw();
    // The first button captioned so in the next Draw reports itself pressed, once.
    void PressNext(std::string_view caption) { pressNext_ = caption; }

    // The first editor labelled so in the next Draw takes this value (in the form it is recorded in)
    // and reports the change, once; the first tree entry labelled so reports a click.
    void EditNext(std::string_view label, std::string value);

    const std::vector<RecordedRow>& Rows() const { return rows_; }
    const std::vector<RecordedWidget>& Widgets() const { return widgets_; }
    // The first widget of the last Draw with that kind and label, or nullptr.
    const RecordedWidget* Find(std::string_view kind, std::string_view label) const;

    void BeginRow(std::string_view style, std::string_view label) override;
    bool Button(std::string_view caption, Colour textColour) override;
    void EndRow() override {}

    // Windows, headings and tree entries are always open here.
    void Text(std::string_view text, Colour colour) override;
    bool BeginWindow(std::string_view title) override;
    void EndWindow() override {}
    void PushScope(int) override {}
    void PopScope() override {}
    bool Header(std::string_view label) override;
    bool TreeNode(std::string_view label, bool leaf, bool selected, bool& clicked) override;
    void TreePop() override { --depth_; }
    bool EditBool(std::string_view label, bool& value) override;
    bool EditInteger(std::string_view label, std::int64_t& value) override;
    bool EditNumbers(std::string_view label, double* values, int count) override;
    bool EditColour(std::string_view label, float (&rgba)[4]) override;
    bool EditChoice(std::string_view label, int& index, const std::vector<std::string>& choices) override;
    bool EditText(std::string_view label, std::string& text) override;

private:
    // Records the widget; true, with the value to take, when it is the one to edit.
    bool Record(std::string_view kind, std::string_view label, std::string shown, std::string& edit);

    std::vector<RecordedRow> rows_;
    std::vector<RecordedWidget> widgets_;
    std::string editLabelNext_, editValueNext_, editLabel_, editValue_;
    int depth_ = 0;
    std::string pressNext_;
    std::string pressing_;
};

} // namespace engine
