/*
 * Collects changed content files from one of two sources behind Changes(). The constructor picks
 * the source: an inotify descriptor with watches on the folders, or, when that cannot be opened, a
 * table of modification times taken at construction. The first drains queued kernel events; the
 * second compares a new scan with the table and then replaces it. Both apply the same file name
 * filter and return sorted paths relative to the root.
 */
#include "platform/dev/ContentWatcher.h"

#include <algorithm>
#include <set>
#include <system_error>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

constexpr std::chrono::seconds kPollPeriod{1};

// Editors save by writing in place or by renaming a new file over the old one: both end a change.
bool IsContentFile(const std::filesystem::path& p) {
    // The last path part alone decides: ".CoreDef.json.swp" and "CoreDef.json~" are dropped, while
    // "CoreDef.json.writing" passes.
    const std::string name = p.filename().string();
    return !name.empty() && name[0] != '.' && name.back() != '~';
}

} // namespace

#ifdef __linux__
struct ContentWatcher::Native {
    int fd = -1;
    std::unordered_map<int, std::filesystem::path> folders; // watch descriptor -> folder below the root

    ~Native() {
        if (fd >= 0) ::close(fd);
    }

    void Watch(const std::filesystem::path& root, const std::filesystem::path& relative) {
        const std::string full = (root / relative).string();
        // Adding a folder that already has a watch returns the same descriptor, so after a rename
        // inside the tree its entry takes the new path. IN_CREATE is asked for because of new
        // folders; a new file counts once it is closed.
        const int wd =
            ::inotify_add_watch(fd, full.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_ONLYDIR);
        if (wd >= 0) folders[wd] = relative;
    }

    void WatchTree(const std::filesystem::path& root, const std::filesystem::path& relative) {
        Watch(root, relative);
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / relative, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) Watch(root, std::filesystem::relative(it->path(), root, ec));
    }

    void Read(const std::filesystem::path& root, std::set<std::string>& changed) {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return; // nothing more for now (the descriptor does not block)
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // One read can return several events of different length. A header of 16 bytes and
                // a padded name of 16, as for "CoreDef.json", move `at` by 32. The step comes
                // before the checks so that a skipped event is passed too.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                const auto folder = folders.find(e->wd);
                if (folder == folders.end() || e->len == 0) continue;
                const std::filesystem::path relative = folder->second / e->name;
                if (e->mask & IN_ISDIR) {
                    // A new folder: watch it, and take the files that arrived before the watch did.
                    if (e->mask & (IN_CREATE | IN_MOVED_TO)) WatchNewFolder(root, relative, changed);
                } else if ((e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) && IsContentFile(relative)) {
                    changed.insert(relative.lexically_normal().generic_string());
                }
            }
        }
    }

    void WatchNewFolder(const std::filesystem::path& root, const std::filesystem::path& relative,
                        std::set<std::string>& changed) {
        // Watching comes before listing: a file written between the two is then found by the scan,
        // by an event or by both, and the set keeps it once. Listing first would leave a gap.
        WatchTree(root, relative);
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / relative, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && IsContentFile(it->path()))
                changed.insert(std::filesystem::relative(it->path(), root, ec).generic_string());
    }
};
#else
struct ContentWatcher::Native {};
#endif

ContentWatcher::ContentWatcher(std::filesystem::path root, Mode mode) : root_(std::move(root)), mode_(mode) {
#ifdef __linux__
    if (mode_ == Mode::Native) {
        native_ = std::make_unique<Native>();
        native_->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (native_->fd >= 0)
            native_->WatchTree(root_, ".");
        else
            native_.reset();
    }
#endif
    // Also reached when inotify could not start, so mode_ is set to what really runs. The first
    // scan is the baseline: without it the first poll would report the whole folder as changed.
    if (!native_) {
        mode_ = Mode::Poll;
        Scan(stamps_);
        lastPoll_ = std::chrono::steady_clock::now();
    }
}

// Defined here because unique_ptr needs the complete Native to delete it.
ContentWatcher::~ContentWatcher() = default;

std::vector<std::string> ContentWatcher::Changes() {
    if (mode_ == Mode::Poll) return PollChanges();
    std::set<std::string> changed;
#ifdef __linux__
    native_->Read(root_, changed);
#endif
    return {changed.begin(), changed.end()};
}

void ContentWatcher::Scan(Stamps& out) const {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || !IsContentFile(it->path())) continue;
        const auto stamp = it->last_write_time(ec);
        if (!ec) out[std::filesystem::relative(it->path(), root_, ec).generic_string()] = stamp;
    }
}

// A scan costs a walk of the whole folder, so it runs at most once per second.
std::vector<std::string> ContentWatcher::PollChanges() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPoll_ < kPollPeriod) return {};
    lastPoll_ = now;
    Stamps current;
    Scan(current);
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : current) {
        const auto before = stamps_.find(path);
        // Any different time counts, an older one too, as when a file is replaced by an earlier
        // copy. Deleted files are not in `current` and so go unreported.
        if (before == stamps_.end() || before->second != stamp) changed.push_back(path);
    }
    stamps_ = std::move(current);
    // The table is unordered; sorting gives the order that the set gives in native mode.
    std::sort(changed.begin(), changed.end());
    return changed;
}

} // namespace engine
