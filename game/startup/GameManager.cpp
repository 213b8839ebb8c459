/*
 * Holds the land table and the state that outlives a single screen, and turns game events into
 * calls on other parts through ports. InitWithActivities registers the event listeners once and
 * loads the table; StopListening undoes the registration. App pause stores a snapshot of the
 * player's figures, and resume compares its time with the present to decide whether the break is
 * reported as an ended session. The reward functions at the end share one path: they report the
 * gain, ask for a flight of icons and credit the record, while tokens are credited share by share
 * through callbacks.
 */
#include "game/startup/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/Codex.h"
#include "game/ports/Panels.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/startup/OpenUrlActive.h"
#include "game/startup/ResourceManager.h"
#include "game/startup/manifest/Versions.h"

namespace {
// The spinner is asked about, opened and closed by this one name, so the three uses must stay the
// same.
constexpr const char* kUpdatePrompt = "UIUpdateTipLogic";
constexpr const char* kWaitSpinner = "UIWaitLoadingLogic";

// Gateway to the Analytics port for the events in this file. A call without properties arrives as
// a null JSON value and is sent as an empty object.
void Send(GameManager::EventKind kind, std::string_view name, const nlohmann::ordered_json& props = {}) {
  ports::Use<Analytics>().Send(kind, name, props.is_null() ? nlohmann::ordered_json::object() : props);
}

// Uses binary megabytes with three decimals: 157286400 bytes become "150.000 MB".
std::string Megabytes(int64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f MB", static_cast<double>(bytes) / 1048576.0);
  return text;
}

}  // namespace

// Loading is kept apart from parsing, so a table can also be handed over as text.
void GameManager::Init() { InitWithActivities(ResourceManager::LoadXxteaJson(kActivityTable)); }

void GameManager::InitWithActivities(std::string_view activityJson) {
  // A repeated call replaces the tables but must not register the listeners again, or one event
  // would be handled twice.
  if (!listening_) {
    GameEvent::GAME_START.AddListener(this, &GameManager::OnGameStart);
    GameEvent::VERSION_UPDATE.AddListener(this, &GameManager::OnVersionUpdate);
    GameEvent::OPEN_WAIT_LOADING.AddListener(this, &GameManager::OpenWaitLoading);
    GameEvent::CLOSE_WAIT_LOADING.AddListener(this, &GameManager::CloseWaitLoading);
    GameEvent::FIREBASE_REQUEST_DONE.AddListener(this, &GameManager::OnFirebaseRequestDone);
    GameEvent::DATAUSER_INIT_DONE.AddListener(this, &GameManager::OnDataUserInitDone);
    // The callback holds a Ref and asks it for the manager at each warning, so a manager that is
    // gone is skipped.
    engine::Ref<GameManager> self(this);
    lowMemoryListener_ = engine::Platform::AddLowMemoryListener([self] {
      if (GameManager* manager = self.get()) manager->ReceiveMemoryWarning();
    });
    listening_ = true;
  }
  // Parsed and checked in local variables first: a throw from here, such as for a land listed
  // twice, leaves the previous tables as they were.
  std::vector<ActivityModel> rows;
  engine::json::FromText(activityJson, rows);
  std::map<std::string, ActivityModel, std::less<>> byName;
  for (const ActivityModel& row : rows) {
    if (!byName.emplace(row.Name, row).second)
      throw std::invalid_argument(std::string(kActivityTable) + ": the land \"" + row.Name + "\" is listed twice");
  }
  activityModels = std::move(rows);
  activityDic = std::move(byName);
  // These marks refer to the replaced table's lands, so they start empty with the new one.
  notPlayable.clear();
  bubbleTips.clear();
}

// Mirrors the registration in InitWithActivities; a listener added there needs its removal here.
// Clearing the flag lets a later Init register again.
void GameManager::StopListening() {
  if (!listening_) return;
  GameEvent::GAME_START.RemoveListener(this, &GameManager::OnGameStart);
  GameEvent::VERSION_UPDATE.RemoveListener(this, &GameManager::OnVersionUpdate);
  GameEvent::OPEN_WAIT_LOADING.RemoveListener(this, &GameManager::OpenWaitLoading);
  GameEvent::CLOSE_WAIT_LOADING.RemoveListener(this, &GameManager::CloseWaitLoading);
  GameEvent::FIREBASE_REQUEST_DONE.RemoveListener(this, &GameManager::OnFirebaseRequestDone);
  GameEvent::DATAUSER_INIT_DONE.RemoveListener(this, &GameManager::OnDataUserInitDone);
  engine::Platform::RemoveLowMemoryListener(lowMemoryListener_);
  listening_ = false;
}

