/*
 * Runs waves of fireflies over the board, from checked config rows through timers to the pieces or
 * currency a tap brings. Init loads the rows and hooks game events, which schedule a wave through
 * SetTimer; the wave makes sprites and keeps their number in the FireflyData of its uid. Sprites
 * report their end through onComplete, tapped or not, and EndOne counts them off; the last one
 * schedules the next wave. A wave method that returns early breaks this chain, which then waits
 * for the retry timer of CheckFireflyEnable or for a game event.
 */
#include "game/events/FireflyManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/board/DataMap.h"
#include "game/board/PieceId.h"
#include "game/board/PieceManager.h"
#include "game/board/TableRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/events/DataFirefly.h"
#include "game/events/FestivalLimit.h"
#include "game/events/UIFireflySprite.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace firefly {
namespace {

// Hours of the local day, and the seconds of a wait or spawn delay no content means past a day.
constexpr int kMaxWait = 24 * 3600;

// Returns an empty string when 0 <= Min <= Max <= most holds, otherwise the reason for the
// refusal. Equal ends are accepted as a fixed amount: 3..3 passes, 3..2 does not.
std::string CheckRange(const char* field, const MinMaxObject& m, int most) {
  if (m.Min < 0 || m.Max < m.Min)
    return std::string(field) + " " + std::to_string(m.Min) + ".." + std::to_string(m.Max) + " is not a range";
  if (m.Max > most) return std::string(field) + ".Max " + std::to_string(m.Max) + " is above " + std::to_string(most);
  return {};
}

// Returns the first complaint about a row, or an empty string when it may be used. The wave
// methods draw from these ranges without checking again, so a bound loosened here reaches their
// loops and indexing directly.
std::string CheckRow(const FireflyObject& r) {
  const bool plant = r.Uid == kMain;
  const bool energy = r.Uid == kEnergy;
  // The plant wave takes one start point per firefly, the energy wave each fixed point at most once.
  const int production = plant ? kMaxPlantWave : static_cast<int>(board::kMaxTableAmount);
  // The list is built before the loop starts, so all four ranges are checked and the loop only
  // picks the first complaint.
  for (const std::string& why : {CheckRange("AmountProduction", r.AmountProduction, production),
                                 CheckRange("AmountEvent", r.AmountEvent, energy ? kMaxEnergyWave
                                                                                 : static_cast<int>(board::kMaxTableAmount)),
                                 CheckRange("AmountAd", r.AmountAd, static_cast<int>(board::kMaxTableAmount)),
                                 CheckRange("DelaySpawn", r.DelaySpawn, kMaxWait)})
    if (!why.empty()) return why;
  if (!(r.TapDelay >= 0 && r.TapDelay <= kMaxWait)) return "TapDelay " + std::to_string(r.TapDelay) + " is outside 0 to a day";
  // Asking for "not inside" rather than "outside" also refuses a NaN, for which every comparison
  // is false.
  if (!(r.TapDelayLimit >= 0 && r.TapDelayLimit <= board::kMaxTableAmount))
    return "TapDelayLimit " + std::to_string(r.TapDelayLimit) + " is outside 0 to " +
           std::to_string(board::kMaxTableAmount);
  // Zero passes: OnComplete then pays no currency for a tapped energy firefly.
  if (r.Reward.Amount < 0 || r.Reward.Amount > board::kMaxTableAmount)
    return "Reward.Amount " + std::to_string(r.Reward.Amount) + " is outside 0 to " +
           std::to_string(board::kMaxTableAmount);
  for (size_t i = 0; i < r.LifeTime.size(); ++i) {
    const LifeTimeObject& w = r.LifeTime[i];
    // Both ends are whole hours that belong to the window, so 8-11 lasts through 11:59:59. A
    // window cannot cross midnight: 22-2 is refused and has to be written as 22-23 and 0-2. A
    // LimitPerLife of 0 passes and keeps the window shut, since CheckCaps lets through only counts
    // below the limit.
    if (w.LifeTimeStart < 0 || w.LifeTimeEnd > 23 || w.LifeTimeEnd < w.LifeTimeStart || w.LimitPerLife < 0)
      return "LifeTime " + std::to_string(i + 1) + " (" + std::to_string(w.LifeTimeStart) + "-" +
             std::to_string(w.LifeTimeEnd) + ", " + std::to_string(w.LimitPerLife) + ") is not a window of the day";
  }
  return {};
}

}  // namespace

