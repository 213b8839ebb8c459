#include "engine/core/Contain.h"

#include <cxxabi.h>

#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine::detail {
namespace {

// What the exception being handled says about itself: its message, else the type that was thrown.
std::string CaughtMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return "an exception of type " + (type ? DemangledTypeName(*type) : std::string("unknown"));
  }
}

}  // namespace

void LogCaught(std::string_view what) noexcept {
  try {
    std::string text = "Exception in ";
    text += what;
    text += ": ";
    text += CaughtMessage();
    Log::Exception(std::string_view(text));
  } catch (...) {
    // Out of memory while reporting: the callback has still been stopped, which is what matters.
  }
}

void LogCaught(std::string (*describe)(const void*), const void* context) noexcept {
  std::string what;
  try {
    what = describe(context);
  } catch (...) {
    what = "a callback";
  }
  LogCaught(std::string_view(what));
}

}  // namespace engine::detail
