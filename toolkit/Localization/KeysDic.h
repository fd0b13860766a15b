#pragma once

#include <string>

#include "toolkit/core/SerializableDictionary.h"

namespace Toolkit::Localization {

// The translations of one locale, text key to text. Content writes the table as its two mirror
// lists, "keys" and "values", element i of one pairing with element i of the other.
class KeysDic : public SerializableDictionary<std::string, std::string> {
public:
    // Checked when content is loaded: as many values as keys, no empty key, no key twice.
    bool Validate(std::string& problem) const;
};

} // namespace Toolkit::Localization
