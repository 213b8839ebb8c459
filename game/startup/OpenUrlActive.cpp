#include "game/startup/OpenUrlActive.h"

#include <climits>
#include <exception>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/json/JsonRecord.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/Utils.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/SurveyPanels.h"
#include "game/ports/SurveyRecord.h"
#include "game/startup/GameManager.h"

namespace {

// The bus's listeners go with the run.
struct OpenUrlActiveState final : engine::Module {
  std::vector<OpenUrlActiveClass> openUrlData;
  bool firebaseInit = false;
  bool datauserInit = false;
  bool listening = false;
};

OpenUrlActiveState& St() { return engine::Use<OpenUrlActiveState>(); }

constexpr std::pair<int, int> kEveryLevel{INT_MIN, INT_MAX};

// The window as timestamps; none when either text does not read as a date-time.
std::optional<std::pair<int, int>> Window(const OpenUrlActiveClass& row) {
  auto start = textparse::TryParseDateTime(row.startTime);
  auto end = textparse::TryParseDateTime(row.endTime);
  if (!start || !end) return std::nullopt;
  return std::pair{Utils::DateTimeToTimeStamp(*start), Utils::DateTimeToTimeStamp(*end)};
}

bool Running(const OpenUrlActiveClass& row, int now) {
  auto window = Window(row);
  return window && window->first <= now && now <= window->second;
}

bool Ended(const OpenUrlActiveClass& row, int now) {
  auto window = Window(row);
  return window && now > window->second;
}

// An empty `level` is every level; a malformed one none (and was reported when the rows arrived).
std::optional<std::pair<int, int>> RangeOf(const OpenUrlActiveClass& row) {
  if (row.level.empty()) return kEveryLevel;
  return OpenUrlActive::LevelRange(row.level);
}

bool InRange(int level, const std::optional<std::pair<int, int>>& range) {
  return range && range->first <= level && level <= range->second;
}

int PlayerLevel() { return ports::Use<PlayerRecord>().UserLevel(); }

// The game controller keeps where the player stands; once it is gone (the run ending) nothing shows.
bool SurveyLandIsMain() {
  GameManager* game = GameManager::Instance();
  return game && game->GetCurrentLand() == "Main";
}

}  // namespace

void OpenUrlActive::Listen() {
  auto& s = St();
  if (s.listening) return;
  s.listening = true;
  PubSub::AddListener(EventDefine::FIREBASE_REQUEST_DONE, &OpenUrlActive::OnFirebaseRequestDone);
  PubSub::AddListener(EventDefine::DATAUSER_INIT_DONE, &OpenUrlActive::OnDataUserInitDone);
}

const std::vector<OpenUrlActiveClass>& OpenUrlActive::openUrlData() { return St().openUrlData; }
bool OpenUrlActive::firebaseInit() { return St().firebaseInit; }
bool OpenUrlActive::datauserInit() { return St().datauserInit; }

std::optional<std::pair<int, int>> OpenUrlActive::LevelRange(std::string_view level) {
  auto comma = level.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto low = textparse::TryParseInt32(level.substr(0, comma));
  auto high = textparse::TryParseInt32(level.substr(comma + 1));
  if (!low || !high) return std::nullopt;
  return std::pair<int, int>{*low, *high};
}

std::optional<OpenUrlActiveClass> OpenUrlActive::GetCurrentOpenUrlActive(const std::vector<OpenUrlActiveClass>& rows) {
  if (rows.empty()) return std::nullopt;
  const int now = Utils::GetTimeStamp();
  const int level = PlayerLevel();
  for (const auto& row : rows)
    if (Running(row, now) && InRange(level, RangeOf(row))) return row;
  return std::nullopt;
}

