/*
 * Checks the mirror lists before they are used as a table, stopping at the first problem; problem
 * is written only on failure.
 */
#include "toolkit/Localization/KeysDic.h"

#include <unordered_set>

namespace Toolkit::Localization {

bool KeysDic::Validate(std::string& problem) const {
    // Compared first: 3 keys and 2 values fail here, before any key is examined.
    if (keys.size() != values.size()) {
        problem = "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                  " values";
        return false;
    }
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty()) {
            problem = "key " + std::to_string(i) + " is empty";
            return false;
        }
        // insert reports false in second when the key is already in the set.
        if (!seen.insert(keys[i]).second) {
            problem = "the key \"" + keys[i] + "\" is listed twice";
            return false;
        }
    }
    return true;
}

} // namespace Toolkit::Localization
