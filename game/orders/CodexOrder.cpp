#include "game/orders/CodexOrder.h"

#include <cctype>

namespace orders {
namespace {

int Class(unsigned char c) {
  if (std::isalpha(c)) return 2;
  if (std::isdigit(c)) return 1;
  return 0;
}

// Punctuation, digits and letters in that order; a letter by its lower-case form.
int Primary(unsigned char c) { return Class(c) * 256 + std::tolower(c); }

}  // namespace

bool CodexLess(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int pa = Primary(static_cast<unsigned char>(a[i])), pb = Primary(static_cast<unsigned char>(b[i]));
    if (pa != pb) return pa < pb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Equal but for case: the first lower-case letter where they differ goes first.
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
  return false;
}

}  // namespace orders
