/*
 * Builds a snapshot of the player's current state as a property list, read afresh from the game's
 * ports on each call. Until the game has been entered it returns a short list of empty values.
 * Afterwards the list has a common start, a middle part that depends on whether the current land
 * is "Main", and a common end. Several names appear in both middle parts but draw on different
 * sources.
 */
#include "game/services/analytics/TADynamicData.h"

#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

// A missing tally gives an empty list, the same as a tally without entries.
AnalyticsCounts Counts(const std::optional<engine::OrderedMap<std::string, int32_t>>& tally) {
  AnalyticsCounts counts;
  if (tally)
    for (const auto& [id, count] : *tally) counts.emplace_back(id, count);
  return counts;
}

}  // namespace

AnalyticsProps TADynamicData::GetDynamicSuperProperties() const {
  GameManager* game = GameManager::Instance();
  // Returns before any port is used. The values are empty texts, not zeros, so "not in the game
  // yet" can be told from a real zero; the rush and time properties are absent here.
  if (!game || !game->enterGame) {
    AnalyticsProps props;
    for (const char* name : {"cur_stand_island", "cur_energy", "cur_level", "cur_ruby", "cur_coin", "cur_island"})
      props.emplace_back(name, "");
    return props;
  }
  const Rush::Progress rush = ports::Use<Rush>().CurrentProgress();
  const PlayerRecord::Figures player = ports::Use<PlayerRecord>().Holdings();
  Board& board = ports::Use<Board>();
  AnalyticsProps props{{"cur_stand_island", game->currentLandName},
                       {"activity_rush", rush.activityRush},
                       {"event_rush", rush.eventRush}};
  if (game->currentLandName == "Main") {
    // Read once and used for both worker properties, so free and busy add up to the player's
    // total: 5 workers with 2 busy report 3 and 2.
    const int busy = board.BusyWorkers();
    GamingData* gaming = GamingData::Instance();
    // Without a GamingData instance the map properties come from a default-constructed record, so
    // their names still appear in the list.
    const UserMapResourceData map = gaming ? gaming->GetUserMapResourceData() : UserMapResourceData{};
    props.insert(props.end(), {{"cur_energy", player.energy},
                               {"cur_level", player.level},
                               {"cur_ruby", player.crystal},
                               {"cur_coin", player.coin},
                               {"cur_potion", player.mana},
                               {"cur_island", board.ClearedAreaCount()},
                               {"free_worker", player.worker - busy},
                               {"busy_worker", busy},
                               {"time", board.BusyWorkersRemainTime()},
                               {"red_worker", ports::Use<Codex>().RedWorkerEntries()},
                               {"red_time", board.RedWorkersRemainTime()},
                               {"map_worker", Counts(map.map_worker)},
                               {"map_potion", map.map_potion},
                               {"map_coins", map.map_coins},
                               {"map_magic", Counts(map.map_magic)},
                               {"map_crystal", map.map_crystal},
                               {"map_rushChest", Counts(map.map_rushChest)}});
  } else {
    // Away from "Main", energy and cleared areas come from the event land and cur_level carries
    // the event rush steps instead of the player's level. Ruby and coin still come from the
    // player. The worker, potion and map properties are left out.
    const EventIsland::Land land = ports::Use<EventIsland>().CurrentLand();
    props.insert(props.end(), {{"cur_energy", land.curEnergy},
                               {"cur_level", rush.eventSteps},
                               {"cur_ruby", player.crystal},
                               {"cur_coin", player.coin},
                               {"cur_island", land.clearedAreaCount}});
  }
  // Added for both kinds of land, so outside "Main" the event steps appear twice, as cur_level and
  // as cur_event_rush_level.
  props.insert(props.end(), {{"cur_time", Utils::GetCurrentTime("yyyy-MM-dd HH:mm:ss")},
                             {"cur_activity_rush_level", rush.activitySteps},
                             {"cur_event_rush_level", rush.eventSteps}});
  return props;
}
