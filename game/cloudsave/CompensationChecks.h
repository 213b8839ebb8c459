#pragma once
// The gift checks at every "game_start": the operators' per-device file in the cloud store
// ("user_compensate/<device id>.json", read through the cloud client under the device's own sign-in, which needs
// no social login and reaches no other file) and their group list on the file server
// ("GroupCompensation.json" under the gift address, over HTTPS with the peer checked). Each runs only when
// `cloudsave::GiftChecksRun` says so; a list is at most `kMaxGiftFileBytes`, read through `ReadGiftList`, and one
// that arrives while the player is on an event island is dropped (asked again at the next "game_start"). The
// device's unclaimed gifts queue one gift panel; the group list's queue one panel each. A gift id queued once in a
// run is not queued again. The third check is the operators' forced upload ("ForceUploadData.json" beside the
// group list).
//
//   CompensationChecks::Instance()->Init();   // loading step 1, with the cloud save
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/cloudsave/CompensationGifts.h"
#include "game/foundation/Singleton.h"

class CompensationChecks : public Singleton<CompensationChecks> {
 public:
  static constexpr const char* kGroupFile = "GroupCompensation.json";
  static constexpr const char* kForceFile = "ForceUploadData.json";
  static constexpr int kRetries = 3;  // tries after the first, as the content downloader's

  void Init();
  void OnGameStart();
  void LoadCompensateUserData();
  void LoadCompensateBatchUserData();
  // The operators' request for this device's save: from level 3, a request naming the device and not yet served
  // sends the save (`StorageManager::ForceUploadForDevice`) while the device is online.
  void ForceUserUploadData();

  struct ForceRequest {
    int UniqueID = 0;
    std::vector<std::string> UserIDGroup;
  };
  // The request of a text; none (logged, naming why) for a text that is no such object.
  static std::optional<ForceRequest> ReadForceRequest(const std::string& text);

  // The analytics service's device id, else its distinct id.
  static std::string DeviceId();
  static std::string DeviceFilePath(const std::string& deviceId) { return "user_compensate/" + deviceId + ".json"; }

  std::set<std::string> queued;

 private:
  bool ChecksRun(const char* check, std::string& deviceId) const;
  void ReadDeviceFile(const std::string& bucket, const std::string& deviceId);
  // Reads, filters and queues a list that came; `source` names it in the log.
  void Arrived(const std::string& text, const std::string& source, cloudsave::GiftSource kind,
               const std::string& deviceId);
  static void FetchOperatorsFile(const std::string& url, int triesLeft, std::function<void(const std::string&)> done);
};
