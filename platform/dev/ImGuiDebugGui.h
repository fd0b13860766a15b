#pragma once

#include <memory>
#include <string>
#include <string_view>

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

private:
    explicit ImGuiDebugGui(Window& window) : window_(window) {}

    Window& window_;
    std::string caption_; // the caption with its terminating zero, reused between buttons
    int buttonIndex_ = 0; // tells apart buttons of a row that share a caption
    bool boxed_ = false;
};

} // namespace engine
