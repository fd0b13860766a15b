/*
 * Keeps finished bakes in process-wide state, found by a 64-bit hash of their input and confirmed
 * by comparing the whole input. Store copies the input next to its result, and Find returns a
 * result only when both hash and content agree. The map and the age queue must list the same
 * hashes, so Store, EvictOldest and Clear change them together.
 */
#include "platform/nav/NavBakeCache.h"

#include "platform/core/ProcessState.h"

#include <cstring>
#include <deque>
#include <unordered_map>

namespace engine {
namespace {

// Owns copies of everything the bake read, because NavBakeInput holds only references that may end
// with the caller's call.
struct Entry {
    NavAgentSettings agent;
    NavBakeSettings settings;
    int area = 0;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    NavBakeCache::Result result;
};

// One entry per hash: two different inputs of the same hash (never seen in practice) take turns.
struct Entries {
    std::unordered_map<std::uint64_t, Entry> byHash;
    std::deque<std::uint64_t> order; // hashes, oldest first, one per entry
};

Entries& Cache() {
    return ProcessState::Get<Entries>();
}

// FNV-1a over raw bytes: equal input gives equal hashes on every run and build.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

// An empty vector may give a null data pointer, which memcmp must not receive even for zero bytes.
bool SameBytes(const void* a, const void* b, std::size_t size) {
    return size == 0 || std::memcmp(a, b, size) == 0;
}

// The sizes are compared before the bytes, so memcmp does not read past the shorter array.
bool Matches(const Entry& entry, const NavBakeInput& input) {
    const NavAgentSettings& a = entry.agent;
    const NavAgentSettings& b = input.agent;
    return a.radius == b.radius && a.height == b.height && a.stepHeight == b.stepHeight &&
           a.maxSlope == b.maxSlope && entry.settings == input.settings && entry.area == input.area &&
           entry.vertices.size() == input.vertices.size() && entry.indices.size() == input.indices.size() &&
           SameBytes(entry.vertices.data(), input.vertices.data(), input.vertices.size() * sizeof(Vec3)) &&
           SameBytes(entry.indices.data(), input.indices.data(), input.indices.size() * sizeof(int));
}

// Needs at least one entry, as front() of an empty queue is undefined.
void EvictOldest(Entries& cache) {
    cache.byHash.erase(cache.order.front());
    cache.order.pop_front();
}

} // namespace

// Settings are gathered into plain arrays first, so struct padding does not reach the hash. A
// field left out here would still be told apart by Matches, but inputs differing only in it would
// keep replacing each other.
std::uint64_t NavBakeInput::Hash() const {
    std::uint64_t hash = 14695981039346656037ull;
    const float agentFields[] = {agent.radius, agent.height, agent.stepHeight, agent.maxSlope};
    Mix(hash, agentFields, sizeof(agentFields));
    const float voxel = settings.voxelSize;
    const int passes[] = {static_cast<int>(settings.partition), settings.filterLedges ? 1 : 0,
                          settings.alignGrid ? 1 : 0,           settings.splitLongEdges ? 1 : 0,
                          settings.measureRegions ? 1 : 0,      area};
    Mix(hash, &voxel, sizeof(voxel));
    Mix(hash, passes, sizeof(passes));
    Mix(hash, vertices.data(), vertices.size() * sizeof(Vec3));
    Mix(hash, indices.data(), indices.size() * sizeof(int));
    return hash;
}

// The pointer stays good until its entry is replaced, evicted or cleared, so use it before the
// next Store or Clear.
const NavBakeCache::Result* NavBakeCache::Find(const NavBakeInput& input) {
    const Entries& cache = Cache();
    const auto it = cache.byHash.find(input.Hash());
    return it != cache.byHash.end() && Matches(it->second, input) ? &it->second.result : nullptr;
}

void NavBakeCache::Store(const NavBakeInput& input, Result result) {
    Entries& cache = Cache();
    const std::uint64_t hash = input.Hash();
    Entry entry{input.agent, input.settings, input.area, input.vertices, input.indices, std::move(result)};
    if (const auto it = cache.byHash.find(hash); it != cache.byHash.end()) {
        // The hash is already in the queue and keeps its age there; a second push would break the
        // rule of one queue item per entry.
        it->second = std::move(entry);
        return;
    }
    // Making room before the insert keeps the cache at 32 entries or fewer.
    if (cache.order.size() >= kCapacity) EvictOldest(cache);
    cache.byHash.emplace(hash, std::move(entry));
    cache.order.push_back(hash);
}

std::size_t NavBakeCache::Size() {
    return Cache().byHash.size();
}

void NavBakeCache::Clear() {
    Cache() = Entries{};
}

} // namespace engine
