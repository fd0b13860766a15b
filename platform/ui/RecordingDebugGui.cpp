#include "platform/ui/RecordingDebugGui.h"

#include <utility>

namespace engine {

void RecordingDebugGui::Draw() {
    rows_.clear();
    pressing_ = std::exchange(pressNext_, {});
    DrawRegistered();
    pressing_.clear();
}

void RecordingDebugGui::BeginRow(std::string_view style, std::string_view label) {
    rows_.push_back({std::string(style), std::string(label), {}});
}

bool RecordingDebugGui::Button(std::string_view caption, Colour textColour) {
    // A button outside any row still shows up, in a row of its own without a style.
    if (rows_.empty()) rows_.emplace_back();
    rows_.back().buttons.push_back({std::string(caption), textColour});
    if (pressing_.empty() || caption != pressing_) return false;
    pressing_.clear();
    return true;
}

} // namespace engine
