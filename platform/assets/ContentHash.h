#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A fingerprint of a content folder: every regular file below it, by relative path and bytes, in path
// order, as 16 hex digits. Two folders with the same files give the same text on every machine; an
// unreadable folder gives an empty text.
std::string ContentHash(const std::filesystem::path& root);

} // namespace engine
