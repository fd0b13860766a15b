#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content: names the file, the JSON path inside it and the problem, in one line.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, std::string problem)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + problem),
          file_(std::move(file)), jsonPath_(std::move(jsonPath)), problem_(std::move(problem)) {}

    const std::string& File() const { return file_; }
    const std::string& JsonPath() const { return jsonPath_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string file_;
    std::string jsonPath_;
    std::string problem_;
};

} // namespace engine
