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

// lower: lower case.
bool EqualsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    return true;
}

// The length of the scheme before the address's first colon; 0 when it has none.
std::size_t SchemeLength(std::string_view url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    for (std::size_t i = 1; i < url.size(); ++i) {
        const char c = url[i];
        if (c == ':') return i;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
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

bool UrlOpener::IsOpenableAddress(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    const std::size_t colon = SchemeLength(url);
    if (colon == 0 || colon + 1 >= url.size()) return false;
    const std::string_view scheme = url.substr(0, colon);
    // A local file may be a program or a launcher: the opener would run it.
    if (EqualsNoCase(scheme, "file")) return false;
    if (EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https")) {
        if (url.substr(colon, 3) != "://") return false;
        const std::string_view rest = url.substr(colon + 3);
        if (rest.empty() || rest.find_first_of("/?#") == 0) return false;
    }
    for (const char c : url)
        if (!UrlCharacter(c)) return false;
    return EscapesAreComplete(url);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        Debug::LogError("OpenURL refused \"" + Printable(url) +
                        "\": not an address of plain URL characters the system may open");
        return false;
    }
    return Instance().OpenAddress(std::string(url));
}

UrlOpener& UrlOpener::Instance() {
    std::unique_ptr<UrlOpener>& opener = Current();
    if (!opener) opener = std::make_unique<SystemUrlOpener>();
    return *opener;
}

std::unique_ptr<UrlOpener> UrlOpener::SetInstance(std::unique_ptr<UrlOpener> opener) {
    return std::exchange(Current(), std::move(opener));
}

bool SystemUrlOpener::OpenAddress(const std::string& url) {
    Debug::Log("OpenURL " + url);
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Debug::LogError("OpenURL could not open " + url + ": " + SDL_GetError());
    return false;
}

} // namespace engine
