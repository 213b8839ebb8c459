/*
 * Turns the text of a gift list into gift records, narrows them to the ones a device can be
 * offered, and adds up their items. ReadGiftList passes each array entry to ReadGift, which hands
 * back either a complete gift or a reason for refusing it. OfferedGifts then filters the accepted
 * gifts, and SumLoots merges what is left into one amount per item id. The functions keep no state
 * between calls: knowledge of the catalogue and of earlier claims comes in through callbacks.
 */
#include "game/cloudsave/CompensationGifts.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "game/cloudsave/FacebookManager.h"

namespace cloudsave {
namespace {

using engine::json::Json;

// A text field that the operators may also write as a number ("UniqueID": 829).
bool ReadText(const Json& gift, const char* key, std::string& into) {
  // Returns false and leaves `into` untouched when the key is absent, null, or neither text nor a
  // whole number, so 829 becomes "829" while 829.5 counts as missing.
  auto it = gift.find(key);
  if (it == gift.end() || it->is_null()) return false;
  if (it->is_string()) {
    into = it->get<std::string>();
  } else if (it->is_number_integer()) {
    into = std::to_string(it->get<int64_t>());
  } else {
    return false;
  }
  return true;
}

// The gift of one list entry; empty `why` when it is taken.
CompensationObject ReadGift(const Json& entry, const std::function<bool(std::string_view)>& knownPiece,
                            std::string& why) {
  CompensationObject gift;
  if (!entry.is_object()) {
    why = "it is not an object";
    return gift;
  }
  // The id is read before the other fields so that a later refusal can still name the gift in the
  // log.
  if (!ReadText(entry, "UniqueID", gift.UniqueID) || gift.UniqueID.empty()) {
    why = "it has no \"UniqueID\"";
    return gift;
  }
  // The result is ignored on purpose: a gift without a usable date is still accepted, with an
  // empty CreateDate.
  ReadText(entry, "CreateDate", gift.CreateDate);
  if (auto text = entry.find("ShowText"); text != entry.end() && text->is_string())
    gift.ShowText = text->get<std::string>();
  if (auto group = entry.find("UserIDGroup"); group != entry.end() && group->is_array()) {
    // Entries that are not strings are skipped without refusing the gift, so a device id written
    // as a number never matches.
    for (const Json& id : *group)
      if (id.is_string()) gift.UserIDGroup.push_back(id.get<std::string>());
  }
  const auto items = entry.find("items");
  if (items == entry.end() || !items->is_array()) {
    why = "it has no list of \"items\"";
    return gift;
  }
  if (items->size() > kMaxGiftItems) {
    why = std::to_string(items->size()) + " items, more than " + std::to_string(kMaxGiftItems);
    return gift;
  }
  for (const Json& item : *items) {
    // The order matters: `contains` must hold before `item["id"]` is read, because indexing a
    // const object by a missing key is not allowed.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) {
      why = "an item without an \"id\"";
      return gift;
    }
    GiftItem read{item["id"].get<std::string>(), 0};
    const Json* num = item.contains("num") ? &item["num"] : nullptr;
    // A number past int64's range reads as negative and is refused with the rest.
    const int64_t value = num && num->is_number_integer() ? num->get<int64_t>() : -1;
    // A missing, fractional or textual amount arrives here as -1, so this one range test refuses
    // those as well as 0 and 10000001.
    if (value < 1 || value > kMaxGiftAmount) {
      why = "item \"" + read.id + "\" amount " + (num ? num->dump() : std::string("missing")) +
            " is not a whole number from 1 to " + std::to_string(kMaxGiftAmount);
      // One bad item refuses the whole gift; the items already collected are discarded by the
      // caller.
      return gift;
    }
    // An empty `knownPiece` accepts no pieces, leaving only currencies and island areas.
    if (!IsGiftCurrency(read.id) && !IsGiftArea(read.id) && !(knownPiece && knownPiece(read.id))) {
      why = "item \"" + read.id + "\" is no currency, island area or piece of the catalogue";
      return gift;
    }
    read.num = value;
    gift.items.push_back(std::move(read));
  }
  return gift;
}

}  // namespace

bool IsGiftCurrency(std::string_view id) { return id == "coin" || id == "crystal" || id == "energy" || id == "mana"; }

bool IsGiftArea(std::string_view id) { return id == "Island1" || id == "Island2" || id == "Island3"; }

std::vector<CompensationObject> ReadGiftList(std::string_view text, std::string_view source,
                                             const std::function<bool(std::string_view)>& knownPiece) {
  std::vector<CompensationObject> gifts;
  Json list;
  try {
    list = engine::json::ParseTree(text);
  } catch (const engine::json::ReadError& e) {
    engine::Log::Error("Compensation gifts: " + std::string(source) + " is not JSON (" + e.what() +
                       "); no gift of it is offered");
    return gifts;
  }
  if (!list.is_array()) {
    engine::Log::Error("Compensation gifts: " + std::string(source) + " is not a list of gifts; none is offered");
    return gifts;
  }
  size_t index = 0;
  for (const Json& entry : list) {
    // Counted before any refusal, so the number in the log is the entry's position in the file,
    // starting at 1.
    ++index;
    std::string why;
    CompensationObject gift = ReadGift(entry, knownPiece, why);
    if (!why.empty()) {
      engine::Log::Error("Compensation gifts: " + std::string(source) + " gift " + std::to_string(index) +
                         (gift.UniqueID.empty() ? std::string() : " (\"" + gift.UniqueID + "\")") +
                         " is refused: " + why);
      continue;
    }
    gifts.push_back(std::move(gift));
  }
  return gifts;
}

std::vector<CompensationObject> OfferedGifts(const std::vector<CompensationObject>& gifts, GiftSource source,
                                             std::string_view deviceId,
                                             const std::function<bool(const std::string&)>& claimed) {
  std::vector<CompensationObject> offered;
  std::set<std::string> seen;
  for (const CompensationObject& gift : gifts) {
    if ((claimed && claimed(gift.UniqueID)) || seen.contains(gift.UniqueID)) continue;
    if (source == GiftSource::Group) {
      const auto& group = gift.UserIDGroup;
      const bool named = std::find(group.begin(), group.end(), "ALL") != group.end() ||
                         std::find(group.begin(), group.end(), deviceId) != group.end();
      if (!named) continue;
    }
    // Marked only once the gift is offered, so a group entry that does not name this device cannot
    // hide a later one with the same id that does.
    seen.insert(gift.UniqueID);
    offered.push_back(gift);
  }
  return offered;
}

bool GiftChecksRun(int level, std::string_view deviceId, bool onMainIsland) {
  return level >= 3 && onMainIsland && FacebookManager::IsUsableUserId(deviceId);
}

std::vector<std::pair<std::string, int64_t>> SumLoots(const std::vector<CompensationObject>& gifts) {
  std::vector<std::pair<std::string, int64_t>> loots;
  for (const CompensationObject& gift : gifts) {
    for (const GiftItem& item : gift.items) {
      // A linear search over a vector keeps first-seen order, which a map keyed by id would lose.
      auto it = std::find_if(loots.begin(), loots.end(), [&](const auto& entry) { return entry.first == item.id; });
      if (it == loots.end()) {
        loots.emplace_back(item.id, std::min(item.num, kMaxGiftAmount));
      } else {
        // Both terms are capped before the addition, so it never exceeds 20000000 and cannot
        // overflow, whatever amounts the caller passes.
        it->second = std::min(it->second + std::min(item.num, kMaxGiftAmount), kMaxGiftAmount);
      }
    }
  }
  return loots;
}

}  // namespace cloudsave
