/*
 * Turns a JSON table of text pairs into a map and computes prices and delays from it on demand.
 * LoadFrom must run first: until then the map is empty, text reads give "" and a calculator throws
 * once it needs a price. Numbers are parsed at each call, not at load, so a malformed value shows
 * up when it is asked for. Overrides go to the preferences alone and reach the map through the
 * next load.
 */
#include "game/economy/ConstantsManager.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/startup/ResourceManager.h"
#include "game/foundation/Utils.h"

namespace {

constexpr int kFreeWaitSeconds = 30;

int StrictInt(std::string_view key, std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12x"
  // (value 12, end before the x). Leading blanks or a plus sign fail, and a number beyond int sets
  // ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("constant \"" + std::string(key) + "\" is not an integer: \"" + std::string(text) + "\"");
  return value;
}

std::string OverrideKey(std::string_view key) { return std::string(ConstantsManager::PREFIX) + std::string(key); }

// Single precision and this order (divide, divide, multiply): the prices were tuned on exactly this.
int CeilPrice(float units, int pricePerUnit) {
  return static_cast<int>(std::ceil(units * static_cast<float>(pricePerUnit)));
}

}  // namespace

void ConstantsManager::LoadData() { LoadFrom(ResourceManager::LoadXxteaJson(kTableName)); }

void ConstantsManager::LoadFrom(std::string_view constantsJson) {
  std::vector<ConstantsObject> rows;
  engine::json::FromText(constantsJson, rows);
  // Built aside and moved in at the end, so an exception on a later row leaves constantsDic_
  // untouched.
  engine::OrderedMap<std::string, std::string> dic;
  for (const ConstantsObject& row : rows) {
    std::string value = engine::PlayerPrefs::GetString(OverrideKey(row.Key));
    if (value.empty()) value = row.Value;
    if (!dic.emplace(row.Key, std::move(value)).second)
      throw std::runtime_error("Constants table lists \"" + row.Key + "\" twice");
  }
  constantsDic_ = std::move(dic);
}

std::string ConstantsManager::GetConstantsData(std::string_view key) const {
  auto it = constantsDic_.find(std::string(key));
  return it == constantsDic_.end() ? std::string() : it->second;
}

int ConstantsManager::GetIntConstant(std::string_view key) const {
  auto it = constantsDic_.find(std::string(key));
  if (it == constantsDic_.end()) throw std::runtime_error("no constant \"" + std::string(key) + "\"");
  return StrictInt(key, it->second);
}

void ConstantsManager::SaveToLocalStorage(std::string_view key, std::string_view value) {
  engine::PlayerPrefs::SetString(OverrideKey(key), value);
  engine::PlayerPrefs::Save();
}

void ConstantsManager::ClearLocalStorage(std::string_view key) {
  engine::PlayerPrefs::DeleteKey(OverrideKey(key));
  engine::PlayerPrefs::Save();
}

int ConstantsManager::CalBaseDayKillCdNeedDiamond(int curTime) const {
  if (curTime <= kFreeWaitSeconds) return 0;
  // With DayBasePrice 48, 3600 s gives 2, while 3601 s lies just above 2 and costs 3.
  return CeilPrice(static_cast<float>(curTime) / 3600.0f / 24.0f, GetIntConstant("DayBasePrice"));
}

int ConstantsManager::CalBaseHourKillCdNeedDiamond(int curTime) const {
  if (curTime <= kFreeWaitSeconds) return 0;
  return CeilPrice(static_cast<float>(curTime) / 3600.0f, GetIntConstant("HourBasePrice"));
}

int ConstantsManager::CalShopRefreshDiamond(int curTime) const {
  if (curTime <= kFreeWaitSeconds) return 0;
  return CeilPrice(static_cast<float>(curTime) / 3600.0f, GetIntConstant("MarketUpdatePrice"));
}

int ConstantsManager::CalShopDelay() const {
  return GetIntConstant("MarketUpdateDelay") + ports::Use<Shop>().LastRefreshTime() - Utils::GetTimeStamp();
}

int ConstantsManager::CalADEnergyDelay() const {
  return GetIntConstant("ADEnergyDelay") + ports::Use<Shop>().LastADEnergyTime() - Utils::GetTimeStamp();
}

int ConstantsManager::GetRushGoldPrice() const {
  const std::string currentRush = ports::Use<Rush>().CurrentProgress().activityRush;
  if (currentRush.empty()) return kDefaultRushGoldPrice;
  int index = currentRush == "Chest" ? 0 : currentRush == "Order" ? 1 : currentRush == "Gnome" ? 2 : -1;
  if (index < 0) return kDefaultRushGoldPrice;
  const std::string prices = GetConstantsData("ActivityTokenPassPrise");
  std::vector<std::string_view> parts;
  std::string_view rest = prices;
  // Each comma closes a part and the tail is added after the loop, so "100,200,300" gives three
  // parts and an empty text one empty part, which StrictInt refuses. The parts are views into
  // prices, which must outlive them.
  for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
    parts.push_back(rest.substr(0, comma));
  parts.push_back(rest);
  if (index >= static_cast<int>(parts.size()))
    throw std::runtime_error("constant \"ActivityTokenPassPrise\" has no price for rush \"" +
                             std::string(currentRush) + "\"");
  return StrictInt("ActivityTokenPassPrise", parts[index]);
}