// All or nothing: a parse failure or a single bad row refuses the whole set, so the caller never
// holds half a table. The error pointer may be null, and rows are numbered from 1 in the message.
std::optional<std::vector<FireflyObject>> ReadRows(const std::string& text, std::string* error) {
  std::vector<FireflyObject> rows;
  try {
    engine::json::FromText(text, rows);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  for (size_t i = 0; i < rows.size(); ++i)
    if (const std::string why = CheckRow(rows[i]); !why.empty()) {
      if (error) *error = "row " + std::to_string(i + 1) + " \"" + rows[i].Uid + "\": " + why;
      return std::nullopt;
    }
  return rows;
}

std::optional<std::vector<FireflyAdRewardObject>> ReadAdRewards(const std::string& text, std::string* error) {
  std::vector<FireflyAdRewardObject> rows;
  try {
    engine::json::FromText(text, rows);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  // Indexed by the group number itself, so slot 0 stays idle. The group test has to come before
  // the increment, or a stray Uid would write outside the array.
  int counts[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < rows.size(); ++i) {
    const FireflyAdRewardObject& r = rows[i];
    if (r.Uid < 1 || r.Uid > 3) {
      if (error) *error = "row " + std::to_string(i + 1) + ": group " + std::to_string(r.Uid) + " is not 1, 2 or 3";
      return std::nullopt;
    }
    // An offer of nothing is refused here, whereas CheckRow accepts a Reward.Amount of 0.
    if (r.Reward.Amount < 1 || r.Reward.Amount > board::kMaxTableAmount) {
      if (error)
        *error = "row " + std::to_string(i + 1) + " \"" + r.Reward.Currency + "\": Amount " +
                 std::to_string(r.Reward.Amount) + " is outside 1 to " + std::to_string(board::kMaxTableAmount);
      return std::nullopt;
    }
    ++counts[r.Uid];
  }
  // Each offer draws one row of each group; group 3 may lose its second row to a codex without "Boost_WR2".
  for (int g = 1; g <= 3; ++g) {
    const int least = g == 3 ? 2 : 1;
    if (counts[g] < least) {
      if (error)
        *error = "group " + std::to_string(g) + " has " + std::to_string(counts[g]) + " row" +
                 (counts[g] == 1 ? "" : "s") + ", at least " + std::to_string(least) + " needed";
      return std::nullopt;
    }
  }
  return rows;
}

// Gives the bornPointList index for each firefly in turn; 0 to 3 lie around one base point and 4
// to 7 around the other. Five fireflies are split by g: g = 2 gives 0, 1, 6, 5, 4 and g = 3 gives
// 0, 1, 2, 5, 4. Six are split evenly as 0, 1, 2, 6, 5, 4. Other counts take the points in order,
// and g matters for five alone.
std::vector<int> BornPointOrder(int count, int g) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) {
    if (count == 5) out.push_back(i < g ? i : 8 - i);
    else if (count == 6) out.push_back(i <= 2 ? i : 9 - i);
    else out.push_back(i);
  }
  return out;
}

// The wait grows by one TapDelay per tap until TapDelayLimit is reached. With TapDelay 30 and
// TapDelayLimit 5, no tap or one tap waits 30 seconds, three wait 90, and seven wait 150.
float NextWaveWait(const FireflyObject& row, int taps) {
  return std::min(row.TapDelayLimit, static_cast<float>(std::max(1, taps))) * row.TapDelay;
}

// Decides from counts and clock values passed in, without touching any timer or record. An hour
// outside every window is not limited by windows at all; only the day's count can stop it. When
// retryIn is empty on a refusal, no timer is worth setting.
Caps CheckCaps(const FireflyObject& row, int dayCount, const std::function<int(int)>& windowCount, int hour,
               int minute, int second) {
  if (dayCount >= row.MaxLimit) return {false, std::nullopt};
  for (size_t i = 0; i < row.LifeTime.size(); ++i) {
    const LifeTimeObject& w = row.LifeTime[i];
    if (hour < w.LifeTimeStart || hour > w.LifeTimeEnd) continue;
    // A window with room left does not settle the matter: windows may overlap, and a later one
    // holding the same hour may be full.
    if (windowCount(static_cast<int>(i)) < w.LimitPerLife) continue;
    if (i + 1 == row.LifeTime.size()) return {false, std::nullopt};  // the next chance is the daily reset
    // One minute past the hour that follows the window's last hour.
    const int64_t wait = static_cast<int64_t>(w.LifeTimeEnd - hour) * 3600 - minute * 60 - second + 3660;
    // For a full window 8-11 at 10:30:00 the wait is 3600 - 1800 - 0 + 3660 = 5460 seconds, which
    // ends at 12:01:00.
    return {false, wait};
  }
  return {true, std::nullopt};
}

}  // namespace firefly

