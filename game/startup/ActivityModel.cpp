/*
 * Formats camera bounds as text and decides whether a text field counts as configured.
 */
#include "game/startup/ActivityModel.h"

#include <charconv>

#include "game/foundation/SystemStringExtension.h"

namespace {
std::string Shortest(float value) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back exactly: -27 and -14.5.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}
}  // namespace

std::string Edge::ToString() const {
  return "{ MINX:" + Shortest(minX_) + ",MAXX:" + Shortest(maxX_) + ",MINY:" + Shortest(minY_) +
         ",MAXY:" + Shortest(maxY_) + ",}";
}

bool ActivityModel::Configured(std::string_view field) {
  return SystemStringExtension::IsTrimNotNullAndEmpty(std::string(field));
}
