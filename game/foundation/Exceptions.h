#pragma once
// The exceptions the game's subsystems throw where a lookup or a conversion has nothing to give. Each derives from
// a standard exception, so any guard that catches std::exception logs its text.
#include <stdexcept>

// A lookup found nothing where something was required (a name in no bundle, a missing component).
class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The value is not of the kind the caller reads.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A required value is missing (deciphering gave nothing, an empty argument).
class ArgumentNullException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
