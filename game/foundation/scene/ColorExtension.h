#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

class ColorExtension {
 public:
  ColorExtension() = delete;

  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or an HTML colour name ("red", "teal", "grey" ... any case);
  // anything else is opaque black.
  static engine::Color HtmlStringToColor(std::string_view text);
  static std::optional<engine::Color> TryParseHtmlString(std::string_view text);
};
