#pragma once

#include <array>
#include <string_view>

#include "platform/scene/Fields.h"

namespace engine {

// The languages a device can report. Values are compared for equality only; content names them by
// their enumeration names ("French").
enum class DeviceLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

template <>
struct EnumNames<DeviceLanguage> {
    static constexpr std::array<EnumEntry, 42> entries{{
        {"Unknown", 0},
        {"Afrikaans", 1},
        {"Arabic", 2},
        {"Basque", 3},
        {"Belarusian", 4},
        {"Bulgarian", 5},
        {"Catalan", 6},
        {"ChineseSimplified", 7},
        {"ChineseTraditional", 8},
        {"Czech", 9},
        {"Danish", 10},
        {"Dutch", 11},
        {"English", 12},
        {"Estonian", 13},
        {"Finnish", 14},
        {"French", 15},
        {"German", 16},
        {"Greek", 17},
        {"Hebrew", 18},
        {"Hindi", 19},
        {"Hungarian", 20},
        {"Icelandic", 21},
        {"Indonesian", 22},
        {"Italian", 23},
        {"Japanese", 24},
        {"Korean", 25},
        {"Latvian", 26},
        {"Lithuanian", 27},
        {"Norwegian", 28},
        {"Polish", 29},
        {"Portuguese", 30},
        {"Romanian", 31},
        {"Russian", 32},
        {"Serbian", 33},
        {"Slovak", 34},
        {"Slovenian", 35},
        {"Spanish", 36},
        {"Swedish", 37},
        {"Thai", 38},
        {"Turkish", 39},
        {"Ukrainian", 40},
        {"Vietnamese", 41},
    }};
};

// The enumeration name of a language ("German"); "Unknown" for a value outside the list.
std::string_view DeviceLanguageName(DeviceLanguage language);

// The language of a POSIX locale name: "fr_FR.UTF-8" and "fr" are French, "zh_TW" is traditional
// Chinese. "C", "POSIX", an empty name and languages outside the list are Unknown.
DeviceLanguage DeviceLanguageOfLocale(std::string_view localeName);

// The language the device is set to. On the desktop it is the language of the LANG environment
// variable, read at every call.
DeviceLanguage GetDeviceLanguage();

} // namespace engine
