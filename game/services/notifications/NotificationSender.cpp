/*
 * Turns a reminder id into either a scheduled system notification or an in-game timer. Everything
 * passes through Send, which checks that play has begun, gets a delay and drops anything under one
 * second. Ids that need only a switch and a delay are rows of kReminders, and the rest have their
 * own branch in Send. Awake subscribes to pause and focus: a pause runs the notification ids
 * through Send and a return dismisses what is shown. The tips are not part of that loop; their
 * timer ids are collected so that ReInitGamingNote can delete them.
 */
#include "game/services/notifications/NotificationSender.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/LocalNotifications.h"
#include "engine/text/Format.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Hud.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Reminders.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

constexpr int kCallBackDelay = 82800;  // 23 hours
constexpr int kTestDelay = 10;

// One in-game tip: its switch, text, the tag the portal reports on return, and the name analytics hears.
struct Tip {
  int id;
  const char* uid;
  const char* textKey;
  const char* tag;
  const char* msgName;
};
// Each tip id that Send handles needs a row here, because the FindTip result is used there without
// a null test.
constexpr Tip kTips[] = {
    {NotificationSender::NOTIFICATIONS_GAMING_ENERGYSCRATCH, "GamingEnergyScratchNotice",
     "tips.island.attention.lottery.ready", "energyScratch", "FreeEnergyReady"},
    {NotificationSender::NOTIFICATIONS_GAMING_ENERGYFULL, "GamingEnergyFullNotice", "tips.island.attention.full.energy",
     "energyFull", "EnergyFull"},
    {NotificationSender::NOTIFICATIONS_GAMING_WORKERS, "GamingWorkerIdle", "tips.island.attention.worker.ready",
     "workerIdle", "WorkerFree"},
};

// The reminders timed by the switches and delays: the switch tested here (null: the delay tests its own), the
// delay, the texts and the warning line.
struct Reminder {
  int id;
  const char* uid;
  // A pointer to a const method of the manager, so a row can name its delay and Send can call it
  // on the instance.
  int (NotificationManager::*delay)() const;
  const char* titleKey;
  const char* bodyKey;
  const char* logFormat;
};
using NS = NotificationSender;
using NM = NotificationManager;
// A null switch is right only where the delay method tests its own: order, plant, daily quest and
// chest. The other rows must name one, since their delay methods look at no switch. An id listed
// here never reaches the switch statement in Send.
constexpr Reminder kReminders[] = {
    {NS::NOTIFICATIONS_BUILDING_FINISHED, "BuildingComplete", &NM::GetBuildingFinishedDelay,
     "notifications.title.building.complete", "notifications.building.complete", "building finished {0}"},
    {NS::NOTIFICATIONS_ORDER_FINISHED, nullptr, &NM::GetOrderFinishedDelay, "notifications.title.order.complete",
     "notifications.order.complete", "order finished {0}"},
    {NS::NOTIFICATIONS_PLANT_FINISHED, nullptr, &NM::GetPlantFinishedDelay, "notifications.title.crop.ripe",
     "notifications.crop.ripe", "plant finished {0}"},
    {NS::NOTIFICATIONS_DAILYQUESTALMOSTDONE, nullptr, &NM::GetTaskDailyDelay,
     "notifications.title.daily.quest.almost.done", "notifications.daily.quest.almost.done", "TaskDaily {0}"},
    {NS::NOTIFICATIONS_FREECHESTREFRESH, nullptr, &NM::GetChestFreeDelay, "notifications.title.new.free.chest",
     "notifications.new.free.chest", "ChestFree {0}"},
    {NS::NOTIFICATIONS_FULLOFENERGY, "FullOfEnergy", &NM::GetFullEnergyDelay, "notifications.title.energy.refill",
     "notifications.energy.refill", "FullEnergy {0}"},
    {NS::NOTIFICATIONS_CASTLECOMPLETE, "CastleComplete", &NM::GetCastleDelay, "notifications.title.castle.complete",
     "notifications.castle.complete", "Castle Complete {0}"},
    {NS::NOTIFICATIONS_ENERGYLOTTERYALMOSTMISS, "EnergyLotteryAlmostMiss", &NM::GetScratchEnergyDelay,
     "notifications.title.scratch.ticket.pass", "notifications.scratch.ticket.pass", "ScratchEnergy {0}"},
    {NS::NOTIFICATIONS_MINECOMPLETE, "MineComplete", &NM::GetMineDelay, "notifications.title.mine.restore",
     "notifications.mine.restore", "Mine Finish {0}"},
    {NS::NOTIFICATIONS_TREECUTCOMPLETE, "TreeCutComplete", &NM::GetRemoveObstacleDelay,
     "notifications.title.tree.cut.finish", "notifications.tree.cut.finish", "RemoveObstacle Finish {0}"},
};

