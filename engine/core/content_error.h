#pragma once
// A fault in content: which file, where in it, and what is wrong. The program refuses to run
// with half a template, so these travel up to the program's edge.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string place, std::string problem)
        : std::runtime_error(file + ": " + (place.empty() ? "" : place + ": ") + problem),
          file_(std::move(file)), place_(std::move(place)), problem_(std::move(problem)) {}
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, place_, problem_;
};

}  // namespace engine