void GameManager::OnDestroy() {
  // Unhooked before the base class tears the singleton down, so events stop reaching it first.
  StopListening();
  Singleton<GameManager>::OnDestroy();
}

void GameManager::OnGameStart() {
  // Opens the gate in OnApplicationPause: before the game has started, pauses and resumes are
  // ignored.
  enterGame = true;
  const engine::MemoryFigures memory = engine::Platform::GetMemoryFigures();
  engine::Log::Warning("Resident memory: " + Megabytes(memory.residentBytes));
  engine::Log::Warning("Peak resident memory: " + Megabytes(memory.peakResidentBytes));
}

// A malformed remote value is logged and ignored: it must never escape a bus listener.
void GameManager::OnVersionUpdate(const std::string& version) {
  if (version.empty()) return;
  VersionUpdate record;
  int order = 0;
  try {
    engine::json::FromText(version, record);
    // Positive when the announced version is newer: "1.3.0" announced to a running "1.2.0" gives
    // 1. Equal or older versions open no prompt.
    order = CompareVersions(record.currentVersion, engine::Application::version());
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("VERSION_UPDATE ignored: ") + e.what());
    return;
  }
  if (order <= 0 || isOpenedUIUpdate) return;
  // Later announcements return above once this is set, so prompts do not pile up.
  isOpenedUIUpdate = true;
  ports::Use<Panels>().Open(kUpdatePrompt, &record);
}

void GameManager::OnFirebaseRequestDone(const std::string& json) {
  // Marks the request as finished, whatever it brought: an empty or malformed answer also sets it
  // and leaves the earlier `openUrlData` in place.
  firebaseInit = true;
  if (json.empty()) return;
  std::vector<OpenUrlActiveClass> rows;
  try {
    engine::json::FromText(json, rows);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("firebase_request_done ignored: ") + e.what());
    return;
  }
  openUrlData = std::move(rows);
}

void GameManager::OpenWaitLoading() {
  Panels& panels = ports::Use<Panels>();
  // Several callers may ask for the spinner; one already open or waiting in the queue is enough.
  if (!panels.IsOpenOrQueued(kWaitSpinner)) panels.Open(kWaitSpinner, nullptr);
}

void GameManager::CloseWaitLoading() { ports::Use<Panels>().Close(kWaitSpinner); }

void GameManager::ReceiveMemoryWarning() {
  engine::Log::Warning("LowMemory!  ReceiveMemoryWarning");
  // Taken before the unloading so that the log can compare it with the figure afterwards.
  const int64_t before = engine::Platform::GetMemoryFigures().residentBytes;
  Send(EventKind::Analytics, "purchase_deubg",
       {{"low_memory_total", Megabytes(before)}, {"low_memory_used", Megabytes(before)}});
  engine::Resources::UnloadUnusedAssets();
  const int64_t after = engine::Platform::GetMemoryFigures().residentBytes;
  engine::Log::Warning("Size Now: " + Megabytes(before) + " after: " + Megabytes(after));
  engine::Log::Warning("UsedSize Now: " + Megabytes(before) + " after: " + Megabytes(after));
}

