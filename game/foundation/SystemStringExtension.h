#pragma once
// Text tests and conversions. A target may be absent (a null C string or string pointer, an empty optional);
// "blank" means absent, empty or only Unicode white space.
//
//   if (SystemStringExtension::IsTrimNullOrEmpty(cell)) return;
//   int amount = SystemStringExtension::ToInt(cell, 1);
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/DateTime.h"
#include "engine/text/Format.h"

// A text argument that can also be "none".
class MaybeText {
 public:
  MaybeText(std::nullptr_t) {}                                                  // NOLINT
  MaybeText(const char* text) : text_(text ? std::optional<std::string_view>(text) : std::nullopt) {}  // NOLINT
  MaybeText(std::string_view text) : text_(text) {}                             // NOLINT
  MaybeText(const std::string& text) : text_(text) {}                           // NOLINT
  MaybeText(const std::string* text) : text_(text ? std::optional<std::string_view>(*text) : std::nullopt) {}  // NOLINT
  MaybeText(const std::optional<std::string>& text)                             // NOLINT
      : text_(text ? std::optional<std::string_view>(*text) : std::nullopt) {}

  bool isNone() const { return !text_; }
  std::string_view text() const { return text_.value_or(std::string_view()); }

 private:
  std::optional<std::string_view> text_;
};

class SystemStringExtension {
 public:
  SystemStringExtension() = delete;

  static bool IsNullOrEmpty(MaybeText text);
  static bool IsNotNullAndEmpty(MaybeText text);
  static bool IsTrimNullOrEmpty(MaybeText text);
  static bool IsTrimNotNullAndEmpty(MaybeText text);

  // The pieces between the separators, empty ones included; at least one piece.
  static std::vector<std::string> Split(std::string_view text, char separator);
  // The text as a composite format ("{0} of {1}") filled with the arguments.
  template <class... Args>
  static std::string FillFormat(std::string_view text, const Args&... args) {
    return engine::Format(text, args...);
  }
  // A text builder (std::string is the builder) holding the text.
  static std::string Builder(std::string_view text);
  static std::string& AddPrefix(std::string& builder, std::string_view prefix);

  // Blanks around and a leading sign allowed; the default for none, bad text or overflow.
  static int ToInt(MaybeText text, int defaultValue = 0);
  static float ToFloat(MaybeText text, float defaultValue = 0);
  // The default is year 1, 1 January, 00:00.
  static engine::DateTime ToDateTime(MaybeText text, engine::DateTime defaultValue = {});

  // A character from U+4E00 to U+9FA5.
  static bool HasChinese(std::string_view text);
  // The space character itself; other white space does not count.
  static bool HasSpace(std::string_view text);
  // Every occurrence of the first target removed, then of the second from that result, and so on. An empty
  // target is std::invalid_argument.
  static std::string RemoveString(std::string_view text, std::span<const std::string_view> targets);
  static std::string RemoveString(std::string_view text, std::initializer_list<std::string_view> targets) {
    return RemoveString(text, std::span<const std::string_view>(targets.begin(), targets.size()));
  }
};
