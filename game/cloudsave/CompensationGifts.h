#pragma once
// The operators' gifts to players: what a gift list holds, which of its gifts this device is offered, and what the
// gifts of one panel add up to.
//
// A list comes from outside the game (a per-device file in the cloud store, a group list on the operators' file
// server) and is read entry by entry: a gift without a "UniqueID", with more than kMaxGiftItems items, an amount
// that is not a whole number from 1 to kMaxGiftAmount, or an item that is neither a currency, an island area nor a
// piece of the catalogue is refused with one log line, and the rest stay; a text that is not a JSON list is
// dropped whole.
//
//   auto gifts = cloudsave::ReadGiftList(text, "GroupCompensation.json", known);
//   auto offered = cloudsave::OfferedGifts(gifts, cloudsave::GiftSource::Group, deviceId, claimed);
//   for (const auto& [id, amount] : cloudsave::SumLoots(offered)) ...
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cloudsave {

// One constant for every gift amount, the developer panel's built-in test gift included.
inline constexpr int64_t kMaxGiftAmount = 10'000'000;
inline constexpr size_t kMaxGiftItems = 50;
// A gift list larger than this is not read.
inline constexpr int64_t kMaxGiftFileBytes = 1 << 20;

struct GiftItem {
  std::string id;  // "coin", "crystal", "energy", "mana", "Island1" to "Island3", or a piece's object id
  int64_t num = 0;
};

struct CompensationObject {
  std::string UniqueID;
  std::string CreateDate;
  std::vector<std::string> UserIDGroup;  // device ids, or "ALL"; read for the group list only
  std::vector<GiftItem> items;
  std::string ShowText;  // a text key for the panel's description; may be empty
};

// The item ids that are no piece.
bool IsGiftCurrency(std::string_view id);
bool IsGiftArea(std::string_view id);

// The gifts of a list text, in file order, the refused ones left out and logged (naming `source`). `knownPiece`
// tells whether a piece object id is in the catalogue.
std::vector<CompensationObject> ReadGiftList(std::string_view text, std::string_view source,
                                             const std::function<bool(std::string_view)>& knownPiece);

enum class GiftSource { Device, Group };

// The gifts this device is offered, in list order: none that `claimed` names or that an earlier gift of the same
// list already offered; of a group list only those naming "ALL" or the device.
std::vector<CompensationObject> OfferedGifts(const std::vector<CompensationObject>& gifts, GiftSource source,
                                             std::string_view deviceId,
                                             const std::function<bool(const std::string&)>& claimed);

// Whether the gift checks run at all: a device id the store can name a path by, the main island on screen and
// the player at level 3 or above.
bool GiftChecksRun(int level, std::string_view deviceId, bool onMainIsland);

// What gifts add up to, one entry per item id in first-seen order, the amounts summed (each sum held at
// kMaxGiftAmount).
std::vector<std::pair<std::string, int64_t>> SumLoots(const std::vector<CompensationObject>& gifts);

}  // namespace cloudsave