namespace {

using namespace firefly;

// Without a LevelManager the level reads as 0 instead of failing.
int Level() {
  LevelManager* levels = LevelManager::Existing();
  return levels ? levels->GetUserLevel() : 0;
}

bool OnMainLand() { return GameManager::Instance()->currentLandName == "Main"; }

int Draw(const MinMaxObject& m) { return RandomUtils::Range(m.Min, m.Max); }

engine::Vector3 Jitter() {
  return {20.0f * static_cast<float>(RandomUtils::Random(-1, 1)), 20.0f * static_cast<float>(RandomUtils::Random(-1, 1)),
          0};
}

// Tweens are killed before the object goes back to the pool, so none goes on moving it once it is
// stored or handed out again. Null is accepted because the timer in Deliver may find its sprite
// gone.
void PushBack(UIFireflySprite* go) {
  if (!go) return;
  engine::Tweens::Kill(go->transform());
  EffectPool::Instance()->PushLoopEffect(go->effect, go->gameObject());
}

// Pieces that found no tile: aboard a loot ship at that world point, launched when the board stands.
void ToShip(const std::string& obid, int count, engine::Vector3 world) {
  // Deliver calls this without looking at the remainder, which is 0 when every piece found a tile.
  if (count < 1) return;
  LootTable loot;
  loot[obid] = count;
  const int32_t ship = DataShip::Instance()->UpdateShip(loot);
  // A negative result means there is no ship to place or show.
  if (ship < 0) return;
  DataShip::Instance()->UpdateShipPosition(ship, world);
  // Without a map only the ship's data is kept; no view is made here.
  if (BoardScene::Get().map) UIShipLogic::Create(ship);
}

}  // namespace

const std::vector<engine::Vector3>& FireflyManager::BornPosList() {
  static const std::vector<engine::Vector3> points = {
      {-2389, 2058, 0}, {-2679, 2140, 0}, {-2859, 2417, 0}, {-2909, 2010, 0}, {-3237, 2317, 0},
      {-3211, 1941, 0}, {-3536, 2179, 0}, {-3770, 1910, 0}, {-3514, 1643, 0}, {-3254, 1422, 0}};
  return points;
}

void FireflyManager::Init() { Init(board::PackedTables()); }

// May be called again to reload: rows, ad rewards and per-uid counts are replaced, while the event
// listeners are added the first time only.
void FireflyManager::Init(board::TableReader read) {
  read_ = std::move(read);
  isStartEnergyFirefly = false;
  fireflyData.clear();
  std::string why;
  auto rows = firefly::ReadRows(read_ ? read_(kTable) : std::string(), &why);
  // The next line dereferences rows, so this relies on TableFailure not returning.
  if (!rows) board::TableFailure(kTable, why);
  fireflys = std::move(*rows);
  auto ads = firefly::ReadAdRewards(read_ ? read_(kAdTable) : std::string(), &why);
  if (!ads) board::TableFailure(kAdTable, why);
  fireflyAdRewardObjects = std::move(*ads);
  // A second set of listeners would handle each event twice.
  if (listening_) return;
  listening_ = true;
  // Listeners look the manager up when the event arrives instead of capturing this, so an event
  // that comes after the manager is gone does nothing.
  auto self = [] { return FireflyManager::Existing(); };
  GameEvent::FIREFLY_CONFIG.AddListener([self](const std::string& v) {
    if (FireflyManager* m = self()) m->OnFireflyConfigReady(v);
  });
  GameEvent::LEVEL_UP.AddListener([self](int level) {
    if (FireflyManager* m = self()) m->LevelUp(level);
  });
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.AddListener([self] {
    if (FireflyManager* m = self()) m->FestivaLimitStateUpdate();
  });
  GameEvent::RESET_FESTIVAL_LIMIT_DATA.AddListener([self] {
    if (FireflyManager* m = self()) m->ResetFestivalLimitData();
  });
  GameEvent::SWAP_LAND.AddListener([self] {
    if (FireflyManager* m = self()) m->StartFirefly();
  });
  GameEvent::FIREFLY_DATA_RESET.AddListener([self] {
    if (FireflyManager* m = self()) m->StartFirefly();
  });
}

// Remote rows pass the same checks as the table's and replace them as a whole; an empty text or a
// refused set leaves the current rows in place. Timers already running are not touched, so new
// values count from the next lookup.
void FireflyManager::OnFireflyConfigReady(const std::string& dataAsJson) {
  if (dataAsJson.empty()) return;
  std::string why;
  auto rows = firefly::ReadRows(dataAsJson, &why);
  if (!rows) {
    engine::Log::Error("firefly_config: the remote rows are refused (" + why + "); the table's rows stay");
    return;
  }
  // This ends the life of the old rows, so a pointer from GetFireflyObject must not be kept beyond
  // the call that fetched it.
  fireflys = std::move(*rows);
}

// ---- Scheduling -------------------------------------------------------------------------------------------------

void FireflyManager::SetTimer(int& field, float seconds, void (FireflyManager::*wave)()) {
  // Deleting first keeps one timer per field, however often a wave is rescheduled. The field keeps
  // its id after the timer has fired, so this call may also be given a spent id or -1.
  TimerManager::Delete(field);
  field = TimerManager::Add(seconds, [wave](int) {
    if (FireflyManager* m = FireflyManager::Existing()) (m->*wave)();
  });
}

