#pragma once
// The codex's text order for obids: punctuation before digits before letters, letters compared without case
// first and then lower case first, digits compared as text ("A10" before "A2"), a prefix before what extends it.
// Obids are still equal only when their bytes are.
#include <string_view>

namespace orders {

bool CodexLess(std::string_view a, std::string_view b);

}  // namespace orders
