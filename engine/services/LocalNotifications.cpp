/*
 * Keeps a list of notifications in memory and in a JSON file, and shows each pending one once its
 * time has come. Initialize fills the list from the file and has to come first, since Schedule and
 * DeliverDue do nothing before it. Schedule and the removing calls change the list and rewrite the
 * whole file through Keep. DeliverDue, run in the Update slot, passes due entries to Show and puts
 * them back marked as shown. The list, the clock and the notifier processes share one module,
 * reached through Notes.
 */
#include "engine/services/LocalNotifications.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/io/AtomicFile.h"

// Declared outside the namespace so that it names the C library's variable; the notifier is
// started with this environment.
extern char** environ;

namespace engine {
namespace {

struct NotificationsState final : Module {
  explicit NotificationsState(App& app) {
    app.AddStep(Slot::Update, [] { LocalNotifications::DeliverDue(); });
  }
  ~NotificationsState() override {
    // Notifiers still running are left to finish on their own; reap those that already have.
    Reap();
  }
  void Reap() {
    // waitpid with WNOHANG gives 0 while the child still runs, which keeps its pid. The pid of an
    // ended child, or -1 for one that cannot be waited for, drops it from the list.
    std::erase_if(notifiers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  }

  bool initialized = false;
  NotificationChannel channel;
  std::vector<LocalNotification> entries;  // pending and shown, in the order scheduled or shown
  std::function<int64_t()> clock;
  std::vector<pid_t> notifiers;
};

NotificationsState& Notes() { return Use<NotificationsState>(); }

int64_t Now(const NotificationsState& s) {
  if (s.clock) return s.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Keep(const NotificationsState& s) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : s.entries)
    list.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body}, {"fireTime", n.fireTime}, {"shown", n.shown}});
  // The channel id is written along, but ReadKept takes only the entries.
  nlohmann::json doc = {{"channel", s.channel.id}, {"entries", std::move(list)}};
  const auto file = LocalNotifications::StoreFile();
  std::error_code ec;
  // The error code keeps this from throwing and is not looked at, because the write below fails
  // and logs the reason if the folder is not there.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (!AtomicFile::Write(file, doc.dump(2), &error)) Log::Error("Local notifications not kept: " + error);
}

// Entries of the file, or the reason it cannot be read. A missing file is no entries.
bool ReadKept(std::vector<LocalNotification>& out, std::string& error) {
  const auto file = LocalNotifications::StoreFile();
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  try {
    const json::Json doc = json::ParseTree(text.str());
    for (const auto& e : doc.at("entries")) {
      LocalNotification n;
      // A kept id past an int (or not whole) names no notification this game schedules.
      const auto& id = e.at("id");
      // The type is tested first: get<int64_t> would cut 7.5 down to 7 and let it pass the range
      // test.
      if (!id.is_number_integer() || id.get<int64_t>() < INT_MIN || id.get<int64_t>() > INT_MAX)
        throw std::out_of_range("entry id " + id.dump() + " is not a notification id");
      n.id = static_cast<int>(id.get<int64_t>());
      n.title = e.at("title").get<std::string>();
      n.body = e.at("body").get<std::string>();
      n.fireTime = e.at("fireTime").get<int64_t>();
      n.shown = e.value("shown", false);
      out.push_back(std::move(n));
    }
    return true;
  } catch (const std::exception& e) {  // bad syntax, nesting past the cap, or a missing or mistyped member
    error = file.string() + ": " + e.what();
    // Entries ahead of the bad one are already in the list, so it is emptied: a file counts whole
    // or not at all.
    out.clear();
    return false;
  }
}

