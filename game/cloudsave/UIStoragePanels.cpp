/*
 * Fills two stacked panels from data handed over when they are opened, then acts on a choice
 * between two saves. Each Create stores its argument in the new panel and OnCreate reads it from
 * there, so creating has to come before filling. The comparison hands the confirmation one word,
 * "local" or "remote", and that word picks the pictures, selects upload or restore, and labels the
 * analytics event.
 */
#include "game/cloudsave/UIStoragePanels.h"

#include <any>
#include <utility>

#include "engine/core/Log.h"
#include "game/board/DataMap.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/StorageManager.h"
#include "game/economy/DataUser.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

namespace {
// A summary may lack a figure, and a missing key becomes empty text: with only "coin" present, the
// level, experience and crystal fields are blank and nothing fails.
std::string Value(const std::map<std::string, std::string>& data, const char* key) {
  auto it = data.find(key);
  return it == data.end() ? std::string() : it->second;
}

// Each card's rows and the words that name them, so a bare figure never stands alone.
constexpr std::pair<const char*, const char*> kRowLabels[] = {{"Level/Label", "window.cloud.compare.level"},
                                                              {"exp/Label", "window.cloud.compare.exp"},
                                                              {"coin/Label", "window.cloud.compare.coin"},
                                                              {"crystal/Label", "window.cloud.compare.crystal"}};
}  // namespace

UIStorageDiffLogic* UIStorageDiffLogic::Create(std::map<std::string, std::string> remoteData) {
  auto* ui = CreateUI<UIStorageDiffLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
  if (ui) ui->remoteData = std::move(remoteData);
  return ui;
}

void UIStorageDiffLogic::OnCreate() {
  std::string logged = "UIStorageDiff: the cloud copy";
  for (const auto& [key, value] : remoteData) logged += " " + key + "=" + value;
  engine::Log::Info(logged);
  SetText("Panel/Title", GameManager::GetTranslation("window.cloud.compare.title"));
  SetText("Panel/LocalBtn/Text", GameManager::GetTranslation("window.cloud.compare.local"));
  SetText("Panel/RemoteBtn/Text", GameManager::GetTranslation("window.cloud.compare.remote"));
  // A card that did not bind is skipped and the other is still filled. In the SetText form that
  // takes an object the path comes last and is relative to the card, so one label table serves
  // both.
  for (engine::Image* card : {m_Local.get(), m_remote.get()}) {
    if (!card) continue;
    for (const auto& [path, key] : kRowLabels) SetText(card->gameObject(), GameManager::GetTranslation(key), path);
  }
  if (engine::Image* local = m_Local.get()) {
    const DataUser* user = DataUser::Instance();
    const DataUserSave& save = user->GetDataUser();
    SetText(local->gameObject(), GameManager::GetTranslation("window.cloud.compare.local"), "Name");
    SetText(local->gameObject(), std::to_string(user->GetCurLevel()), "Level/Level");
    SetText(local->gameObject(), std::to_string(save.exp), "exp/Text");
    SetText(local->gameObject(), std::to_string(save.coin), "coin/Text");
    SetText(local->gameObject(), std::to_string(save.crystal), "crystal/Text");
  }
  if (engine::Image* remote = m_remote.get()) {
    SetText(remote->gameObject(), GameManager::GetTranslation("window.cloud.compare.remote"), "Name");
    SetText(remote->gameObject(), Value(remoteData, "level"), "Level/Level");
    SetText(remote->gameObject(), Value(remoteData, "exp"), "exp/Text");
    SetText(remote->gameObject(), Value(remoteData, "coin"), "coin/Text");
    SetText(remote->gameObject(), Value(remoteData, "crystal"), "crystal/Text");
  }
  int level = 0;
  // Showing the comparison is enough to change the save level, before any button is pressed. "9"
  // sets 9, while "nine" still appears on the card as text but does not parse, so the earlier
  // level stays, as it does when the key is missing.
  if (StorageManager::ParseLevel(remoteData, level)) DataUser::Instance()->SetSaveLevel(level);
}

void UIStorageDiffLogic::OnClick(const std::string& name) {
  // std::any keeps the exact type, so the word is wrapped as a std::string; a bare literal would
  // be held as a const char*. The comparison is not closed here, which lets a cancel return to it.
  if (name == "LocalBtn") UIManager::Instance()->OpenUI(ModuleEnum::UIStorageConfirmLogic, {std::any(std::string("local"))});
  if (name == "RemoteBtn")
    UIManager::Instance()->OpenUI(ModuleEnum::UIStorageConfirmLogic, {std::any(std::string("remote"))});
}

UIStorageConfirmLogic* UIStorageConfirmLogic::Create(std::string source) {
  auto* ui = CreateUI<UIStorageConfirmLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
  if (ui) ui->source = std::move(source);
  return ui;
}

void UIStorageConfirmLogic::OnCreate() {
  SetText("Panel/Text", GameManager::GetTranslation("window.cloud.confirm.text"));
  SetText("Panel/OverrideBtn/Text", GameManager::GetTranslation("window.cloud.confirm.override"));
  // The chosen side goes on the left and the one it replaces on the right: "local" gives phone
  // then cloud, "remote" the reverse. For another source both stay null and the early return
  // leaves the images as they were.
  const char* left = nullptr;
  const char* right = nullptr;
  if (source == "local") {
    left = kPhonePicture;
    right = kCloudPicture;
  } else if (source == "remote") {
    left = kCloudPicture;
    right = kPhonePicture;
  }
  if (!left) return;
  if (engine::Image* image = m_left.get()) image->SetSprite(SpritesManager::Instance()->GetSpriteById(left));
  if (engine::Image* image = m_right.get()) image->SetSprite(SpritesManager::Instance()->GetSpriteById(right));
}

void UIStorageConfirmLogic::OnClick(const std::string& name) {
  UIManager* manager = UIManager::Instance();
  // Whatever is not the override counts as going back, and neither save is touched.
  if (name != "OverrideBtn") {
    manager->CloseUI(ModuleEnum::UIStorageConfirmLogic);
    return;
  }
  if (source == "local") {
    DataStorage::Instance()->SetWaitingResumeStorage(false, false);
    StorageManager::Instance()->ForceStoreUserData();
  } else if (source == "remote") {
    StorageManager::Instance()->ResumeUserData();
  }
  DataMap* map = DataMap::Instance();
  TAEvent::SendEvent("user_data_override", {{"select_type", source},
                                            {"user_level", DataUser::Instance()->GetCurLevel()},
                                            {"user_island", map ? map->GetClearedAreaCount() : 0}});
  // The closes come last because source belongs to the panel being closed, and the event above
  // still reads it.
  manager->CloseUI(ModuleEnum::UIStorageConfirmLogic);
  manager->CloseUI(ModuleEnum::UIStorageDiffLogic);
  manager->CloseUI(ModuleEnum::UIRecoveryDataLogic);
}
