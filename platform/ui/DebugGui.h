#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