// Besides translating, turns the two characters backslash and n, as they stand in the text, into a
// real line break. A backslash before another character, or at the very end, is kept.
std::string GameManager::GetTranslation(std::string_view key) {
  std::string text = engine::LocalizationManager::FixForDisplay(engine::LocalizationManager::GetTranslation(key));
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// An id without a row shows nothing. A row with a localization id shows the translation, otherwise
// its plain text.
void GameManager::ShowTip(int id) {
  std::optional<Panels::Tip> row = ports::Use<Panels>().FindTip(id);
  if (!row) return;
  ShowTip(row->localizationId.empty() ? row->tips : GetTranslation(row->localizationId));
}

// The other two tip functions end here, so an empty text is dropped for them as well.
void GameManager::ShowTip(const std::string& tipContent) {
  if (!tipContent.empty()) GameEvent::SHOW_TIP.Broadcast(tipContent);
}

void GameManager::ShowTipByKey(std::string_view key) { ShowTip(GetTranslation(key)); }

// An unknown land throws, so callers unsure of a name need to check first. The reference points
// into `activityDic` and does not survive the next InitWithActivities.
const ActivityModel& GameManager::GetActivityModel(std::string_view landName) const {
  auto it = activityDic.find(landName);
  if (it == activityDic.end())
    throw std::out_of_range("The land \"" + std::string(landName) + "\" has no row in " + kActivityTable);
  return it->second;
}

// Surrounding blanks are ignored, so " Halloween " finds "Halloween"; a blank name is no land.
// "Main" and lands marked by SetActivityNotPlayable give false even when they have a row.
bool GameManager::IsExistActivityNotMain(std::string_view landName) const {
  const size_t first = landName.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  const size_t last = landName.find_last_not_of(" \t\r\n");
  std::string_view trimmed = landName.substr(first, last - first + 1);
  return trimmed != "Main" && activityDic.contains(trimmed) && !notPlayable.contains(trimmed);
}

void GameManager::SetActivityNotPlayable(std::string_view landName) { notPlayable.emplace(landName); }

void GameManager::SwapLand(std::string landName) {
  // Stored before the broadcast so that listeners asking for the current land get the new one.
  currentLandName = std::move(landName);
  GameEvent::UPDATE_PACKAGE_LIST.Broadcast();
}

int GameManager::GetWorkerWithWorking() const { return ports::Use<Board>().BusyWorkers(); }

int64_t GameManager::GetRemainTimeWithWorking() const { return ports::Use<Board>().BusyWorkersRemainTime(); }

// The two names go to different receivers, and an empty one skips its receiver.
void GameManager::SendSdkEvent(std::string_view faEventName, std::string_view afEventName) {
  if (!faEventName.empty()) Send(EventKind::Backend, faEventName);
  if (!afEventName.empty()) Send(EventKind::Attribution, afEventName, {{std::string(afEventName), ""}});
}

namespace {
// Three states: on, off, and empty, which leaves the decision to the environment variable. As a
// function static it belongs to the process and not to a manager instance.
std::optional<bool>& DeveloperSetting() {
  static std::optional<bool> on;
  return on;
}
}  // namespace

void GameManager::SetDeveloper(std::optional<bool> on) { DeveloperSetting() = on; }

bool GameManager::developer() {
  if (DeveloperSetting()) return *DeveloperSetting();
  const char* env = std::getenv("MERGE_ISLANDS_DEVELOPER");
  // Exactly "1" or "on" counts; other spellings such as "ON" read as off.
  return env && (std::string_view(env) == "1" || std::string_view(env) == "on");
}

// Reduces the comparison to -1, 0 or 1. Text that cannot be compared throws, which OnVersionUpdate
// catches for remote values.
int GameManager::CompareVersions(std::string_view a, std::string_view b) {
  std::optional<int> order = Parcelo::Versions::CompareVersion(a, b);
  if (!order) throw std::invalid_argument("not a version: \"" + std::string(a) + "\" or \"" + std::string(b) + "\"");
  return *order < 0 ? -1 : (*order > 0 ? 1 : 0);
}

void GameManager::Pause() {
  GameEvent::APPLICATION_PAUSE.Broadcast();
  // Read after the broadcast, so what listeners change while handling it is part of the snapshot.
  const PlayerRecord::Figures figures = ports::Use<PlayerRecord>().Holdings();
  Board& board = ports::Use<Board>();
  UserDataRecord record{.user_level = figures.level,
                        .user_island = board.ClearedAreaCount(),
                        .cur_energy = figures.energy,
                        .user_coin = figures.coin,
                        .user_ruby = figures.crystal};
  record.busy_worker = GetWorkerWithWorking();
  // Derived from the line above, so the order matters: 5 workers with 2 busy leave 3 free.
  record.free_worker = figures.worker - record.busy_worker;
  record.time = GetRemainTimeWithWorking();
  record.red_worker = ports::Use<Codex>().RedWorkerEntries();
  record.red_time = board.RedWorkersRemainTime();
  // Resume measures the length of the break from this time.
  record.record_time = Utils::GetTimeStamp();
  ports::Use<PlayerRecord>().StoreSnapshot(record);
}

void GameManager::Resume() {
  GameEvent::APPLICATION_FOCUS.Broadcast();
  PlayerRecord& player = ports::Use<PlayerRecord>();
  OpenUrlActive::OnApplicationResume();
  // Back from a rewarded video: its crash marker goes, the video having returned.
  if (isInVideo) {
    isInVideo = false;
    player.SetCrashVideoRewards(false);
  }
  // The steps above must run on every resume, so they come before the early returns below. A
  // missing snapshot or a time below 1 means there is no break to measure.
  std::optional<UserDataRecord> stored = player.StoredSnapshot();
  if (!stored || stored->record_time < 1) return;
  const int64_t interval = Utils::GetTimeStamp() - stored->record_time;
  // A break of exactly the limit already counts as an ended session.
  if (interval < kFakeAppEndSeconds) return;
  Send(EventKind::Analytics, "fake_app_end", {{"interval_time", interval}});
  nlohmann::ordered_json props = nlohmann::ordered_json::object();
  // Three cases reach the event: no ingredients record leaves "order_pieces" out, an empty one
  // sends an empty string, and a filled one sends a list of piece ids with their counts.
  if (auto orders = player.Ingredients()) {
    if (orders->empty()) {
      props["order_pieces"] = "";
    } else {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const auto& [pieceId, count] : *orders) list.push_back({{"pieceId", pieceId}, {"pieceNum", count}});
      props["order_pieces"] = std::move(list);
    }
  }
  Send(EventKind::Analytics, "user_ingredients", props);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!enterGame) return;
  if (paused)
    Pause();
  else
    Resume();
}

