#pragma once
// The developer panel's commands that reach past one call: the board in front's energy and zoom speeds, test
// pieces, the packaged test saves, the built-in test gift and the test island activity.
//
//   dev_panels::SetZoomSpeed(1, 0.4f);               // the first speed of the board in front
//   dev_panels::SwitchTestAccount("", &error);        // the packaged save of the settings' test account
#include <cstdint>
#include <string>
#include <vector>

namespace dev_panels {

// The folder of the packaged test saves among the bundles' assets (content/testsaves).
inline constexpr const char* kTestSaves = "Assets/Testsaves/";

// The main island: the player's energy; an event island: its event energy.
void AddEnergy(int amount);
// The pinch-zoom speed (0), first speed (1) or second speed (2) of the board in front: the main board's, or the
// event island's own while one is in front (never the main board's from an island).
void SetZoomSpeed(int which, float speed);
// One piece of a catalogue id on a free tile of the main board (an unknown id, or no main board: nothing, logged).
void DropMainBoardPiece(const std::string& obid);
// One piece on the free tile of the event island in front nearest the screen's centre (none in front, an unknown
// id or a full island: nothing, logged).
void DropIslandPiece(const std::string& obid);
// The test gift (kTestGiftId: energy and diamonds) in the gift panel, unless its id is claimed.
void QueueTestGift();
// A test batch of fireflies on the main island and on the event island.
void SpawnTestFireflies();
// Starts the event-island activity `name` now, from a day before to three days after; false (logged) when the
// game has no such activity or it did not start.
bool StartTestActivity(const std::string& name);
// Replaces the saved game by the packaged test save of `accountId` (empty: the settings' test account) through
// the cloud save's checked restore, then restarts. False, with the reason, and nothing changed, when the id is
// not one a file may be named by, the save is missing or damaged, or the restore refuses it.
bool SwitchTestAccount(const std::string& accountId, std::string* error);
// The same for a test save's bytes (`name` says which in the reasons).
bool SwitchToTestSave(const std::vector<uint8_t>& bytes, const std::string& name, std::string* error);

}  // namespace dev_panels
