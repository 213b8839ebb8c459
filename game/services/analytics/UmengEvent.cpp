/*
 * Writes each call to the engine's log as one line holding the method's name and its arguments.
 * The arguments are copied into std::string first, because joining text with + does not accept a
 * string_view before C++26.
 */
#include "game/services/analytics/UmengEvent.h"

#include <string>

#include "engine/core/Log.h"

void UmengEvent::UmengStartLevel(std::string_view id) {
  engine::Log::Info("UmengEvent UmengStartLevel id = " + std::string(id));
}

void UmengEvent::UmengFinishLevel(std::string_view id) {
  engine::Log::Info("UmengEvent UmengFinishLevel id = " + std::string(id));
}

void UmengEvent::UmengFailLevel(std::string_view id) {
  engine::Log::Info("UmengEvent UmengFailLevel id = " + std::string(id));
}

void UmengEvent::UmengOnEvent(std::string_view key) {
  engine::Log::Info("UmengEvent UmengOnEvent key = " + std::string(key));
}

void UmengEvent::UmengOnEvent(std::string_view key, std::string_view value) {
  // An empty value still leaves "; value = " at the end.
  engine::Log::Info("UmengEvent UmengOnEvent key = " + std::string(key) + "; value = " + std::string(value));
}
