// The one error type of the content builder: a message that names the source file and line.
#pragma once

#include <stdexcept>
#include <string>

namespace tortivane::content {

class TContentError : public std::runtime_error {
public:
    explicit TContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tortivane::content
