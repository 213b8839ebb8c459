/*
 * Fills five row vectors through one caller-supplied reader and answers lookups by scanning them
 * for the event name. Tables load independently, so one that fails adds an error line and ends
 * empty while the others still fill. Lookups return pointers into these vectors, so another Load
 * invalidates pointers handed out earlier.
 */
#include "game/islands/exchange/EventTables.h"

#include <exception>

namespace {

template <class Row>
void ReadInto(const board::TableReader& read, const char* table, std::vector<Row>& rows,
              std::vector<std::string>& errors) {
  // Parsing into a separate vector keeps a failure midway from leaving half-read rows in the
  // table.
  std::vector<Row> fresh;
  try {
    engine::json::FromText(read(table), fresh);
  } catch (const engine::json::ReadError& e) {
    errors.push_back(std::string(table) + (e.path().empty() ? "" : " (" + e.path() + ")") +
                     ": does not read: " + e.reason());
    // Also drops rows from an earlier Load, so a failed reload cannot answer from old data.
    rows.clear();
    return;
  } catch (const std::exception& e) {
    errors.push_back(std::string(table) + ": does not read: " + e.what());
    rows.clear();
    return;
  }
  rows = std::move(fresh);
}

template <class Row>
const Row* FirstOf(const std::vector<Row>& rows, std::string_view event) {
  for (const Row& row : rows)
    if (row.Name == event) return &row;
  return nullptr;
}

}  // namespace

namespace islands {

std::vector<std::string> EventTables::Load(const board::TableReader& read) {
  std::vector<std::string> errors;
  ReadInto(read, kExchangeRuleTable, exchangeRules, errors);
  ReadInto(read, kExchangeTable, exchanges, errors);
  ReadInto(read, kGuideTable, guides, errors);
  ReadInto(read, kChestSpecialTable, specialChests, errors);
  ReadInto(read, kFogRewardTable, fogRewards, errors);
  return errors;
}

const ExchangeRuleModel* EventTables::ExchangeRulesOf(std::string_view event) const {
  return FirstOf(exchangeRules, event);
}
const ExchangeModel* EventTables::ExchangeOf(std::string_view event) const { return FirstOf(exchanges, event); }
const EventItemGuideModel* EventTables::GuideOf(std::string_view event) const { return FirstOf(guides, event); }
const EventChestSpecialModel* EventTables::SpecialChestsOf(std::string_view event) const {
  return FirstOf(specialChests, event);
}
const EventFogRewardModel* EventTables::FogRewardsOf(std::string_view event) const {
  // The event's own row is taken whole: an area it lacks is not filled in from the default row.
  if (const EventFogRewardModel* own = FirstOf(fogRewards, event)) return own;
  return FirstOf(fogRewards, kDefaultFogRewards);
}

}  // namespace islands