// Restarts scheduling from nothing, for a change of land or a data reset. All three wave timers go
// first, so a wave planned for the land just left does not run on. Away from the main land only
// the island wave is set, with no level condition.
void FireflyManager::StartFirefly() {
  TimerManager::Delete(timerIdMainLand);
  TimerManager::Delete(timerIdEnergy);
  TimerManager::Delete(timerIdEventLand);
  timerIdMainLand = timerIdEnergy = timerIdEventLand = -1;
  if (!OnMainLand()) {
    SetTimer(timerIdEventLand, kFirstWaveDelay, &FireflyManager::CreatetEventFirefly);
    return;
  }
  if (Level() < kLevel) return;
  // The tutorial is asked first because IsMainFireflyReady can set the retry timer as a side
  // effect; an unfinished tutorial must not start that.
  if (ports::Use<Tutorial>().IsGuideFinished() && IsMainFireflyReady()) {
    SetTimer(timerIdMainLand, delay, &FireflyManager::CreatetFirefly);
    // The retry timer would launch a further wave beside the one just scheduled.
    TimerManager::Delete(timerIdMainLandNextLifeTime);
    timerIdMainLandNextLifeTime = -1;
  }
  if (isStartEnergyFirefly) SetTimer(timerIdEnergy, kFirstWaveDelay, &FireflyManager::CreatetEnergyFirefly);
}

void FireflyManager::LevelUp(int level) {
  // Tests for exactly kLevel, so later levels do not restart a wave timer that is already
  // counting.
  if (level == kLevel) SetTimer(timerIdMainLand, kFirstWaveDelay, &FireflyManager::CreatetFirefly);
}

void FireflyManager::FestivaLimitStateUpdate() {
  FestivalLimitManager* festival = FestivalLimitManager::Existing();
  // The flag makes repeated state updates harmless: once it is up, they no longer push the first
  // wave back.
  if (isStartEnergyFirefly || !festival || !festival->GetEnergyFirefly()) return;
  // Raised whatever the player's level, so that a StartFirefly call after kLevel is reached finds
  // it and schedules the wave.
  isStartEnergyFirefly = true;
  TimerManager::Delete(timerIdEnergy);
  timerIdEnergy = -1;
  if (Level() >= kLevel) SetTimer(timerIdEnergy, kFirstWaveDelay, &FireflyManager::CreatetEnergyFirefly);
}

// Leaves a pending energy timer alone; CreatetEnergyFirefly asks the festival again when it fires.
// With the flag down, the next state update can start the waves anew.
void FireflyManager::ResetFestivalLimitData() { isStartEnergyFirefly = false; }

// When a Uid occurs twice the first row wins. The pointer leads into fireflys and is null for an
// unknown uid.
const FireflyObject* FireflyManager::GetFireflyObject(std::string_view uid) const {
  for (const FireflyObject& r : fireflys)
    if (r.Uid == uid) return &r;
  return nullptr;
}

// Not a plain query: with a canvas and a row present, a full window makes CheckFireflyEnable set
// the retry timer. Without a canvas nothing is set.
bool FireflyManager::IsMainFireflyReady() {
  if (!pieceviews::GameCanvas()) return false;
  const FireflyObject* row = GetFireflyObject(kMain);
  return row && CheckFireflyEnable(*row);
}

// Feeds the current time and the stored counts into CheckCaps and turns its retryIn into a timer.
// That timer is the main land's and launches the plant wave, so only the kMain row belongs here.
bool FireflyManager::CheckFireflyEnable(const FireflyObject& obj) {
  DataFirefly* record = DataFirefly::Instance();
  const engine::DateTime now = Utils::TimeStampToDateTime(Utils::GetTimeStamp());
  const Caps caps = CheckCaps(obj, record->GetData().curMaxLimit,
                              [&](int i) { return record->GetLimitPerLife(obj.Uid, i); }, now.hour, now.minute,
                              now.second);
  if (caps.retryIn) SetTimer(timerIdMainLandNextLifeTime, static_cast<float>(*caps.retryIn), &FireflyManager::CreatetFirefly);
  return caps.enabled;
}

// Creates the entry on first use, so callers need not test whether a wave of this uid has run.
FireflyData& FireflyManager::DataOf(const std::string& uid) {
  FireflyData& d = fireflyData[uid];
  d.uid = uid;
  return d;
}

// ---- Waves ------------------------------------------------------------------------------------------------------

UIFireflySprite* FireflyManager::MakeSprite(const char* effect, const std::string& obid, const std::string& uid,
                                            const FireflyObject& row, engine::Vector3 local) {
  // Null comes back when there is no canvas or the effect cannot be played. Callers count only
  // what they get, because a sprite that was never made would never report its end and the wave
  // would stay open.
  engine::Transform* canvas = pieceviews::GameCanvas();
  if (!canvas) return nullptr;
  engine::GameObject* go = nullptr;
  try {
    go = EffectPool::Instance()->PlayLoopEffect(effect, {}, canvas);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("firefly: ") + e.what());
    return nullptr;
  }
  if (!go) return nullptr;
  UIFireflySprite* sprite = UIFireflySprite::On(go);
  sprite->Init();
  // PushBack needs this name to return the object to the pool it came from.
  sprite->effect = effect;
  sprite->onComplete = [](UIFireflySprite* s, bool tapped) {
    if (FireflyManager* m = FireflyManager::Existing()) m->OnComplete(s, tapped);
  };
  sprite->obid = obid;
  sprite->uid = uid;
  sprite->delaySpawn = static_cast<float>(Draw(row.DelaySpawn));
  go->transform()->SetLocalScale({1, 1, 1});
  go->transform()->SetLocalPosition(local);
  go->transform()->SetAsLastSibling();
  return sprite;
}

