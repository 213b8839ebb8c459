#include "game/cloudsave/DataReset.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/cloudsave/SaveContainer.h"
#include "game/cloudsave/UIResetDataTip.h"
#include "game/economy/DataUser.h"
#include "game/foundation/GameSaveData.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/NativeMethod.h"

namespace cloudsave {
namespace {

bool SetCompensate(bool value, std::string* error) {
  const auto file = SaveContainer::DefaultPath();
  SaveContainer container;
  if (!SaveContainer::Read(file, container, error)) return false;
  if (container.compensate == value) return true;
  container.compensate = value;
  return container.Write(file, error);
}

void Step(std::string_view step) {
  if (onResetStep) onResetStep(step);
}

}  // namespace

bool DeleteUserData(std::string* error) {
  DataUser* user = DataUser::Instance();
  DataMap* map = DataMap::Instance();
  TAEvent::SendEvent("new_version_compensate", {{"user_level", user ? user->GetCurLevel() : 0},
                                                {"user_island", map ? map->GetClearedAreaCount() : 0}});
  std::string why;
  // The gift is owed before anything is erased: a crash after the erase still pays it.
  if (!SetCompensate(true, &why)) {
    engine::Log::Error("Data reset: the save container cannot note the gift (" + why + "); nothing is erased");
    if (error) *error = why;
    return false;
  }
  Step("noted");
  // One transaction, on the disk before the restart is asked: a kill leaves the erase whole or not begun.
  engine::PlayerPrefs::DeleteAll();
  if (!engine::PlayerPrefs::Save()) engine::Log::Error("Data reset: the erase waits in memory for the next save");
  Step("erased");
  // The records in memory hold the old game: none may save it back before the restart.
  save_detail::HoldSaves();
  std::error_code ec;
  std::filesystem::remove(SaveContainer::BackupPath(), ec);
  NativeMethod::RestartApp();
  return true;
}

bool ResetGiftOwed() {
  SaveContainer container;
  std::string why;
  if (!SaveContainer::Read(SaveContainer::DefaultPath(), container, &why)) {
    engine::Log::Error("Data reset: the save container does not read (" + why + ")");
    return false;
  }
  if (!engine::PlayerPrefs::HasKey(kResetGiftPaidKey)) return container.compensate;
  // Paid by a start that ended before it could clear the entry.
  if (container.compensate && !SetCompensate(false, &why)) {
    engine::Log::Error("Data reset: the paid gift's entry cannot be cleared (" + why + ")");
    return false;
  }
  engine::PlayerPrefs::DeleteKey(kResetGiftPaidKey);
  engine::PlayerPrefs::Save();
  return false;
}

void PayResetGift() {
  if (!ResetGiftOwed()) return;
  {
    engine::PlayerPrefs::SavedTogether together;
    GameManager::PlayCurrencyAnimateWithUI(Define::Currency::CRYSTAL, kResetGiftCrystals, {},
                                           Define::CurrencyChangeType::RESETUSERDATA);
    GameManager::PlayCurrencyAnimateWithUI(Define::Currency::ENERGY, kResetGiftEnergy, {},
                                           Define::CurrencyChangeType::RESETUSERDATA);
    engine::PlayerPrefs::SetInt(kResetGiftPaidKey, 1);
    Step("paying");
  }
  // The credit and its mark are on the disk before the entry that owes the gift goes.
  if (!engine::PlayerPrefs::Save()) {
    engine::Log::Error("Data reset: the gift's payment waits in memory; its entry stays until it is saved");
    return;
  }
  Step("paid");
  ResetGiftOwed();  // clears the entry, then the mark
}

bool ShowNotices() {
  DataUser* user = DataUser::Instance();
  if (user && user->GetNeedDeleteUserData()) {
    UIResetDataTipLogic::Create(GameManager::GetTranslation("window.savedataclear.text"),
                                UIResetDataTipLogic::MessageType::Reset, [] { DeleteUserData(); });
    return true;
  }
  if (ResetGiftOwed())
    UIResetDataTipLogic::Create(GameManager::GetTranslation("window.savedataclear.reward.text"),
                                UIResetDataTipLogic::MessageType::Reward, [] { PayResetGift(); });
  return false;
}

}  // namespace cloudsave