void OpenUrlActive::OnFirebaseRequestDone(const std::string& param) {
  auto& s = St();
  s.firebaseInit = true;
  if (param.empty()) return;
  std::vector<OpenUrlActiveClass> rows;
  try {
    engine::json::FromText(param, rows);
  } catch (const std::exception& e) {
    // A bad value must not take away the survey already known.
    engine::Log::Error(std::string("Survey configuration ignored: ") + e.what());
    return;
  }
  for (const auto& row : rows) {
    if (!row.level.empty() && !LevelRange(row.level)) {
      engine::Log::Error("Survey configuration ignored: level \"" + row.level + "\" is not \"min,max\"");
      return;
    }
  }
  s.openUrlData = std::move(rows);
  if (s.datauserInit) OnOpenUrlActive();
}

void OpenUrlActive::OnDataUserInitDone() {
  auto& s = St();
  s.datauserInit = true;
  if (!s.firebaseInit) return;
  auto record = ports::Use<SurveyRecord>().GetOpenUrlActiveUserData();
  if (!s.openUrlData.empty() || (record && record->openUrlData)) OnOpenUrlActive();
}

void OpenUrlActive::OnOpenUrlActive() {
  auto& s = St();
  SurveyRecord& saved = ports::Use<SurveyRecord>();
  SurveyPanels& panels = ports::Use<SurveyPanels>();
  const int now = Utils::GetTimeStamp();
  const int level = PlayerLevel();
  OpenUrlActiveUserData record = saved.GetOpenUrlActiveUserData().value_or(OpenUrlActiveUserData{});
  std::optional<OpenUrlActiveClass> held = record.openUrlData;
  const std::optional<OpenUrlActiveClass> current = GetCurrentOpenUrlActive(s.openUrlData);

  auto adopt = [&](const OpenUrlActiveClass& survey) {
    // Rows hold ordered maps, which are built, never assigned.
    record.getReward = false;
    record.hasClicked = false;
    record.openUrlData.emplace(survey);
    held.emplace(survey);
    saved.SetOpenUrlActiveUserData(record);
    saved.SetOpenUrlActiveTodayShow(true);
    saved.SetOpenUrlActiveNotiBool(false);
  };
  auto show = [&](const OpenUrlActiveClass& survey) {
    if (panels.IsSurveyPanelOpenOrQueued()) return;
    saved.SetOpenUrlActiveTodayShow(false);
    panels.PushSurveyPanel(survey);
  };

  std::optional<std::pair<int, int>> range;
  if (held) {
    if (Running(*held, now)) {
      range = RangeOf(*held);
      // The player has grown out of the held survey while another one runs for them.
      if (current && !InRange(level, range) && !current->level.empty()) {
        adopt(*current);
        range = RangeOf(*current);
      }
    } else if (Ended(*held, now) && !record.hasClicked && current) {
      // An ended survey nobody opened gives way to the one running now.
      adopt(*current);
      range = RangeOf(*current);
    }
  } else if (current) {
    range = RangeOf(*current);
  }

  if (!InRange(level, range) || !SurveyLandIsMain()) return;

  if (held) {
    if (record.hasClicked && !record.getReward) {
      panels.PushSurveyRewardPanel(held->rewards, 0);
    } else if (record.hasClicked) {
      if (current && current->startTime != held->startTime && current->endTime != held->endTime) {
        adopt(*current);
        show(*current);
      }
    } else {
      const bool todayShow = saved.GetOpenUrlActiveTodayShow();
      if (!todayShow && saved.GetOpenUrlActiveNotiBool()) return;
      if (todayShow) saved.SetOpenUrlActiveTodayShow(false);
      if (!panels.IsSurveyPanelOpenOrQueued()) panels.PushSurveyPanel(*held);
    }
  } else {
    adopt(*current);
    show(*current);
  }
  s.datauserInit = false;
}

void OpenUrlActive::OnApplicationResume() {
  auto record = ports::Use<SurveyRecord>().GetOpenUrlActiveUserData();
  if (record && record->openUrlData && record->hasClicked && !record->getReward)
    ports::Use<SurveyPanels>().OpenSurveyRewardPanel(record->openUrlData->rewards, 0);
}
