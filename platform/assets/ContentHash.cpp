/*
 * Folds a folder into one running 64-bit FNV-1a hash: the files' relative paths are gathered and
 * sorted, then each path and its file's bytes are mixed in. A file that cannot be read to its end
 * empties the whole result.
 */
#include "platform/assets/ContentHash.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
        // change the hash.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= kFnvPrime;
    }
}

bool MixFile(std::uint64_t& hash, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        Mix(hash, buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // The read that runs out of bytes sets eof; a read error ends the loop without it.
    return in.eof();
}

} // namespace

std::string ContentHash(const std::filesystem::path& root) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(root));
    if (error) return {};
    // Directory iteration has no set order, and the hash depends on the order of mixing.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.generic_string();
        Mix(hash, name.c_str(), name.size() + 1); // the terminating zero keeps name and bytes apart
        if (!MixFile(hash, root / file)) return {};
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the right, so leading zeros stay: 0x1f gives fourteen zeros, then 1f.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[hash & 0xf];
    return text;
}

} // namespace engine