// Null is a normal answer and means the id is handled by a branch of its own.
const Reminder* FindReminder(int id) {
  for (const auto& r : kReminders)
    if (r.id == id) return &r;
  return nullptr;
}

const Tip* FindTip(int id) {
  for (const auto& tip : kTips)
    if (tip.id == id) return &tip;
  return nullptr;
}

// Carries no state and looks the sender up on each call, so installing the port does not touch the
// sender.
struct SenderReminders final : Reminders {
  void Start() override { NotificationSender::Instance()->Init(); }
  void DismissShown() override { NotificationSender::Instance()->DismissAll(); }
};

// The manager gates its own delays, but the call-back, ticket and test ids do not go through those
// methods, so Send needs this check as well.
bool InPlay() {
  GameManager* game = GameManager::Instance();
  return game && game->enterGame && ports::Use<Tutorial>().IsGuideFinished();
}

}  // namespace

void NotificationSender::InstallPorts() { ports::Install<Reminders>(std::make_unique<SenderReminders>()); }

// Both listeners capture `this` and are live before Init has run, so what they call must cope with
// an uninitialised facility.
void NotificationSender::Awake() {
  pauseToken_ = GameEvent::APPLICATION_PAUSE.AddListener([this] { OnPause(); });
  focusToken_ = GameEvent::APPLICATION_FOCUS.AddListener([this] { DismissAll(); });
}

void NotificationSender::Init() {
  InitFacility();
  // This only forgets the ids; timers already on the wheel are deleted by ReInitGamingNote, not
  // here.
  timer.clear();
}

void NotificationSender::OnDestroy() {
  Singleton::OnDestroy();
  // Both callbacks hold `this`, so they must go when the sender does.
  if (pauseToken_) GameEvent::APPLICATION_PAUSE.RemoveListener(pauseToken_);
  if (focusToken_) GameEvent::APPLICATION_FOCUS.RemoveListener(focusToken_);
}

void NotificationSender::InitFacility() {
  // Init and Send may both arrive here; the test makes every call after the first successful one
  // do nothing.
  if (engine::LocalNotifications::IsInitialized()) return;
  engine::LocalNotifications::Initialize({"Veloria'sBrookmere", "GooglePlay", "Generic notifications"});
}

void NotificationSender::OnPause() {
  // Relies on the ids being consecutive. A new notification id must lie within these bounds to be
  // sent on pause, and the tips lie above them on purpose of the loop's limit.
  for (int id = NOTIFICATIONS_PLAYER_CALL_BACK; id <= NOTIFICATIONS_TREECUTCOMPLETE; ++id) Send(id);
}

// Title and body are translated now, so the notification keeps the language in force when it was
// scheduled. A null logFormat means no log line.
void NotificationSender::Schedule(int delay, const char* titleKey, const char* bodyKey, int id,
                                  const char* logFormat) {
  if (logFormat) engine::Log::Warning(engine::Format(logFormat, Utils::GetTimeText(delay)));
  // The fire time is absolute, game clock plus delay, and is widened to 64 bits before adding so
  // the sum cannot overflow an int.
  engine::LocalNotifications::Schedule({.id = id,
                                        .title = GameManager::GetTranslation(titleKey),
                                        .body = GameManager::GetTranslation(bodyKey),
                                        .fireTime = static_cast<int64_t>(Utils::GetTimeStamp()) + delay});
}

