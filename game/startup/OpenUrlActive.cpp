/*
 * Decides which survey, if any, the player is offered. Two events must arrive, in either order:
 * the remote configuration, whose rows are checked and stored, and the user data; the later one
 * can start OnOpenUrlActive. That pass weighs the survey saved for the player (`held`) against the
 * first configured row that fits now (`current`), and pushes the survey panel, the reward panel or
 * nothing. Rows and flags last for the run, while the held survey and its marks go through the
 * SurveyRecord port. OnApplicationResume looks at the saved record alone.
 */
#include "game/startup/OpenUrlActive.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <exception>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/DateTime.h"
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

// A date text read as UTC whole seconds; none when it does not read or lies outside the game clock's range.
std::optional<int> UtcSeconds(const std::string& text) {
  auto date = textparse::TryParseDateTime(text);
  if (!date) return std::nullopt;
  const int64_t seconds = engine::DateTime::CivilToUnixMs(*date) / 1000;
  // Timestamps are ints here, so 2038-01-19 03:14:07 UTC (2147483647) is the last one accepted; a
  // second later gives none.
  if (seconds < 0 || seconds > INT_MAX) return std::nullopt;
  return static_cast<int>(seconds);
}

// The window as UTC timestamps; none when either text does not read as such a date-time.
std::optional<std::pair<int, int>> Window(const OpenUrlActiveClass& row) {
  auto start = UtcSeconds(row.startTime);
  auto end = UtcSeconds(row.endTime);
  if (!start || !end) return std::nullopt;
  return std::pair{*start, *end};
}

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::optional<std::string> TextsFault(const char* field, const engine::OrderedMap<std::string, std::string>& texts) {
  if (texts.size() > OpenUrlActive::kMaxLanguages)
    return std::string(field) + " has " + std::to_string(texts.size()) + " languages";
  for (const auto& [language, text] : texts)
    if (text.size() > OpenUrlActive::kMaxTextBytes)
      return std::string(field) + " in " + language.substr(0, 32) + " is " + std::to_string(text.size()) +
             " bytes long";
  return std::nullopt;
}

// Both ends count: for a window of 100 to 200, a survey runs at 200 and has ended at 201. With
// unreadable dates it is neither running nor ended.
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

// No range matches no level, and neither does one whose minimum is above its maximum.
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
  // The flag lives in the run's module, so repeated calls register once per run and a new run
  // registers again.
  if (s.listening) return;
  s.listening = true;
  PubSub::AddListener(EventDefine::FIREBASE_REQUEST_DONE, &OpenUrlActive::OnFirebaseRequestDone);
  PubSub::AddListener(EventDefine::DATAUSER_INIT_DONE, &OpenUrlActive::OnDataUserInitDone);
}

const std::vector<OpenUrlActiveClass>& OpenUrlActive::openUrlData() { return St().openUrlData; }
bool OpenUrlActive::firebaseInit() { return St().firebaseInit; }
bool OpenUrlActive::datauserInit() { return St().datauserInit; }

// Splits at the first comma: "10,20" gives {10, 20}, while "10" has no comma and gives none.
std::optional<std::pair<int, int>> OpenUrlActive::LevelRange(std::string_view level) {
  auto comma = level.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto low = textparse::TryParseInt32(level.substr(0, comma));
  auto high = textparse::TryParseInt32(level.substr(comma + 1));
  if (!low || !high) return std::nullopt;
  return std::pair<int, int>{*low, *high};
}

// 0 stands for an end date that cannot be used.
int OpenUrlActive::EndTime(const OpenUrlActiveClass& row) { return UtcSeconds(row.endTime).value_or(0); }

bool OpenUrlActive::IsSurveyAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() > kMaxUrlBytes || !StartsWithNoCase(url, kScheme)) return false;
  // Refuses spaces, control characters and DEL. The unsigned type keeps bytes from 0x80 up out of
  // the first comparison, where a signed char would be negative.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  const std::string_view rest = url.substr(kScheme.size());
  // With no path, query or fragment this is npos, and substr then takes the whole rest as the
  // host.
  const size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  // What stands before an '@' in this part is user info and the real host follows it, so such a
  // link could seem to lead elsewhere. An '@' in the path or query is allowed.
  return !host.empty() && host.find('@') == std::string_view::npos;
}

// Returns the first fault found, or none for a row that may be shown. Texts from the configuration
// are cut short in the message so that a huge value cannot flood the log.
std::optional<std::string> OpenUrlActive::RowFault(const OpenUrlActiveClass& row) {
  if (!Window(row))
    return "its dates \"" + row.startTime.substr(0, 64) + "\" to \"" + row.endTime.substr(0, 64) + "\" do not read";
  if (!row.level.empty() && !LevelRange(row.level))
    return "level \"" + row.level.substr(0, 64) + "\" is not \"min,max\"";
  if (!IsSurveyAddress(row.url)) return "its link \"" + row.url.substr(0, 64) + "\" is not an https address";
  if (auto fault = TextsFault("title", row.title)) return fault;
  if (auto fault = TextsFault("content", row.content)) return fault;
  if (row.rewards.size() > kMaxRewards) return "it lists " + std::to_string(row.rewards.size()) + " rewards";
  SurveyPanels& panels = ports::Use<SurveyPanels>();
  for (const auto& [name, amount] : row.rewards) {
    if (amount < 1 || amount > kMaxRewardAmount)
      return "reward \"" + name.substr(0, 64) + "\" has " + std::to_string(amount) + ", not 1 to " +
             std::to_string(kMaxRewardAmount);
    if (!panels.IsKnownReward(name)) return "reward \"" + name.substr(0, 64) + "\" is no currency, area or piece";
  }
  return std::nullopt;
}

