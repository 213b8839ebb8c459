/*
 * Fills an event template with one value through engine::Format.
 */
#include "game/foundation/EventDefine.h"

#include "engine/text/Format.h"

std::string EventDefine::GetEvent(std::string_view eventTemplate, std::string_view value) {
  return engine::Format(eventTemplate, value);
}
