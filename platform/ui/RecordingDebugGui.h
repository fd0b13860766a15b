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

    // Runs the registered callbacks; the rows of this draw replace those of the last one.
    void Draw();
    // The first button captioned so in the next Draw reports itself pressed, once.
    void PressNext(std::string_view caption) { pressNext_ = caption; }

    const std::vector<RecordedRow>& Rows() const { return rows_; }

    void BeginRow(std::string_view style, std::string_view label) override;
    bool Button(std::string_view caption, Colour textColour) override;
    void EndRow() override {}

private:
    std::vector<RecordedRow> rows_;
    std::string pressNext_;
    std::string pressing_;
};

} // namespace engine
