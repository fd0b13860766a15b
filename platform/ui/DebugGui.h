#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"

namespace engine {

// The engine's immediate-mode debug UI. Components register draw callbacks with the process-wide
// registry; each frame a back end (on screen, or recording for tests and headless runs) runs them,
// and they describe their widgets through the calls below. Pressing is reported on the frame the
// widget is drawn, so a callback acts right where it draws.
class DebugGui {
public:
    using Callback = std::function<void(DebugGui&)>;
    using Id = std::uint64_t;

    virtual ~DebugGui() = default;

    // Registration: callbacks run in the order they were added. Ids are never reused; removing an
    // unknown id does nothing. Removing during a draw takes effect for the callbacks not yet run.
    static Id Add(Callback callback);
    static void Remove(Id id);
    static std::size_t Count();

    // A horizontal row in the given style ("Box": framed), starting with its label.
    virtual void BeginRow(std::string_view style, std::string_view label) = 0;
    // A button on the current row; true on the frame it was pressed.
    virtual bool Button(std::string_view caption, Colour textColour) = 0;
    virtual void EndRow() = 0;

    // A line of text.
    virtual void Text(std::string_view text, Colour colour) = 0;

    // A window of its own for what is drawn until EndWindow (which follows every BeginWindow);
    // false while it is collapsed. Without one, widgets go to the shared "Debug" window.
    virtual bool BeginWindow(std::string_view title) = 0;
    virtual void EndWindow() = 0;
    // Keeps apart widgets of the same label drawn for different things (two components' "speed").
    virtual void PushScope(int id) = 0;
    virtual void PopScope() = 0;
    // A collapsible heading; true while open.
    virtual bool Header(std::string_view label) = 0;
    // An entry of a tree; true while open, and then TreePop follows its children. clicked is set on the
    // frame the entry was clicked.
    virtual bool TreeNode(std::string_view label, bool leaf, bool selected, bool& clicked) = 0;
    virtual void TreePop() = 0;

    // Editors: each shows value and returns true on the frame the user changed it (value then holds
    // the new one). Text is reported once its edit is committed (Enter, or leaving the field).
    virtual bool EditBool(std::string_view label, bool& value) = 0;
    virtual bool EditInteger(std::string_view label, std::int64_t& value) = 0;
    virtual bool EditNumbers(std::string_view label, double* values, int count) = 0;
    virtual bool EditColour(std::string_view label, float (&rgba)[4]) = 0;
    virtual bool EditChoice(std::string_view label, int& index, const std::vector<std::string>& choices) = 0;
    virtual bool EditText(std::string_view label, std::string& text) = 0;

protected:
    // Runs every registered callback against this back end.
    void DrawRegistered();

private:
    struct Entry {
        Callback callback;
        bool removed = false;
    };
    struct Registry {
        std::map<Id, Entry> entries;
        std::vector<Id> pendingRemovals;
        Id nextId = 1;
        bool drawing = false;
    };
    static Registry& registry();
};

} // namespace engine
