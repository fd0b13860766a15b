/*
 * Turns a locale name into a language value and a language value into its name. The part before
 * the first separator is lower-cased and looked up in a table of two-letter codes; Chinese takes a
 * separate path, because its code alone does not tell the two scripts apart. Names come straight
 * from the enumeration's entry list by position, which a compile-time check makes possible.
 * Whatever finds no match ends as Unknown.
 */
#include "platform/services/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

constexpr bool NamesFollowTheEnumeration() {
    const auto& entries = EnumNames<DeviceLanguage>::entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value != static_cast<std::int64_t>(i)) return false;
    // Ties the list's end to the enumeration's: a language inserted before Vietnamese without an
    // entry moves Vietnamese to 42 while the last entry still holds 41, and the build stops.
    return entries.back().value == static_cast<std::int64_t>(DeviceLanguage::Vietnamese);
}
static_assert(NamesFollowTheEnumeration(), "every language has its name, in enumeration order");

// ISO 639-1 codes (and the older codes some systems still report) of the listed languages.
const std::unordered_map<std::string, DeviceLanguage>& LanguagesByCode() {
    using L = DeviceLanguage;
    // Built once, on the first call. Keys are lower case, so callers must lower the code first.
    // "zh" is absent because DeviceLanguageOfLocale handles it before the lookup.
    static const std::unordered_map<std::string, DeviceLanguage> codes{
        {"af", L::Afrikaans},  {"ar", L::Arabic},     {"eu", L::Basque},     {"be", L::Belarusian},
        {"bg", L::Bulgarian},  {"ca", L::Catalan},    {"cs", L::Czech},      {"da", L::Danish},
        {"nl", L::Dutch},      {"en", L::English},    {"et", L::Estonian},   {"fi", L::Finnish},
        {"fr", L::French},     {"de", L::German},     {"el", L::Greek},      {"he", L::Hebrew},
        {"iw", L::Hebrew},     {"hi", L::Hindi},      {"hu", L::Hungarian},  {"is", L::Icelandic},
        {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},    {"ja", L::Japanese},
        {"ko", L::Korean},     {"lv", L::Latvian},    {"lt", L::Lithuanian}, {"no", L::Norwegian},
        {"nb", L::Norwegian},  {"nn", L::Norwegian},  {"pl", L::Polish},     {"pt", L::Portuguese},
        {"ro", L::Romanian},   {"ru", L::Russian},    {"sr", L::Serbian},    {"sk", L::Slovak},
        {"sl", L::Slovenian},  {"es", L::Spanish},    {"sv", L::Swedish},    {"th", L::Thai},
        {"tr", L::Turkish},    {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
    };
    return codes;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which bytes above 127 become where char is signed.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Taiwan, Hong Kong and Macao write traditional characters; the script tag, when given, decides.
DeviceLanguage ChineseOf(std::string_view localeName) {
    const std::string lower = Lower(localeName);
    // Testing only the start lets a codeset follow: "zh_TW.UTF-8" becomes "zh_tw.utf-8" and is
    // traditional, while plain "zh" and "zh_CN" match nothing and are simplified.
    const bool traditional = lower.find("hant") != std::string::npos || lower.rfind("zh_tw", 0) == 0 ||
                             lower.rfind("zh_hk", 0) == 0 || lower.rfind("zh_mo", 0) == 0;
    return traditional ? DeviceLanguage::ChineseTraditional : DeviceLanguage::ChineseSimplified;
}

} // namespace

std::string_view DeviceLanguageName(DeviceLanguage language) {
    const auto& entries = EnumNames<DeviceLanguage>::entries;
    // A negative value wraps to a huge index, so the one bound check below catches both ends.
    const auto index = static_cast<std::size_t>(language);
    return index < entries.size() ? entries[index].name : entries[0].name;
}

// language[_territory][.codeset][@modifier]
DeviceLanguage DeviceLanguageOfLocale(std::string_view localeName) {
    // With no separator, substr takes the whole name: "fr" stays "fr", and "C" becomes "c", which
    // the table lacks.
    const std::string code = Lower(localeName.substr(0, localeName.find_first_of("_-.@")));
    if (code == "zh") return ChineseOf(localeName);
    const auto& codes = LanguagesByCode();
    const auto found = codes.find(code);
    return found == codes.end() ? DeviceLanguage::Unknown : found->second;
}

DeviceLanguage GetDeviceLanguage() {
    const char* lang = std::getenv("LANG");
    // An unset variable gives null, from which a string_view must not be built.
    return lang ? DeviceLanguageOfLocale(lang) : DeviceLanguage::Unknown;
}

} // namespace engine