// ---- Rewards ----------------------------------------------------------------------------------------------

namespace {
using RewardKind = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

// The analytics text of a change type, or null for one without a text. A type named in a GainRules
// row needs an entry here, since SendGain passes the result on unchecked.
const char* ChangeText(ChangeType type) {
  switch (type) {
    case ChangeType::SHOP: return "shop";
    case ChangeType::MERGE: return "merge";
    case ChangeType::LEVELUP: return "levelup";
    case ChangeType::QUEST: return "quest";
    case ChangeType::COLLECTION: return "collection";
    case ChangeType::PIECE: return "piece";
    case ChangeType::MAXCASTLE: return "maxcastle";
    case ChangeType::LOTTO: return "lotto";
    case ChangeType::REWARDAD: return "rewardAd";
    case ChangeType::TOKEN_LEVEL: return "token";
    case ChangeType::OFFER: return "offer";
    case ChangeType::COMPENSATION: return "compensation";
    case ChangeType::FACEBOOKLOGIN: return "facebooklogin";
    default: return nullptr;
  }
}

// One row of the gain analytics: which change types the event names, and what it carries besides
// "change_type" and "change_num".
struct GainRule {
  RewardKind currency;
  // Part of the key: a currency has separate rows for the plain and the WithUI animation, and
  // their type lists differ.
  bool withUI;
  const char* event;
  std::vector<ChangeType> types;
  // Adds the player's level and the number of cleared areas.
  bool levelAndIsland;
  bool currentNum;   // the figure before the reward
  bool unknownType;  // a type without a text still sends, as "unknown_type"
};

// One row per pair of currency and `withUI`; SendGain stops at the first match, so a second row
// for the same pair would have no effect. A currency without a row, such as EXP, sends no event.
const std::vector<GainRule>& GainRules() {
  using enum Define::CurrencyChangeType;
  static const std::vector<GainRule> rules = {
      {RewardKind::COIN, false, "coin_get", {SHOP, MERGE, LEVELUP, QUEST, COLLECTION, PIECE, MAXCASTLE}, false, false,
       false},
      {RewardKind::COIN, true, "coin_get",
       {SHOP, MERGE, LEVELUP, QUEST, COLLECTION, PIECE, TOKEN_LEVEL, OFFER, COMPENSATION}, true, false, false},
      {RewardKind::ENERGY, false, "energy_get", {SHOP, LEVELUP, LOTTO, REWARDAD}, true, false, false},
      {RewardKind::ENERGY, true, "energy_get", {SHOP, LEVELUP, LOTTO, REWARDAD, TOKEN_LEVEL, OFFER, COMPENSATION},
       false, false, false},
      {RewardKind::EVENTENERGY, false, "eventenergy_get", {REWARDAD, SHOP}, true, false, false},
      {RewardKind::EVENTENERGY, true, "eventenergy_get", {SHOP, REWARDAD, TOKEN_LEVEL, OFFER}, false, false, false},
      {RewardKind::CRYSTAL, false, "ruby_get", {SHOP, MERGE, LEVELUP, QUEST, COLLECTION, PIECE}, false, true, true},
      {RewardKind::CRYSTAL, true, "ruby_get",
       {SHOP, MERGE, LEVELUP, QUEST, COLLECTION, PIECE, TOKEN_LEVEL, OFFER, FACEBOOKLOGIN, COMPENSATION}, false, true,
       true},
  };
  return rules;
}

void SendGain(RewardKind currency, bool withUI, ChangeType type, int amount, int before, const MergeTally& merge) {
  for (const GainRule& rule : GainRules()) {
    if (rule.currency != currency || rule.withUI != withUI) continue;
    // A LOTTO gain shows the difference: for coins it is not in the list and nothing is sent,
    // while for crystals the row allows unknown types and "unknown_type" goes out.
    const bool named = std::find(rule.types.begin(), rule.types.end(), type) != rule.types.end();
    if (!named && !rule.unknownType) return;
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    props["change_type"] = named ? ChangeText(type) : "unknown_type";
    props["change_num"] = amount;
    if (rule.levelAndIsland) {
      props["user_level"] = ports::Use<PlayerRecord>().UserLevel();
      props["user_island"] = ports::Use<Board>().ClearedAreaCount();
    }
    if (rule.currentNum) props["current_num"] = before;
    // Coins from a merge also tell which piece was merged and how many. The tally has real content
    // when the call came through PlayMergeCurrencyAnimate; other callers pass a default one.
    if (currency == RewardKind::COIN && type == ChangeType::MERGE) {
      props["pieceNums"] = merge.pieces;
      props["pieceId"] = merge.pieceId;
    }
    Send(GameManager::EventKind::Analytics, rule.event, props);
    return;
  }
}

// A range test on the enum, so it depends on the order of Define::Currency: a value placed between
// COIN and CRYSTAL is taken to have a flight.
bool HasFlight(RewardKind currency) { return currency >= RewardKind::COIN && currency <= RewardKind::CRYSTAL; }

void Credit(RewardKind currency, int amount, bool silent) {
  ports::Use<PlayerRecord>().Credit(currency, amount, silent);
}

int Figure(RewardKind currency) { return ports::Use<PlayerRecord>().Figure(currency); }

bool CanLevelUp() { return ports::Use<PlayerRecord>().CanLevelUp(); }

// One landed share of tokens to its record.
void CreditToken(GameManager::TokenKind kind, int share) {
  switch (kind) {
    case GameManager::TokenKind::Rush: ports::Use<Rush>().CreditRushToken(share); break;
    case GameManager::TokenKind::EventRush: ports::Use<Rush>().CreditEventRushToken(share); break;
    case GameManager::TokenKind::Season: ports::Use<Season>().CreditSeasonToken(share); break;
  }
}

// The shared path of the currency animations. The order matters: the old figure is read and the
// gain reported before the credit changes the record. The full amount is credited at once, whether
// or not icons fly.
int PlayCurrency(RewardKind currency, int amount, engine::Vector3 startPos, ChangeType type, bool withUI,
                 const MergeTally& merge = {}) {
  // Experience that cannot raise the level any more is dropped whole, without event, flight or
  // credit.
  if (currency == RewardKind::EXP && !CanLevelUp()) return 0;
  const int before = HasFlight(currency) ? Figure(currency) : 0;
  SendGain(currency, withUI, type, amount, before, merge);
  // A flight announces the credit as it lands; without one the credit announces itself.
  const bool flies = amount >= 1 && HasFlight(currency) &&
                     ports::Use<Rewards>().PushFlight(currency, amount, startPos, withUI, before);
  Credit(currency, amount, /*silent=*/flies);
  return 0;
}

// Starts one flight per share and credits nothing itself: each share reaches the record when its
// callback runs.
int PlayTokens(GameManager::TokenKind kind, engine::Vector3 startPos, int amount) {
  const std::vector<int> shares = GameManager::TokenShares(amount);
  if (shares.empty()) return 0;
  for (size_t index = 0; index < shares.size(); ++index) {
    // Kind and share are captured by value, because the callback may run after this loop has
    // ended.
    const int share = shares[index];
    ports::Use<Rewards>().FlyToken(kind, startPos, [kind, share] { CreditToken(kind, share); },
                                   static_cast<int>(index));
  }
  // Counts the equal shares and leaves out a remainder's flight: 4 tokens give 4, and 20 give 6.
  const int full = std::min(amount, 6);
  return full;
}
}  // namespace

