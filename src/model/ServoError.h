#pragma once
// The one family of failures of the tool. Every failure carries the text shown to the user
// (Chinese); the application decides how to show it (message box, standard error and exit status)
// from its kind.
#include <stdexcept>
#include <string>

class EServoError : public std::runtime_error {
 public:
  explicit EServoError(const std::string& description) : std::runtime_error(description) {}
};
