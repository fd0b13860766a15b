#include "platform/services/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<UrlOpener>& Current() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The unreserved and reserved characters of a URI, and '%' for escapes, less those a shell acts on
// ($ ` ' ( ) ; ! *): the system's opener may be a script, and such characters can always be escaped.
bool UrlCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    constexpr std::string_view others = "-._~:/?#[]@&+,=%";
    return others.find(c) != std::string_view::npos;
}

bool EscapesAreComplete(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') continue;
        if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

// The address as a log line may show it: no control or non-ASCII bytes, bounded length.
std::string Printable(std::string_view url) {
    constexpr std::size_t shown = 120;
    std::string text;
    for (std::size_t i = 0; i < url.size() && i < shown; ++i)
        text += std::isprint(static_cast<unsigned char>(url[i])) ? url[i] : '?';
    if (url.size() > shown) text += "...";
    return text;
}

} // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    const std::string_view rest = url.substr(schemeLength);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    if (hostEnd == 0 || rest.empty()) return false;
    for (const char c : url)
        if (!UrlCharacter(c)) return false;
    return EscapesAreComplete(url);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Debug::LogError("OpenURL refused \"" + Printable(url) +
                        "\": only http and https addresses are opened");
        return false;
    }
    return Instance().OpenWebAddress(std::string(url));
}

UrlOpener& UrlOpener::Instance() {
    std::unique_ptr<UrlOpener>& opener = Current();
    if (!opener) opener = std::make_unique<SystemUrlOpener>();
    return *opener;
}

std::unique_ptr<UrlOpener> UrlOpener::SetInstance(std::unique_ptr<UrlOpener> opener) {
    return std::exchange(Current(), std::move(opener));
}

bool SystemUrlOpener::OpenWebAddress(const std::string& url) {
    Debug::Log("OpenURL " + url);
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Debug::LogError("OpenURL could not open " + url + ": " + SDL_GetError());
    return false;
}

} // namespace engine
