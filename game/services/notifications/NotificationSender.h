#pragma once
// Turns the reminders' due times into local notifications when the app goes to the background (10001 to 10012,
// each with its translated title and body, all on one channel) and dismisses the shown ones when it returns. On
// entering an event island it starts the in-game tips 10013 to 10015 on the timing wheel: when one fires, the
// main screen's travel button shows its text and analytics hears of it.
//
//   NotificationSender::InstallPorts();          // the boot, once per run: the ad start-up starts it
//   NotificationSender::Instance()->Send(NotificationSender::NOTIFICATIONS_BUILDING_FINISHED);
#include <string>
#include <vector>

#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

class NotificationSender : public Singleton<NotificationSender> {
 public:
  static constexpr int TEST = 10000;
  static constexpr int NOTIFICATIONS_PLAYER_CALL_BACK = 10001;
  static constexpr int NOTIFICATIONS_SCRATCH_TICKET_READY = 10002;
  static constexpr int NOTIFICATIONS_BUILDING_FINISHED = 10003;
  static constexpr int NOTIFICATIONS_ORDER_FINISHED = 10004;
  static constexpr int NOTIFICATIONS_PLANT_FINISHED = 10005;
  static constexpr int NOTIFICATIONS_DAILYQUESTALMOSTDONE = 10006;
  static constexpr int NOTIFICATIONS_FREECHESTREFRESH = 10007;
  static constexpr int NOTIFICATIONS_FULLOFENERGY = 10008;
  static constexpr int NOTIFICATIONS_CASTLECOMPLETE = 10009;
  static constexpr int NOTIFICATIONS_ENERGYLOTTERYALMOSTMISS = 10010;
  static constexpr int NOTIFICATIONS_MINECOMPLETE = 10011;
  static constexpr int NOTIFICATIONS_TREECUTCOMPLETE = 10012;
  static constexpr int NOTIFICATIONS_GAMING_ENERGYSCRATCH = 10013;
  static constexpr int NOTIFICATIONS_GAMING_ENERGYFULL = 10014;
  static constexpr int NOTIFICATIONS_GAMING_WORKERS = 10015;

  static constexpr const char* kProductName = "Veloria's Brookmere";

  // Timer ids of the in-game tips started since Init.
  std::vector<int> timer;

  // From its creation the sender schedules on every pause and dismisses on every return to the foreground.
  // Init initialises the facility with the channel and starts an empty tip list.
  void Init();
  // Schedules `id` when it is due; a reminder not due is skipped without a word. Found uninitialised, the
  // facility is initialised instead and this call schedules nothing.
  void Send(int id);
  void Cancel(int id);
  void CancelAll();
  void DismissAll();
  // Removes every tip timer still on the wheel.
  void ReInitGamingNote();

  // Answers the ad start-up's `Reminders` port for the run: its start runs Init, its return dismisses.
  static void InstallPorts();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitFacility();
  void Schedule(int delay, const char* titleKey, const char* bodyKey, int id, const char* logFormat);
  void StartTip(int delay, int id);
  void OnPause();

  PubSub::Token pauseToken_, focusToken_;
};