// Fills bornPointList with eight points, four around each of two bases, in the order that
// BornPointOrder relies on. It has to run before a plant wave picks its points. Without a camera
// the screen coordinates are used as they are.
void FireflyManager::OnFindBornPos() {
  bornPointList.clear();
  engine::Camera* camera = pieceviews::GameCamera();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  auto world = [camera](engine::Vector3 screen) {
    engine::Vector3 p = camera ? camera->ScreenToWorldPoint(screen) : screen;
    p.z = 0;
    return p;
  };
  // A off the screen's left edge, B above its top.
  const engine::Vector3 a = world({-350, w / 2 + 175, 0});
  // On a 1920 by 1080 screen A lies at (-350, 1135) and B at (245, 1380) before the conversion to
  // world coordinates.
  const engine::Vector3 b = world({(w - h - 350) / 2, h + 300, 0});
  for (const engine::Vector3& base : {a, b})
    for (const engine::Vector3 off : {engine::Vector3{60, 60, 0}, engine::Vector3{60, -60, 0},
                                      engine::Vector3{-60, 60, 0}, engine::Vector3{-60, -60, 0}}) {
      engine::Vector3 p = base + off + Jitter();
      p.z = 0;
      bornPointList.push_back(p);
    }
}

// Draws one plant by weight, or returns nothing when there is no PieceManager, no plant among the
// loot, or weights that RandBound cannot read. The two comma lists run in parallel, so an entry
// must be added to both or to neither.
std::optional<std::string> FireflyManager::GetPlant() const {
  PieceManager* pieces = PieceManager::Existing();
  if (!pieces) return std::nullopt;
  std::string obids, weights;
  std::set<Define::PlantType> seen;
  for (const auto& [obid, weight] : pieces->plantLootWeight()) {
    const board::PieceInfo info = board::GetPieceInfo(obid);
    // The type is recorded only after the PLANT test, and only its first entry counts: two pieces
    // of one plant type weighted 30 and 50 enter the draw once, with 30.
    if (info.pieceType != Define::PieceType::PLANT || !seen.insert(info.plantType).second) continue;
    obids += (obids.empty() ? "" : ",") + Plant::GetObid(info.plantType, 1);
    weights += (weights.empty() ? "" : ",") + std::to_string(weight);
  }
  if (obids.empty()) return std::nullopt;
  try {
    return RandomUtils::RandBound(obids, weights, ',');
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("firefly: the plant weights do not read: ") + e.what());
    return std::nullopt;
  }
}

void FireflyManager::CreatetFirefly() {
  // Asked again at launch, since the limits may have filled up while the timer ran, and the retry
  // timer leads here as well. It also proves that the kMain row exists, which the next line
  // dereferences.
  if (!IsMainFireflyReady()) return;
  const FireflyObject& row = *GetFireflyObject(kMain);
  FireflyData& data = DataOf(kMain);
  const int planned = Draw(row.AmountProduction);
  OnFindBornPos();
  const int g = planned == 5 ? RandomUtils::Random(2, 3) : 0;
  const std::vector<int> order = BornPointOrder(planned, g);
  // Only the fireflies made count toward the wave's end: one without a plant to carry would never end.
  int made = 0;
  for (int i = 0; i < planned; ++i) {
    const std::optional<std::string> plant = GetPlant();
    if (!plant) continue;
    const engine::Vector3 at = bornPointList[static_cast<size_t>(order[static_cast<size_t>(i)])];
    if (MakeSprite(kPlantEffect, *plant, kMain, row, at)) ++made;
  }
  // Set before the ad fireflies are added, so the "show" event reports plant fireflies only while
  // the wave's count covers both kinds.
  data.curFireFlyCount = made;
  TAEvent::SendEvent("firefly_process", {{"msg_name", kMain}, {"change_num", made}, {"action_type", "show"}});
  if (ADManager::Instance()->IsShowAD(kPlacement)) {
    // Ad fireflies share one start point, the last around B, which the orders for five and six
    // plants leave free.
    const int n = Draw(row.AmountAd);
    for (int i = 0; i < n; ++i)
      if (MakeSprite(kAdEffect, kAdPiece, kMain, row, bornPointList.back())) ++data.curFireFlyCount;
    DataMap* map = DataMap::Existing();
    TAEvent::SendEvent("video_ad", {{"user_level", Level()},
                                    {"user_island", map ? map->GetClearedAreaCount() : 0},
                                    {"show", 1},
                                    {"video_type", kPlacement}});
  }
  if (data.curFireFlyCount == 0) EndOne(kMain);  // a wave of none waits for the next as an ended one
}