// Credits by currency name and lets the credit announce itself. Event energy is ignored here,
// whereas the overload taking the enum credits it like the rest, silently.
void GameManager::RewardCurrency(std::string_view key, int amount) {
  const Define::Currency currency = Define::ToCurrency(key);
  if (currency == Define::Currency::EVENTENERGY) return;
  Credit(currency, amount, false);
}

void GameManager::RewardCurrency(Define::Currency currency, int amount) { Credit(currency, amount, true); }

engine::Vector3 GameManager::ScreenPosToUI(engine::Vector3 screenPos) {
  std::optional<engine::Vector3> local = ports::Use<Rewards>().ScreenToUi(screenPos);
  // Without a converted position the screen coordinates are used as they are; in both cases z
  // becomes 0.
  return local ? engine::Vector3{local->x, local->y, 0} : engine::Vector3{screenPos.x, screenPos.y, 0};
}

int GameManager::PlayCurrencyAnimate(Define::Currency currency, int amount, engine::Vector3 startPos,
                                     Define::CurrencyChangeType changeType, const std::string&) {
  return PlayCurrency(currency, amount, startPos, changeType, false);
}

int GameManager::PlayMergeCurrencyAnimate(Define::Currency currency, int amount, engine::Vector3 startPos,
                                          const MergeTally& merge) {
  return PlayCurrency(currency, amount, startPos, Define::CurrencyChangeType::MERGE, false, merge);
}

