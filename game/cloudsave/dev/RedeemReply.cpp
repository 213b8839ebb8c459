/*
 * Turns a server's reply text into a gift, or into nothing with a logged reason. ReadRedeemReply
 * checks the envelope first (JSON, object, code, type) and returns at the first failure. Then it
 * either grants the fixed default or cuts the type text at each ";" and hands the parts to
 * ReadEntry. A bad entry costs only itself, while a bad envelope or an empty result costs the
 * whole gift.
 */
#include "game/cloudsave/dev/RedeemReply.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "game/foundation/TextParse.h"

namespace dev_panels {
namespace {

void Refused(const std::string& why) { engine::Log::Error("Gift code: the server's answer redeems nothing: " + why); }

// One "id#amount" entry as a gift item; none, logged, when it is not one a gift may hold.
std::optional<cloudsave::GiftItem> ReadEntry(std::string_view entry,
                                             const std::function<bool(std::string_view)>& knownPiece) {
  const size_t mark = entry.find('#');
  auto skip = [&](const std::string& why) {
    engine::Log::Warning("Gift code: entry \"" + std::string(entry) + "\" is skipped: " + why);
    return std::nullopt;
  };
  // The second search starts one past the first mark, so "coin#5#5" is refused here and "5#5" is
  // not tried as an amount.
  if (mark == std::string_view::npos || entry.find('#', mark + 1) != std::string_view::npos)
    return skip("it is not an id and an amount joined by \"#\"");
  cloudsave::GiftItem item{std::string(entry.substr(0, mark)), 0};
  const std::string_view amount = entry.substr(mark + 1);
  // Only digits: a sign, a point or blanks mean the server wrote something else than a count.
  const bool digits = !amount.empty() && amount.find_first_not_of("0123456789") == std::string_view::npos;
  const std::optional<int64_t> value = digits ? textparse::TryParseInt64(amount) : std::nullopt;
  if (!value || *value < 1 || *value > cloudsave::kMaxGiftAmount)
    return skip("the amount is not a whole number from 1 to " + std::to_string(cloudsave::kMaxGiftAmount));
  // The catalogue is asked last, and an empty `knownPiece` is allowed: then only currencies and
  // island areas pass.
  if (!cloudsave::IsGiftCurrency(item.id) && !cloudsave::IsGiftArea(item.id) && !(knownPiece && knownPiece(item.id)))
    return skip("\"" + item.id + "\" is no currency, island area or piece of the catalogue");
  item.num = *value;
  return item;
}

}  // namespace

std::optional<cloudsave::CompensationObject> ReadRedeemReply(std::string_view reply,
                                                             const std::function<bool(std::string_view)>& knownPiece,
                                                             int dayOfMonth) {
  engine::json::Json answer;
  try {
    answer = engine::json::ParseTree(reply);
  } catch (const engine::json::ReadError& e) {
    Refused(std::string("it is not JSON (") + e.what() + ")");
    return std::nullopt;
  }
  if (!answer.is_object()) {
    Refused("it is not an object");
    return std::nullopt;
  }
  const auto code = answer.find("resultCode");
  // The integer test comes before the read, so a code sent as the text "200" is refused.
  if (code == answer.end() || !code->is_number_integer() || code->get<int64_t>() != 200) {
    Refused("its \"resultCode\" is " + (code == answer.end() ? std::string("missing") : code->dump()));
    return std::nullopt;
  }
  const auto type = answer.find("type");
  if (type == answer.end() || !type->is_string()) {
    Refused("its \"type\" is not text");
    return std::nullopt;
  }
  cloudsave::CompensationObject gift;
  gift.UniqueID = kRedeemGiftId;
  gift.CreateDate = std::to_string(dayOfMonth);
  const std::string entries = type->get<std::string>();
  // The whole text must match: "defaultType;coin#5" goes to the loop below, which skips the first
  // entry and keeps 5 coins.
  if (entries == "defaultType") {
    gift.items.push_back({"coin", kDefaultRedeemCoins});
    return gift;
  }
  size_t start = 0;
  // The last entry sets `start` one past the size, which ends the loop: "a#1;b#2" has size 7 and
  // is read at 0 and 4, then `start` is 8.
  while (start <= entries.size()) {
    size_t end = entries.find(';', start);
    if (end == std::string::npos) end = entries.size();
    const std::string_view entry = std::string_view(entries).substr(start, end - start);
    if (!entry.empty()) {
      // The cap counts accepted items, so skipped entries use up no place.
      if (gift.items.size() >= cloudsave::kMaxGiftItems) {
        engine::Log::Warning("Gift code: entries past " + std::to_string(cloudsave::kMaxGiftItems) + " are skipped");
        break;
      }
      if (std::optional<cloudsave::GiftItem> item = ReadEntry(entry, knownPiece)) gift.items.push_back(*item);
    }
    start = end + 1;
  }
  if (gift.items.empty()) {
    Refused("none of its entries is an item a gift may hold");
    return std::nullopt;
  }
  return gift;
}

}  // namespace dev_panels
