#include "game/services/analytics/TADynamicData.h"

#include "engine/core/App.h"
#include "game/foundation/Utils.h"
#include "game/startup/GameManager.h"

namespace {

struct DynamicDataHookState final : engine::Module {
  TADynamicDataHooks hooks;
};

template <class R, class F>
R Read(const F& hook) {
  return hook ? hook() : R{};
}

}  // namespace

TADynamicDataHooks& TADynamicData::hooks() { return engine::Use<DynamicDataHookState>().hooks; }

AnalyticsProps TADynamicData::GetDynamicSuperProperties() const {
  GameManager* game = GameManager::Instance();
  if (!game || !game->enterGame) {
    AnalyticsProps props;
    for (const char* name : {"cur_stand_island", "cur_energy", "cur_level", "cur_ruby", "cur_coin", "cur_island"})
      props.emplace_back(name, "");
    return props;
  }
  const auto& h = hooks();
  const auto rush = Read<TADynamicDataHooks::Rush>(h.rush);
  const auto player = Read<TADynamicDataHooks::Player>(h.player);
  AnalyticsProps props{{"cur_stand_island", game->currentLandName},
                       {"activity_rush", rush.activityRush},
                       {"event_rush", rush.eventRush}};
  if (game->currentLandName == "Main") {
    const int busy = Read<int>(h.workersWorking);
    const auto map = Read<TADynamicDataHooks::MapResources>(h.mapResources);
    props.insert(props.end(), {{"cur_energy", player.curEnergy},
                               {"cur_level", player.level},
                               {"cur_ruby", player.crystal},
                               {"cur_coin", player.coin},
                               {"cur_potion", player.mana},
                               {"cur_island", player.clearedAreaCount},
                               {"free_worker", player.worker - busy},
                               {"busy_worker", busy},
                               {"time", Read<int>(h.remainTimeWorking)},
                               {"red_worker", Read<int>(h.redWorkers)},
                               {"red_time", Read<int>(h.redWorkersRemainTime)},
                               {"map_worker", map.worker},
                               {"map_potion", map.potion},
                               {"map_coins", map.coins},
                               {"map_magic", map.magic},
                               {"map_crystal", map.crystal},
                               {"map_rushChest", map.rushChest}});
  } else {
    const auto land = Read<TADynamicDataHooks::EventLand>(h.eventLand);
    props.insert(props.end(), {{"cur_energy", land.curEnergy},
                               {"cur_level", rush.eventSteps},
                               {"cur_ruby", player.crystal},
                               {"cur_coin", player.coin},
                               {"cur_island", land.clearedAreaCount}});
  }
  props.insert(props.end(), {{"cur_time", Utils::GetCurrentTime("yyyy-MM-dd HH:mm:ss")},
                             {"cur_activity_rush_level", rush.activitySteps},
                             {"cur_event_rush_level", rush.eventSteps}});
  return props;
}