int GameManager::PlayCurrencyAnimateWithUI(Define::Currency currency, int amount, engine::Vector3 startPos,
                                           Define::CurrencyChangeType changeType, const std::string&) {
  return PlayCurrency(currency, amount, startPos, changeType, true);
}

// Sent with the type UNKNOW, which has no effect on analytics because experience has no gain row.
int GameManager::PlayExpAnimate(engine::Vector3 startPos, int amount, bool) {
  return PlayCurrency(Define::Currency::EXP, amount, startPos, Define::CurrencyChangeType::UNKNOW, false);
}

void GameManager::PlayPlantAnimate(engine::Vector3 startPos, int amount, const std::string& obid) {
  // Flights start 30 units above the given point. Their numbers run from 1 to `amount`, unlike the
  // token flights, which count from 0.
  const engine::Vector3 start{startPos.x, startPos.y + 30, startPos.z};
  for (int index = 1; index <= amount; ++index) ports::Use<Rewards>().FlyPlant(start, obid, index);
}

// Splits an amount into at most seven shares that add up to it. Up to 6 it gives single tokens;
// above that, six equal shares and the remainder, if there is one: 20 becomes 3, 3, 3, 3, 3, 3, 2,
// and 12 becomes six shares of 2. Below 1 there are none.
std::vector<int> GameManager::TokenShares(int amount) {
  if (amount < 1) return {};
  if (amount < 7) return std::vector<int>(static_cast<size_t>(amount), 1);
  std::vector<int> shares(6, amount / 6);
  if (amount % 6 > 0) shares.push_back(amount % 6);
  return shares;
}

// This and the two functions below differ just in the kind, which decides the record that
// CreditToken adds the shares to.
int GameManager::PlayTokenAnimate(engine::Vector3 startPos, int amount) {
  return PlayTokens(TokenKind::Rush, startPos, amount);
}
int GameManager::PlaySeasonTokenAnimate(engine::Vector3 startPos, int amount) {
  return PlayTokens(TokenKind::Season, startPos, amount);
}
int GameManager::PlayEventTokenAnimate(engine::Vector3 startPos, int amount) {
  return PlayTokens(TokenKind::EventRush, startPos, amount);
}