void FireflyManager::CreatetEnergyFirefly() {
  if (!pieceviews::GameCanvas()) return;
  FestivalLimitManager* festival = FestivalLimitManager::Existing();
  if (!festival || !festival->GetEnergyFirefly()) {
    isStartEnergyFirefly = false;  // the festival is over: the waves stop
    return;
  }
  const FireflyObject* row = GetFireflyObject(kEnergy);
  if (!row) return;
  FireflyData& data = DataOf(kEnergy);
  const int planned = Draw(row->AmountEvent);
  // A copy, because each chosen point is erased from it so that no two fireflies of a wave share a
  // base. When more are planned than there are points, the loop ends with the points.
  std::vector<engine::Vector3> points = BornPosList();
  int made = 0;
  for (int i = 0; i < planned && !points.empty(); ++i) {
    const size_t at = static_cast<size_t>(RandomUtils::Random(0, static_cast<int>(points.size()) - 1));
    const engine::Vector2 u = Utils::onUnitCircle();
    // Shifts the start by 500 units in a random direction, so a fixed point does not always give
    // the same place.
    const engine::Vector3 p = points[at] + engine::Vector3{500 * u.x, 500 * u.y, 0};
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(at));
    if (MakeSprite(kEnergyEffect, kEnergyPiece, kEnergy, *row, p)) ++made;
  }
  data.curFireFlyCount = made;
  if (made == 0) EndOne(kEnergy);
}

// Picks at random among the activity's drops that HasIslandCollection accepts and falls back to
// the default drop when none is. Outside an activity the result is empty.
std::string FireflyManager::GetDropPiece() const {
  GameManager* game = GameManager::Instance();
  if (!game->IsExistActivityNotMain(game->currentLandName)) return {};
  const ActivityModel& model = game->GetCurrentActivityModel();
  std::vector<std::string> found;
  for (const std::string& obid : model.MagicSpiriteDrop)
    if (ports::Use<EventIsland>().HasIslandCollection(obid)) found.push_back(obid);
  if (found.empty()) return model.MagicSpiritDropDefault;
  return found[static_cast<size_t>(RandomUtils::Random(0, static_cast<int>(found.size()) - 1))];
}

void FireflyManager::CreatetEventFirefly() {
  EventIsland& island = ports::Use<EventIsland>();
  engine::Transform* canvas = island.FireflyCanvas();
  const FireflyObject* row = GetFireflyObject(kIsland);
  if (!canvas || !row) return;
  const ActivityModel& model = GameManager::Instance()->GetCurrentActivityModel();
  FireflyData& data = DataOf(kIsland);
  const int planned = Draw(row->AmountProduction);
  engine::Camera* camera = island.FireflyCamera();
  int made = 0;
  for (int i = 0; i < planned; ++i) {
    engine::GameObject* go = nullptr;
    try {
      go = EffectPool::Instance()->PlayLoopEffect(model.Magicspirit, {}, canvas);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("island firefly: ") + e.what());
    }
    // A failed effect is skipped and not counted, so the wave can still come to its end.
    if (!go) continue;
    UILandFireflySprite* sprite = UILandFireflySprite::On(go);
    sprite->Init();
    sprite->effect = model.Magicspirit;
    sprite->onComplete = [](UILandFireflySprite* s, bool tapped) {
      if (FireflyManager* m = FireflyManager::Existing()) m->OnLandComplete(s, tapped);
    };
    sprite->obid = GetDropPiece();
    sprite->uid = kIsland;
    sprite->delaySpawn = static_cast<float>(Draw(row->DelaySpawn));
    const engine::Vector2 u = Utils::onUnitCircle();
    // Starts lie on a circle of radius 2.5 around (-27.48, 0).
    const engine::Vector3 s{2.5f * u.x - 27.48f, 2.5f * u.y, 0};
    go->transform()->SetLocalPosition(s);
    const engine::Vector3 from = camera ? camera->transform()->position() : engine::Vector3{};
    engine::Vector2 d{s.x - from.x, s.y - from.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A start exactly at the camera has no direction; dividing by the zero length would put NaN
    // into the flight path.
    d = len > 0 ? engine::Vector2{d.x / len, d.y / len} : engine::Vector2{1, 0};
    // The target lies 60 units from the start, back towards the camera and beyond it when the
    // camera is nearer than that. With the camera at the origin and a start at (-24.98, 0), d is
    // (-1, 0) and the target (35.02, 0).
    sprite->SetTagrt(s - engine::Vector3{60 * d.x, 60 * d.y, 0}, {d.x, d.y, 0});
    ++made;
  }
  data.curFireFlyCount = made;
  if (made == 0) EndOne(kIsland);
}

