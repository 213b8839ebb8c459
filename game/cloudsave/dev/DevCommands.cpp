/*
 * Carries out debug commands against the running game, from adding energy and dropping pieces to
 * replacing the saved game. Commands that depend on the place ask OnMainIsland and go either to
 * the main game's objects or to the EventIsland port. The account switch is the longest path: it
 * checks the id, loads the packaged bytes, hands them to SwitchToTestSave to patch, write and
 * restore, and restarts the app only when that succeeded.
 */
#include "game/cloudsave/dev/DevCommands.h"

#include <any>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/cloudsave/CompensationGifts.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/cloudsave/FacebookManager.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/cloudsave/StorageManager.h"
#include "game/cloudsave/dev/DevSettings.h"
#include "game/cloudsave/dev/UIGMDebug.h"
#include "game/economy/DataUser.h"
#include "game/events/DataRush.h"
#include "game/events/RushManager.h"
#include "game/foundation/Utils.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Firefly.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/startup/NativeMethod.h"
#include "game/startup/ResourceManager.h"

namespace dev_panels {
namespace {

// Without a GameManager the main island is assumed, so commands then take the main game's branch
// and not the event port.
bool OnMainIsland() {
  GameManager* game = GameManager::Instance();
  return !game || game->currentLandName == "Main";
}

}  // namespace

void AddEnergy(int amount) {
  if (OnMainIsland()) DataUser::Instance()->UpdateEnergy(amount, false, Define::CurrencyChangeType::UNKNOW);
  else ports::Use<EventIsland>().UpdateEventEnergy(amount, false);
}

void SetZoomSpeed(int which, float speed) {
  if (!OnMainIsland()) {
    ports::Use<EventIsland>().SetZoomSpeed(which, speed);
    return;
  }
  UIMap* map = BoardScene::Get().map.get();
  if (!map) return;
  // 0 and 1 pick the first two speeds; every other number, negatives included, sets the third.
  if (which == 0) map->SetZoomSpeed(speed);
  else if (which == 1) map->SetZoomSpeed1(speed);
  else map->SetZoomSpeed2(speed);
}

void DropMainBoardPiece(const std::string& obid) {
  PieceManager* pieces = PieceManager::Instance();
  // The id is checked first, so an unknown piece is reported as such even when the board is not in
  // front.
  if (!pieces || !pieces->GetPieceById(obid)) {
    engine::Log::Warning("UIGMDebug: \"" + obid + "\" is no piece; nothing is dropped");
    return;
  }
  // Null covers two cases, an event island in front and no board map, and both end in the same
  // warning.
  UIMap* map = OnMainIsland() ? BoardScene::Get().map.get() : nullptr;
  if (!map) {
    engine::Log::Warning("UIGMDebug: the main board is not in front; nothing is dropped");
    return;
  }
  map->RandomCreatePiece(obid);
}

void DropIslandPiece(const std::string& obid) {
  if (OnMainIsland()) {
    engine::Log::Warning("UIGMDebug: no event island is in front; nothing is dropped");
    return;
  }
  ports::Use<EventIsland>().DropPiece(obid);
}

void QueueTestGift() {
  const std::string id = std::to_string(UIGMDebugLogic::kTestGiftId);
  // The gift has a fixed id, so once that id is recorded as claimed, further requests queue
  // nothing.
  if (DataCompensation::Instance()->IsExist(id)) {
    engine::Log::Info("UIGMDebug: the test gift " + id + " is claimed already");
    return;
  }
  cloudsave::CompensationObject gift;
  gift.UniqueID = id;
  gift.items = {{"energy", UIGMDebugLogic::kTestGiftEnergy}, {"crystal", UIGMDebugLogic::kTestGiftCrystals}};
  UIManager::Instance()->PushUI(ModuleEnum::UICompensationLogic, UIArgs::Value(false, 1, 1.0f),
                                {std::any(std::vector<cloudsave::CompensationObject>{gift}), std::any(false)});
}

void SpawnTestFireflies() { ports::Use<Firefly>().SpawnTestBatch(); }

bool StartTestActivity(const std::string& name) {
  std::string why;
  if (!DataRush::Instance()->CreateNewActivityTest(name, &why)) {
    engine::Log::Error("UIGMDebug: " + why);
    return false;
  }
  engine::Log::Info("UIGMDebug: the test activity \"" + name + "\" runs");
  return true;
}

bool SwitchTestAccount(const std::string& accountId, std::string* error) {
  // A caller may pass no error target; the reason is then dropped and only false comes back.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const std::string id = accountId.empty() ? Settings().testAccountId : accountId;
  // The id names a file among the bundles: only what an account id may hold.
  if (!FacebookManager::IsUsableUserId(id)) return fail("\"" + id + "\" is no account id");
  // An id of "100" gives kTestSaves followed by "fb_100"; the name carries no extension.
  const std::string asset = std::string(kTestSaves) + "fb_" + id;
  std::vector<uint8_t> bytes;
  try {
    bytes = ResourceManager::LoadUserData(asset);
  } catch (const std::exception& e) {
    return fail("no packaged test save " + asset + ".bin.bytes (" + e.what() + ")");
  }
  if (!SwitchToTestSave(bytes, asset, error)) return false;
  engine::Log::Info("UIGMDebug: the saved game is the test account " + id + "'s; restarting");
  NativeMethod::RestartApp();
  return true;
}

bool SwitchToTestSave(const std::vector<uint8_t>& bytes, const std::string& asset, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string why;
  std::optional<cloudsave::SaveContainer> save =
      cloudsave::SaveContainer::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why);
  if (!save) return fail("the packaged test save " + asset + " is damaged: " + why);
  // The test account's social id rides in its player record, so the restore writes both at once.
  if (auto user = save->entries.find("DataUserSave"); user != save->entries.end() && !Settings().testSocialId.empty()) {
    try {
      engine::json::Json record = engine::json::ParseTree(user->second);
      if (record.is_object()) {
        // Only this key changes, and the record goes back into the parsed container, so this must
        // happen before Write. With no player record, no configured social id or a record that is
        // not an object, the save goes on unpatched.
        record["facebookUserId"] = Settings().testSocialId;
        user->second = record.dump();
      }
    } catch (const engine::json::ReadError&) {
      // Left as it is: the restore's own check refuses it with the reason.
    }
  }
  const std::filesystem::path backup = cloudsave::SaveContainer::BackupPath();
  std::error_code ec;
  // The error_code form does not throw, and a backup that does not exist is no error, so a first
  // run passes here too.
  std::filesystem::remove(backup, ec);
  if (!save->Write(backup, &why)) return fail("the test save cannot be written: " + why);
  // CommitRestore is handed no save, so the container has to be in the backup file by now. On a
  // refusal that file is deleted, so the rejected test save does not stay behind as a backup.
  if (!StorageManager::Instance()->CommitRestore(0, &why)) {
    std::filesystem::remove(backup, ec);
    return fail("the packaged test save " + asset + " is refused: " + why);
  }
  return true;
}

}  // namespace dev_panels
