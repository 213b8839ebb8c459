#include "game/panels/SurveyRewards.h"

#include <array>
#include <utility>

#include "game/catalogue/PieceTypesManager.h"

namespace survey_rewards {

std::optional<std::string> Sprite(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNamed{{
      {"coin", "img_coin"},
      {"crystal", "img_diamond"},
      {"energy", "img_energy"},
      {"mana", "img_potion"},
      {"Island1", "img_level_star"},
      {"Island2", "img_level_star"},
      {"Island3", "img_level_star"},
  }};
  for (const auto& [reward, sprite] : kNamed)
    if (name == reward) return std::string(sprite);
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  if (name.empty() || !catalogue) return std::nullopt;
  // The remote rows may arrive before the first loading step builds the catalogue; it is a fixed table, so
  // building it early changes nothing.
  if (!catalogue->pieceTypes()) catalogue->Init();
  if (catalogue->GetPieceTypeByObid(name)) return std::string(name);
  return std::nullopt;
}

}  // namespace survey_rewards