// Makes ad fireflies without asking for limits or an available ad. They add to the running main
// count instead of replacing it, which matches the EndOne call each will cause.
void FireflyManager::TestAdSprite() {
  const FireflyObject* row = GetFireflyObject(kMain);
  if (!row) return;
  FireflyData& data = DataOf(kMain);
  const int n = Draw(row->AmountAd);
  for (int i = 0; i < n; ++i) {
    const engine::Vector2 u = Utils::onUnitCircle();
    if (MakeSprite(kAdEffect, kAdPiece, kMain, *row, {-500 + 500 * u.x, 500 + 500 * u.y, 0})) ++data.curFireFlyCount;
  }
}

// ---- Ends -------------------------------------------------------------------------------------------------------

void FireflyManager::UpdateFireflyOnTap(const std::string& uid, const std::string& obid) {
  DataFirefly* record = DataFirefly::Instance();
  // Recorded before the row is looked up, so the tap counts even when the uid has no row.
  record->UpdateFirefly();
  const FireflyObject* row = GetFireflyObject(uid);
  if (!row) return;
  const int hour = Utils::TimeStampToDateTime(Utils::GetTimeStamp()).hour;
  // Only the first window holding the hour is charged, although CheckCaps looks at all of them:
  // with windows 8-12 and 12-18, a tap at 12:15 goes to the first.
  for (size_t i = 0; i < row->LifeTime.size(); ++i)
    if (hour >= row->LifeTime[i].LifeTimeStart && hour <= row->LifeTime[i].LifeTimeEnd) {
      record->UpdateMaxLimit(uid, static_cast<int>(i));
      break;
    }
  TAEvent::SendEvent("firefly_process",
                     {{"msg_name", kMain}, {"change_num", 1}, {"action_type", "tap"}, {"piece_id", obid}});
}

// Hands out amount pieces: as many as there are empty tiles go to the board, the rest to a ship.
// With amount 3 and two tiles free, two tiles are locked and one piece is shipped. The sprite
// flies to the first tile and goes back to the pool here or in the timer, so callers must not push
// it back themselves.
void FireflyManager::Deliver(UIFireflySprite* go, const std::string& obid, int amount) {
  UIMap* map = BoardScene::Get().map.get();
  engine::Transform* canvas = pieceviews::GameCanvas();
  const engine::Vector3 world = go->transform()->position();
  const engine::Vector3 p = canvas ? canvas->InverseTransformPoint(world) : world;
  std::vector<int> tiles;
  const int free = map ? map->GetEmptyGrassCount() : 0;
  for (int i = 0; i < std::min(amount, free); ++i) {
    UIGrass* g = map->GetGrassWithMinDis(p);
    if (!g) break;
    g->SetLocked(true);  // the next search passes over it
    // Indices are kept instead of tile pointers, because the board may have gone by the time the
    // timer fires.
    tiles.push_back(map->GetGrassIndex(g));
  }
  ToShip(obid, amount - static_cast<int>(tiles.size()), world);
  if (tiles.empty()) {
    PushBack(go);
    return;
  }
  UIGrass* first = map->GetGrassByIndex(tiles.front());
  const engine::Vector3 target = canvas ? canvas->InverseTransformPoint(first->transform()->position())
                                        : first->transform()->position();
  // Naming the transform as target lets PushBack end both tweens through Tweens::Kill.
  engine::Tweens::Scale(go->transform(), 0.35f, 0.25f).SetTarget(go->transform());
  engine::Tweens::LocalMove(go->transform(), target - engine::Vector3{0, 64, 0}, 0.3f).SetTarget(go->transform());
  // A timer, not the tween's end: the pieces come even when the firefly's object goes first.
  engine::Ref<UIFireflySprite> self(go);
  // Everything the pieces need is captured by value; only the sprite is held through a Ref, whose
  // null PushBack accepts.
  TimerManager::Add(0.3f, [self, tiles, obid, world](int) {
    UIMap* board = BoardScene::Get().map.get();
    int lost = 0;
    for (int index : tiles) {
      UIGrass* g = board ? board->GetGrassByIndex(index) : nullptr;
      if (!g || !board->CreatePieceByFireFly(obid, g, CreatePieceSource::FireFly)) {
        // A tile that received no piece is unlocked again, or it would stay closed to later
        // pieces. The piece itself joins the ship's load below.
        if (g) g->SetLocked(false);
        ++lost;
        continue;
      }
      // The burst is only for show: a failure is logged and the remaining tiles still get their
      // pieces.
      try {
        EffectPool::Instance()->PlayEffect(kPlantExplode, g->transform()->position(), pieceviews::GameCanvas(), true,
                                           3);
      } catch (const std::exception& e) {
        engine::Log::Warning(std::string("firefly burst: ") + e.what());
      }
    }
    ToShip(obid, lost, world);
    PushBack(self.get());
  });
}

