#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens addresses (a store's rating page such as market:// or itms-apps://, a web site) in the
// system's store or browser. Only addresses made of plain URL characters are ever handed to the
// system, and never a local file: an address read from content or a server cannot start another
// program, pass options to the opener or carry hidden characters.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Whether url is an address of any scheme but file (a letter, then letters, digits, "+-."; a
    // colon; something after it; http and https with a host), at most kMaxLength characters long,
    // made only of letters, digits, "-._~:/?#[]@&+,=" and complete %-escapes (anything else,
    // non-ASCII text and characters a shell acts on included, must be percent-encoded).
    static bool IsOpenableAddress(std::string_view url);
    // Checks url and hands it to the opener in use. A refused address logs an error and opens
    // nothing. False when refused or when the system could not open it.
    static bool Open(std::string_view url);

    // The opener in use; the system's until another is installed.
    static UrlOpener& Instance();
    // Installs an opener and hands back the previous one; nullptr goes back to the system's.
    static std::unique_ptr<UrlOpener> SetInstance(std::unique_ptr<UrlOpener> opener);

    static constexpr std::size_t kMaxLength = 2048;

protected:
    // Receives checked addresses only.
    virtual bool OpenAddress(const std::string& url) = 0;
};

// The desktop's: the system's handler of the address's scheme, through SDL.
class SystemUrlOpener : public UrlOpener {
protected:
    bool OpenAddress(const std::string& url) override;
};

// Keeps the addresses it is asked to open, for tests; opens nothing.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool succeeds = true; // what the simulated system answers

protected:
    bool OpenAddress(const std::string& url) override {
        opened.push_back(url);
        return succeeds;
    }
};

} // namespace engine
