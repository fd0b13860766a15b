#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a reader is inside a JSON document ("/children/0/components/2/speed"), kept as a stack of
// member names and indices, so that the text is built only when a problem is reported. The names
// are views into the document, which outlives the path's use.
class JsonPath {
public:
    // One level deeper for the lifetime of the step.
    class Step {
    public:
        Step(JsonPath& path, std::string_view member) : path_(path) { path_.parts_.push_back({member, 0}); }
        Step(JsonPath& path, std::size_t index) : path_(path) { path_.parts_.push_back({{}, index + 1}); }
        ~Step() { path_.parts_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        JsonPath& path_;
    };

    std::size_t Depth() const { return parts_.size(); }
    // "/a/0/b"; empty at the root.
    std::string Text() const {
        std::string text;
        for (const Part& p : parts_) {
            text += '/';
            if (p.index)
                text += std::to_string(p.index - 1);
            else
                text += p.member;
        }
        return text;
    }

private:
    struct Part {
        std::string_view member;
        std::size_t index; // the element's index plus one; 0 for a member
    };
    std::vector<Part> parts_;
};

} // namespace engine
