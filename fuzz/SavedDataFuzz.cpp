// Feeds arbitrary bytes to the saved-data loader. A text it accepts must write back to JSON that
// reads again into the same text; a text it refuses must be refused with an exception, never a crash.

#include "game/persistence/SavedData.h"
#include "platform/services/RecordJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SavedData loaded;
    try {
        engine::FromJson(text, loaded);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string written = engine::ToJson(loaded);
    SavedData again;
    engine::FromJson(written, again); // throws, and so fails the run, if our own output is unreadable
    if (engine::ToJson(again) != written) std::abort();
    return 0;
}