void NotificationSender::Send(int id) {
  if (!engine::LocalNotifications::IsInitialized()) {
    InitFacility();
    return;
  }
  if (!InPlay()) return;
  const NotificationManager& m = *NotificationManager::Instance();
  if (const Reminder* r = FindReminder(id)) {
    // The whole "no switch or switch on" test picks the branch; a switch that is off gives 0 and
    // falls out on the next line like a reminder that is not due.
    const int delay = !r->uid || m.IsActivate(r->uid) ? (m.*(r->delay))() : 0;
    // Delays can be negative as well as 0: a free energy window of 2 s gives -1.
    if (delay < 1) return;
    // Full energy is logged twice, here in raw seconds and in Schedule as a time text.
    if (id == NOTIFICATIONS_FULLOFENERGY) engine::Log::Warning(engine::Format(r->logFormat, delay));
    return Schedule(delay, r->titleKey, r->bodyKey, id, r->logFormat);
  }
  switch (id) {
    case TEST:
      engine::LocalNotifications::Schedule({.id = id,
                                            .title = kProductName,
                                            .body = "🎁 test notifications",
                                            .fireTime = static_cast<int64_t>(Utils::GetTimeStamp()) + kTestDelay});
      return;
    case NOTIFICATIONS_PLAYER_CALL_BACK:
      // The delay is fixed, so no manager method is asked.
      return Schedule(kCallBackDelay, "notifications.title.player.call.back", "notifications.player.call.back", id,
                      nullptr);
    case NOTIFICATIONS_SCRATCH_TICKET_READY: {
      // The cast cuts off the fraction, so a delay of 0.9 s becomes 0 and is not scheduled.
      const int delay = static_cast<int>(ports::Use<Shop>().EnergySlotDelay());
      if (delay >= 1)
        Schedule(delay, "notifications.title.scratch.ticket.ready", "notifications.scratch.ticket.ready", id,
                 "scratch ticket {0}");
      return;
    }
    case NOTIFICATIONS_GAMING_ENERGYSCRATCH:
      // The switch is tested here because neither this delay nor the full energy one tests any.
      if (m.IsActivate(FindTip(id)->uid)) StartTip(m.GetScratchEnergyDelay(), id);
      return;
    case NOTIFICATIONS_GAMING_ENERGYFULL:
      if (m.IsActivate(FindTip(id)->uid)) StartTip(m.GetFullEnergyDelay(), id);
      return;
    case NOTIFICATIONS_GAMING_WORKERS: {
      if (!m.IsActivate(FindTip(id)->uid)) return;
      std::vector<int> waits;
      // The Gaming variants have no 900 s floor, so short jobs count too; 0 means that kind has
      // nothing running and is left out.
      for (int delay : {m.GetRemoveObstacleDelayGaming(), m.GetBuildingFinishedDelayGaming(), m.GetCastleDelay(),
                        m.GetMineDelay()})
        if (delay > 0) waits.push_back(delay);
      // Must come before front(), which is undefined on an empty list.
      if (waits.empty()) return;
      std::sort(waits.begin(), waits.end(), std::greater<>());
      // With a worker already free there is no wait to announce.
      if (ports::Use<PlayerRecord>().FreeWorkers() > 0) return;
      StartTip(waits.front(), id);
      return;
    }
    default:
      return;
  }
}

// Expects an id that has a row in kTips; callers test the switch first.
void NotificationSender::StartTip(int delay, int id) {
  if (delay < 1) return;
  const Tip& tip = *FindTip(id);
  engine::Log::Warning(engine::Format("ScratchEnergy {0}", Utils::GetTimeText(delay)));
  std::string text = GameManager::GetTranslation(tip.textKey);
  // The tip and its text are captured by value, and `this` is not captured, so the callback needs
  // nothing from this call or from the sender when it fires.
  timer.push_back(TimerManager::Add(static_cast<float>(delay), [tip, text](int) {
    if (GameManager* game = GameManager::Instance()) game->bubbleTips.push_back(tip.tag);
    ports::Use<Hud>().ShowLandTips(text);
    // The rush step and island name are read when the tip fires, not when it was started, so
    // analytics hears the state at that moment.
    TAEvent::SendEvent("island_notification", {{"msg_name", tip.msgName},
                                               {"event_level", ports::Use<Rush>().LastRushStep()},
                                               {"island_name", ports::Use<EventIsland>().CurrentName()},
                                               {"action_type", "MsgPopup"}});
  }));
}

void NotificationSender::Cancel(int id) {
  if (engine::LocalNotifications::IsInitialized()) engine::LocalNotifications::Cancel(id);
}

void NotificationSender::CancelAll() {
  if (engine::LocalNotifications::IsInitialized()) engine::LocalNotifications::CancelAll();
}

// Also reached from the focus listener, which can fire before Init, hence the test.
void NotificationSender::DismissAll() {
  if (engine::LocalNotifications::IsInitialized()) engine::LocalNotifications::DismissAll();
}

void NotificationSender::ReInitGamingNote() {
  // The list may still hold ids of tips that have fired, since the callback does not remove its
  // own. Clearing it afterwards keeps a later call from deleting the same ids again.
  for (int id : timer) TimerManager::Delete(id);
  timer.clear();
}