// Only a run with a window reaches the desktop; headless runs and tests log alone.
bool Windowed() { return !Application::isHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Show(NotificationsState& s, const LocalNotification& n) {
  Log::Info("Notification " + std::to_string(n.id) + ": " + n.title + " - " + n.body);
  if (!Windowed()) return;
  std::string program = "notify-send";
  // Ends the options, so a title that begins with a dash is taken as text.
  std::string endOfOptions = "--";
  // Copies, because argv needs writable char pointers and the entry is const.
  std::string title = n.title, body = n.body;
  std::vector<char*> argv{program.data(), endOfOptions.data(), title.data(), body.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so strerror gets rc and not errno. The entry
  // still counts as shown after a failure.
  if (rc != 0) {
    Log::Warning("Notification " + std::to_string(n.id) + " only logged: cannot start " + program + ": " +
                 std::strerror(rc));
    return;
  }
  // Remembered so that Reap can collect the process after it ends; otherwise it would stay a
  // zombie while the app runs.
  s.notifiers.push_back(pid);
}

}  // namespace

std::filesystem::path LocalNotifications::StoreFile() {
  return Application::persistentDataPath() / "Notifications" / "notifications.json";
}

bool LocalNotifications::Initialize(NotificationChannel channel) {
  auto& s = Notes();
  s.channel = std::move(channel);
  s.initialized = true;
  // ReadKept appends, so a second Initialize would double the entries without this.
  s.entries.clear();
  std::string error;
  if (!ReadKept(s.entries, error)) {
    Log::Error("Local notifications: the kept entries are damaged and dropped: " + error);
    return false;
  }
  return true;
}

bool LocalNotifications::IsInitialized() { return Notes().initialized; }
const NotificationChannel& LocalNotifications::channel() { return Notes().channel; }

void LocalNotifications::Schedule(LocalNotification notification) {
  auto& s = Notes();
  if (!s.initialized) {
    Log::Warning("Local notification " + std::to_string(notification.id) + " not scheduled: not initialised");
    return;
  }
  std::erase_if(s.entries, [&](const LocalNotification& n) { return n.id == notification.id; });
  // A caller may pass back a copy from Shown(); it has to be pending again to be delivered.
  notification.shown = false;
  s.entries.push_back(std::move(notification));
  Keep(s);
}

void LocalNotifications::Cancel(int id) {
  auto& s = Notes();
  if (std::erase_if(s.entries, [&](const LocalNotification& n) { return n.id == id; }) > 0) Keep(s);
}

void LocalNotifications::CancelAll() {
  auto& s = Notes();
  if (s.entries.empty()) return;
  s.entries.clear();
  Keep(s);
}

void LocalNotifications::DismissAll() {
  auto& s = Notes();
  if (std::erase_if(s.entries, [](const LocalNotification& n) { return n.shown; }) > 0) Keep(s);
}

std::vector<LocalNotification> LocalNotifications::Pending() {
  std::vector<LocalNotification> out;
  for (const auto& n : Notes().entries)
    if (!n.shown) out.push_back(n);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
  });
  return out;
}

std::vector<LocalNotification> LocalNotifications::Shown() {
  std::vector<LocalNotification> out;
  for (const auto& n : Notes().entries)
    if (n.shown) out.push_back(n);
  return out;
}

void LocalNotifications::SetClock(std::function<int64_t()> unixSeconds) { Notes().clock = std::move(unixSeconds); }

void LocalNotifications::DeliverDue() {
  auto& s = Notes();
  s.Reap();
  if (!s.initialized) return;
  const int64_t now = Now(s);
  std::vector<LocalNotification> due;
  // Takes the due entries out in one pass. A fireTime equal to now is due, and shown entries stay
  // where they are.
  std::erase_if(s.entries, [&](const LocalNotification& n) {
    if (n.shown || n.fireTime > now) return false;
    due.push_back(n);
    return true;
  });
  if (due.empty()) return;
  // After a gap several can be due at once: with now at 130, the one for 110 is shown before the
  // one for 120. Equal times keep their order in the list.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  for (auto& n : due) {
    Show(s, n);
    n.shown = true;
    // Goes to the end of the list, which is what gives Shown() its order.
    s.entries.push_back(std::move(n));
  }
  Keep(s);
}

}  // namespace engine