std::optional<OpenUrlActiveClass> OpenUrlActive::GetCurrentOpenUrlActive(const std::vector<OpenUrlActiveClass>& rows) {
  if (rows.empty()) return std::nullopt;
  const int now = Utils::GetTimeStamp();
  const int level = PlayerLevel();
  // The first match in list order wins, so the order of the configuration is its priority.
  for (const auto& row : rows)
    if (Running(row, now) && InRange(level, RangeOf(row))) return row;
  return std::nullopt;
}

// Rows are checked one by one: a bad row is refused with one line and the rest kept. A value that is not a list,
// or none of whose rows can be shown, changes nothing: it must not take away the survey already known.
void OpenUrlActive::OnFirebaseRequestDone(const std::string& param) {
  auto& s = St();
  // Set before the value is looked at: even an empty or unreadable answer counts as arrived, so
  // OnDataUserInitDone can go on with a saved survey.
  s.firebaseInit = true;
  if (param.empty()) return;
  engine::json::Json list;
  try {
    list = engine::json::ParseTree(param);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Survey configuration ignored: ") + e.what());
    return;
  }
  if (!list.is_array()) {
    engine::Log::Error("Survey configuration ignored: not a list of surveys");
    return;
  }
  std::vector<OpenUrlActiveClass> rows;
  for (size_t i = 0; i < list.size(); ++i) {
    OpenUrlActiveClass row;
    std::optional<std::string> fault;
    // Caught per row, so a value of the wrong type costs that row and not the list.
    try {
      engine::json::FromJson(list[i], row);
      fault = RowFault(row);
    } catch (const std::exception& e) {
      fault = e.what();
    }
    if (fault) {
      engine::Log::Error("Survey configuration: row " + std::to_string(i) + " refused: " + *fault);
      continue;
    }
    rows.push_back(std::move(row));
  }
  // A list sent empty passes this test and clears the surveys; one whose rows were all refused
  // leaves the old ones in place.
  if (rows.empty() && !list.empty()) return;
  s.openUrlData = std::move(rows);
  // If the user data is not in yet, the rows wait and OnDataUserInitDone starts the pass.
  if (s.datauserInit) OnOpenUrlActive();
}

void OpenUrlActive::OnDataUserInitDone() {
  auto& s = St();
  s.datauserInit = true;
  if (!s.firebaseInit) return;
  auto record = ports::Use<SurveyRecord>().GetOpenUrlActiveUserData();
  // A survey saved earlier is reason enough to run, even when this run's configuration brought no
  // rows.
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

  // Makes `survey` the held one, with fresh marks, both here and in the saved record. Never pass
  // it *held or the record's own survey: emplace destroys the old value before it builds the new
  // one.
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
    // Returning before the flag is cleared leaves the survey due for a later pass.
    if (panels.IsSurveyPanelOpenOrQueued()) return;
    saved.SetOpenUrlActiveTodayShow(false);
    panels.PushSurveyPanel(survey);
  };

  // Stays empty when nothing can be offered, for example when the held survey has not started, or
  // has ended with no successor.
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

  // Surveys show only on the main land, and an empty range ends the pass here too.
  if (!InRange(level, range) || !SurveyLandIsMain()) return;

  if (held) {
    // The link was opened but the reward not yet taken, so the reward comes before any new survey.
    if (record.hasClicked && !record.getReward) {
      panels.PushSurveyRewardPanel(held->rewards, 0);
    } else if (record.hasClicked) {
      // After the reward, only a survey whose start and end texts both differ follows, so the same
      // row is not offered again while it runs.
      if (current && current->startTime != held->startTime && current->endTime != held->endTime) {
        adopt(*current);
        show(*current);
      }
    } else {
      const bool todayShow = saved.GetOpenUrlActiveTodayShow();
      // The panel is held back only when today's showing is used up and the notification flag is
      // set.
      if (!todayShow && saved.GetOpenUrlActiveNotiBool()) return;
      if (todayShow) saved.SetOpenUrlActiveTodayShow(false);
      if (!panels.IsSurveyPanelOpenOrQueued()) panels.PushSurveyPanel(*held);
    }
  } else {
    // With nothing held, the range can only have come from `current`, so it has a value here.
    adopt(*current);
    show(*current);
  }
  // Later configuration is just stored until the user data event comes again. The returns above
  // skip this, so after them new rows start another pass at once.
  s.datauserInit = false;
}

void OpenUrlActive::OnApplicationResume() {
  auto record = ports::Use<SurveyRecord>().GetOpenUrlActiveUserData();
  // Neither dates nor level are checked: a player who comes back from the link gets the reward
  // panel even if the survey has ended meanwhile.
  if (record && record->openUrlData && record->hasClicked && !record->getReward)
    ports::Use<SurveyPanels>().OpenSurveyRewardPanel(record->openUrlData->rewards, 0);
}
