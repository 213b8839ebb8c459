#pragma once
// The names a survey's rewards go by and the picture each shows, for the survey and its reward panels and the
// survey controller's check of remote rows: the four currencies, the three main-island areas a survey may open,
// and any piece of the catalogue by its object id.
//
//   survey_rewards::Sprite("coin");    // "img_coin"
//   survey_rewards::Sprite("PR_A2");   // "PR_A2"
//   survey_rewards::Sprite("Nothing"); // none: the row naming it is refused
#include <optional>
#include <string>
#include <string_view>

namespace survey_rewards {

// The sprite a reward shows; none for a name that is no currency, area or piece.
std::optional<std::string> Sprite(std::string_view name);

}  // namespace survey_rewards