// Ends one firefly, tapped or missed. Each path returns the sprite to the pool once, directly or
// through Deliver, and then EndOne counts it off without waiting for the pieces to land.
void FireflyManager::OnComplete(UIFireflySprite* go, bool flag) {
  if (!go) return;
  // Copied first, since the sprite may already be back in the pool when EndOne needs the uid.
  const std::string uid = go->uid, obid = go->obid;
  FireflyData& data = DataOf(uid);
  if (flag) {
    ++data.tapFireFlyCount;
    if (uid == kMain) {
      // Stands before the test for the ad piece, so tapped ad fireflies use up the limits just as
      // plant ones do.
      UpdateFireflyOnTap(uid, obid);
      if (obid == kAdPiece) {
        // Taken before Restart, so nothing Restart changes can alter what is delivered.
        const CurrencyObject reward = go->dropObject;
        go->Restart();
        Deliver(go, reward.Currency, reward.Amount);
      } else {
        Deliver(go, obid, 1);
      }
    } else if (uid == kEnergy) {
      const FireflyObject* row = GetFireflyObject(kEnergy);
      if (row && row->Reward.Amount > 0)
        GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, row->Reward.Amount,
                                         pieceviews::GameToUiPosition(go->transform()->position()),
                                         Define::CurrencyChangeType::ENERGY_FIREFLY);
      PushBack(go);
    } else {
      PushBack(go);
    }
  } else {
    if (obid == kAdPiece) go->Restart();
    PushBack(go);
  }
  EndOne(uid);
}

// The island's counterpart of OnComplete. A tapped firefly gets its piece only if a tile can be
// reserved; without one it goes back to the pool and, unlike on the main land, no ship carries the
// piece.
void FireflyManager::OnLandComplete(UILandFireflySprite* go, bool flag) {
  if (!go) return;
  const std::string uid = go->uid, obid = go->obid, effect = go->effect;
  FireflyData& data = DataOf(uid);
  auto back = [effect](UILandFireflySprite* s) {
    if (!s) return;
    engine::Tweens::Kill(s->transform());
    EffectPool::Instance()->PushLoopEffect(effect, s->gameObject());
  };
  std::optional<EventIsland::FireflyTile> tile;
  if (flag) {
    ++data.tapFireFlyCount;
    if (uid == kIsland) tile = ports::Use<EventIsland>().ReserveEmptyTile(go->transform()->position());
  }
  if (tile) {
    const std::string explode = GameManager::Instance()->GetCurrentActivityModel().MagicspiritExplode;
    engine::Tweens::Scale(go->transform(), 0.0035f, 0.25f).SetTarget(go->transform());
    engine::Tweens::LocalMove(go->transform(), tile->position, 0.3f).SetTarget(go->transform());
    engine::Ref<UILandFireflySprite> self(go);
    const int index = tile->tileIndex;
    const engine::Vector3 at = tile->position;
    // The piece is created even when the sprite has vanished; the island canvas then stands in as
    // parent for placing the burst.
    TimerManager::Add(0.3f, [self, back, obid, index, explode, at](int) {
      EventIsland& island = ports::Use<EventIsland>();
      island.CreateFireflyPiece(obid, index);
      UILandFireflySprite* s = self.get();
      engine::Transform* parent = s ? s->transform()->parent() : island.FireflyCanvas();
      // The tile position is local to the parent, while the effect is placed in world coordinates.
      const engine::Vector3 world = parent ? parent->TransformPoint(at) : at;
      back(s);
      if (!explode.empty()) try {
          EffectPool::Instance()->PlayEffect(explode, world, parent, true, 3);
        } catch (const std::exception& e) {
          engine::Log::Warning(std::string("island firefly burst: ") + e.what());
        }
    });
  } else {
    back(go);
  }
  EndOne(uid);
}

// Counts one firefly off and, at zero, schedules the next wave for this uid. Flooring at zero lets
// the wave methods call it for a wave that made none, which then goes straight to scheduling.
void FireflyManager::EndOne(const std::string& uid) {
  FireflyData& data = DataOf(uid);
  data.curFireFlyCount = std::max(0, data.curFireFlyCount - 1);
  if (data.curFireFlyCount > 0) return;
  // The count is not reset here, so taps of earlier waves still lengthen the wait. With TapDelay
  // 60 and TapDelayLimit 5, two taps in each of two waves give waits of 120 and then 240 seconds,
  // and later waits stop at 300. An untapped first wave is stored as one tap.
  data.tapFireFlyCount = std::max(1, data.tapFireFlyCount);
  const FireflyObject* row = GetFireflyObject(uid);
  if (!row) return;
  const float wait = NextWaveWait(*row, data.tapFireFlyCount);
  if (uid == kIsland) {
    SetTimer(timerIdEventLand, wait, &FireflyManager::CreatetEventFirefly);
    return;
  }
  // Placed after the island branch because the level condition applies to the main and energy
  // waves only.
  if (Level() < kLevel) return;
  if (uid == kMain) SetTimer(timerIdMainLand, wait, &FireflyManager::CreatetFirefly);
  else if (uid == kEnergy) SetTimer(timerIdEnergy, wait, &FireflyManager::CreatetEnergyFirefly);
}
