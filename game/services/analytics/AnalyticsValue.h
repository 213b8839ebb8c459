#pragma once
// A property value as the analytics services take it (text, whole number, number, switch, or counts by name),
// and a property list in the order given. Light on purpose: every sender of an event includes it.
//   TAEvent::SendEvent("coin_get", {{"amount", 50}, {"source", "order"}}, "");
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsCounts = std::vector<std::pair<std::string, int64_t>>;

class AnalyticsValue {
 public:
  using Variant = std::variant<std::string, int64_t, double, bool, AnalyticsCounts>;

  AnalyticsValue() : value_(std::string()) {}
  AnalyticsValue(std::string text) : value_(std::move(text)) {}                // NOLINT
  AnalyticsValue(std::string_view text) : value_(std::string(text)) {}         // NOLINT
  AnalyticsValue(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT
  AnalyticsValue(bool on) : value_(on) {}                                      // NOLINT
  template <std::integral I>
  requires(!std::same_as<I, bool>) AnalyticsValue(I number) : value_(static_cast<int64_t>(number)) {}  // NOLINT
  // A float keeps the digits it shows (4.99f reports 4.99, not 4.989999771118164).
  AnalyticsValue(float number) : value_(Widen(number)) {}                // NOLINT
  AnalyticsValue(double number) : value_(number) {}                      // NOLINT
  AnalyticsValue(AnalyticsCounts counts) : value_(std::move(counts)) {}  // NOLINT

  const Variant& value() const { return value_; }
  bool operator==(const AnalyticsValue&) const = default;

 private:
  static double Widen(float number) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, number).ptr;
    double wide = number;
    std::from_chars(text, end, wide);
    return wide;
  }

  Variant value_;
};

using AnalyticsProps = std::vector<std::pair<std::string, AnalyticsValue>>;

// As the debug lines show a value: text as it is, numbers shortest, switches "True"/"False", counts as JSON.
std::string AnalyticsValueText(const AnalyticsValue& value);
