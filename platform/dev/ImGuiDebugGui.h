#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/ui/DebugGui.h"

namespace engine {

class Window;

// The debug UI on screen, drawn with Dear ImGui over the finished scene in a small "Debug" window.
// It takes the window's events first; a press that lands on the debug UI does not reach the game.
// One at a time, created after the window's GL context and gone before it.
class ImGuiDebugGui final : public DebugGui {
public:
    // Null, with the reason in error, when the UI cannot start on this window.
    static std::unique_ptr<ImGuiDebugGui> Open(Window& window, std::string& error);
    ~ImGuiDebugGui() override;
    ImGuiDebugGui(const ImGuiDebugGui&) = delete;
    ImGuiDebugGui& operator=(const ImGuiDebugGui&) = delete;

    // Runs the registered callbacks and draws their widgets into the current frame buffer.
    void Frame();

    void BeginRow(std::string_view style, std::string_view label) override;
    bool Button(std::string_view caption, Colour textColour) override;
    void EndRow() override;

    void Text(std::string_view text, Colour colour) override;
    bool BeginWindow(std::string_view title) override;
    void EndWindow() override;
    void PushScope(int id) override;
    void PopScope() override;
    bool Header(std::string_view label) override;
    bool TreeNode(std::string_view label, bool leaf, bool selected, bool& clicked) override;
    void TreePop() override;
    bool EditBool(std::string_view label, bool& value) override;
    bool EditInteger(std::string_view label, std::int64_t& value) override;
    bool EditNumbers(std::string_view label, double* values, int count) override;
    bool EditColour(std::string_view label, float (&rgba)[4]) override;
    bool EditChoice(std::string_view label, int& index, const std::vector<std::string>& choices) override;
    bool EditText(std::string_view label, std::string& text) override;

private:
    // label with its terminating zero, in a buffer reused between widgets
    const char* Terminated(std::string_view label);

    explicit ImGuiDebugGui(Window& window) : window_(window) {}

    Window& window_;
    std::string caption_; // the caption with its terminating zero, reused between buttons
    std::string label_;
    std::vector<char> textBuffer_; // what a text field edits
    int windowIndex_ = 0;          // places the windows of one frame beside each other
    int buttonIndex_ = 0;          // tells apart buttons of a row that share a caption
    bool boxed_ = false;
};

} // namespace engine
