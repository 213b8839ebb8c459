#pragma once
// The desktop's local notifications, as a phone's notification service offers them: notifications scheduled by
// id for a delivery time, at most one pending per id, shown when due and then kept as shown until dismissed. The
// entries live in "<data>/Notifications/notifications.json" (written whole, atomically), so what was scheduled
// before the app closed is still delivered after the next start. A due notification is shown by the desktop's
// notifier (`notify-send`, started without a shell) in a run with a window, and is always logged.
//
//   engine::LocalNotifications::Initialize({"MyChannel", "Reminders", "Generic notifications"});
//   engine::LocalNotifications::Schedule({.id = 10001, .title = "Come back", .body = "...", .fireTime = t});
//
// Delivery is checked in the Update slot against the service's clock (wall-clock Unix seconds unless a test
// sets another), so nothing is shown while no frames run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string body;
  int64_t fireTime = 0;  // Unix seconds
  bool shown = false;
};

class LocalNotifications {
 public:
  LocalNotifications() = delete;

  // Reads the entries kept from earlier runs. False, with the reason logged, when the kept file is damaged; the
  // service is initialised with no entries then.
  static bool Initialize(NotificationChannel channel);
  static bool IsInitialized();
  static const NotificationChannel& channel();

  // Replaces any entry of the same id, shown or not. Ignored (logged) before Initialize.
  static void Schedule(LocalNotification notification);
  // Remove the entries of one id, or every entry, shown or not.
  static void Cancel(int id);
  static void CancelAll();
  // Remove every shown entry; pending ones stay.
  static void DismissAll();

  // Pending entries by delivery time (then id), and shown ones in the order shown.
  static std::vector<LocalNotification> Pending();
  static std::vector<LocalNotification> Shown();

  // Unix seconds the delivery check compares with; null goes back to the wall clock.
  static void SetClock(std::function<int64_t()> unixSeconds);
  // Shows what is due now; the Update slot calls it every frame.
  static void DeliverDue();

  static std::filesystem::path StoreFile();
};

}  // namespace engine
