/*
 * Changes environment variables while an object lives: Set and Clear save the current value first,
 * and the destructor replays the saved list.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        // Newest first, so the oldest value wins: if X is a, then Set to b and to c, the list
        // holds a, b and X ends as a.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            if (it->value)
                setenv(it->name.c_str(), it->value->c_str(), 1);
            else
                unsetenv(it->name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ScopedEnvironment& Set(const std::string& name, const std::string& value) {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
        return *this;
    }
    ScopedEnvironment& Clear(const std::string& name) {
        Save(name);
        unsetenv(name.c_str());
        return *this;
    }

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    void Save(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        // An unset variable is kept as nullopt, distinct from an empty one, so it is unset again.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    }

    std::vector<Saved> saved_;
};

} // namespace test
