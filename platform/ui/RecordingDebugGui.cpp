/*
 * Runs the registered debug callbacks without a screen and keeps what they describe. PressNext and
 * EditNext each queue one request; Draw clears the last recording, takes the requests over and
 * runs the callbacks. Buttons are stored in rows, while text, windows, headings, tree entries and
 * editors go through Record, which also tells an editor whether the queued edit is meant for it.
 */
#include "platform/ui/RecordingDebugGui.h"

#include "platform/core/CharConv.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace engine {

namespace {

std::string Shortest(double v) {
    char text[32];
    // The returned end pointer bounds the string, so the buffer needs no terminator.
    const auto end = RealToChars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// Puts a space before each number but the first, the form Split reads back: 1 and 2.5 give "1
// 2.5".
template <class T>
std::string Joined(const T* values, int count) {
    std::string shown;
    for (int i = 0; i < count; ++i)
        shown += (i ? " " : "") + Shortest(static_cast<double>(values[i]));
    return shown;
}

// "1 2.5 3" into count numbers; false when the text holds another count.
template <class T>
bool Split(const std::string& text, T* values, int count) {
    std::istringstream in(text);
    for (int i = 0; i < count; ++i)
        if (!(in >> values[i])) return false;
    // A word left after the last number means a wrong count: "1 2 3" read into two numbers gives
    // false.
    std::string rest;
    return !(in >> rest);
}

} // namespace

void RecordingDebugGui::Draw() {
    rows_.clear();
    widgets_.clear();
    depth_ = 0;
    // Requests are taken before the callbacks run, so one queued by a callback waits for the next
    // Draw.
    pressing_ = std::exchange(pressNext_, {});
    editLabel_ = std::exchange(editLabelNext_, {});
    editValue_ = std::exchange(editValueNext_, {});
    DrawRegistered();
    // A request that matched nothing ends with this draw instead of firing in a later one.
    pressing_.clear();
    editLabel_.clear();
}

void RecordingDebugGui::EditNext(std::string_view label, std::string value) {
    editLabelNext_ = label;
    editValueNext_ = std::move(value);
}

// The pointer leads into widgets_, so it must not be kept past the next Draw.
const RecordingDebugGui::RecordedWidget* RecordingDebugGui::Find(std::string_view kind,
                                                                 std::string_view label) const {
    for (const RecordedWidget& w : widgets_)
        if (w.kind == kind && w.label == label) return &w;
    return nullptr;
}

bool RecordingDebugGui::Record(std::string_view kind, std::string_view label, std::string shown,
                               std::string& edit) {
    // Stored before any edit is applied, so the recording shows the old value even when the caller
    // then changes it.
    widgets_.push_back({std::string(kind), std::string(label), std::move(shown), depth_});
    if (editLabel_.empty() || label != editLabel_) return false;
    // Clearing the label makes the edit apply once, even if a later widget has the same label.
    editLabel_.clear();
    edit = editValue_;
    return true;
}

void RecordingDebugGui::Text(std::string_view text, Colour) {
    std::string unused;
    Record("Text", text, std::string(text), unused);
}

bool RecordingDebugGui::BeginWindow(std::string_view title) {
    std::string unused;
    Record("Window", title, {}, unused);
    return true;
}

bool RecordingDebugGui::Header(std::string_view label) {
    std::string unused;
    Record("Header", label, {}, unused);
    return true;
}

bool RecordingDebugGui::TreeNode(std::string_view label, bool leaf, bool selected, bool& clicked) {
    std::string unused;
    // Recorded before depth_ rises, so an entry carries its parent's depth and its children one
    // more. A selected leaf is shown as "selected".
    clicked = Record("Tree", label, selected ? "selected" : (leaf ? "leaf" : ""), unused);
    ++depth_;
    return true;
}

bool RecordingDebugGui::EditBool(std::string_view label, bool& value) {
    std::string edit;
    if (!Record("Bool", label, value ? "true" : "false", edit)) return false;
    value = edit == "true";
    return true;
}

bool RecordingDebugGui::EditInteger(std::string_view label, std::int64_t& value) {
    std::string edit;
    // Split runs only when Record picks this editor; text that is not exactly one integer reports
    // no change.
    return Record("Integer", label, std::to_string(value), edit) && Split(edit, &value, 1);
}

bool RecordingDebugGui::EditNumbers(std::string_view label, double* values, int count) {
    std::string edit;
    return Record("Numbers", label, Joined(values, count), edit) && Split(edit, values, count);
}

bool RecordingDebugGui::EditColour(std::string_view label, float (&rgba)[4]) {
    std::string edit;
    return Record("Colour", label, Joined(rgba, 4), edit) && Split(edit, rgba, 4);
}

bool RecordingDebugGui::EditChoice(std::string_view label, int& index,
                                   const std::vector<std::string>& choices) {
    // An index outside the list is recorded as "?" rather than used for a lookup.
    const bool known = index >= 0 && index < static_cast<int>(choices.size());
    std::string edit;
    if (!Record("Choice", label, known ? choices[index] : "?", edit)) return false;
    // The edit names a choice by its text. The first match sets index; an unknown name leaves it
    // alone and reports no change.
    for (int i = 0; i < static_cast<int>(choices.size()); ++i)
        if (choices[i] == edit) {
            index = i;
            return true;
        }
    return false;
}

bool RecordingDebugGui::EditText(std::string_view label, std::string& text) {
    std::string edit;
    if (!Record("TextField", label, text, edit)) return false;
    text = edit;
    return true;
}

void RecordingDebugGui::BeginRow(std::string_view style, std::string_view label) {
    rows_.push_back({std::string(style), std::string(label), {}});
}

bool RecordingDebugGui::Button(std::string_view caption, Colour textColour) {
    // A button outside any row still shows up, in a row of its own without a style.
    if (rows_.empty()) rows_.emplace_back();
    rows_.back().buttons.push_back({std::string(caption), textColour});
    if (pressing_.empty() || caption != pressing_) return false;
    // Of several buttons with the same caption, only the first drawn is pressed.
    pressing_.clear();
    return true;
}

} // namespace engine
