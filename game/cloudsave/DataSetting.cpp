/*
 * Holds the player's switches in one record in memory, read from the store on first use and saved
 * whole by each setter. Getters and setters load it first, so a call ahead of Init works on the
 * stored values. The drag offset is also copied to the value the board reads, at load and at each
 * change.
 */
#include "game/cloudsave/DataSetting.h"

#include "engine/core/App.h"
#include "game/board/UIDragPiece.h"
#include "game/cloudsave/StorageManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"

namespace {
void KeepDragInStep(bool on) { engine::Use<DragOffsetSetting>().on = on; }
}  // namespace

void DataSetting::Load() {
  // Set before the read, so nothing that asks for a switch during the load can start a second one.
  loaded_ = true;
  // A damaged text reads as its last good copy, else the defaults, and is kept aside (GameSaveData::Load).
  if (auto stored = GameSaveData::Instance()->Load<DataSettingSave>(SaveName)) {
    save = *stored;
  } else {
    save = {};
    Save();
  }
  KeepDragInStep(save.dragOffset);
}

void DataSetting::EnsureLoaded() {
  if (!loaded_) Load();
}

void DataSetting::Init() {
  EnsureLoaded();
  StorageManager* storage = StorageManager::Instance();
  // Registration stays outside Load, because an early getter may have loaded the record already
  // and the cloud save still has to learn of it.
  storage->RegDataClass(SaveName);
  // A restore whose copy of this record would not read is refused whole, as for the player record.
  storage->SetRecordCheck(SaveName, &DataSetting::Check);
}

// The parsed record is dropped, so the live switches stay as they are.
std::string DataSetting::Check(const std::string& text) {
  try {
    save_detail::Parse<DataSettingSave>(text);
  } catch (const engine::json::ReadError& e) {
    return e.what();
  }
  return {};
}

void DataSetting::Save() { GameSaveData::Instance()->Save(SaveName, save); }

bool DataSetting::GetGameSound() {
  EnsureLoaded();
  return save.sound;
}
bool DataSetting::GetMusic() {
  EnsureLoaded();
  return save.music;
}
bool DataSetting::GetAutoCollect() {
  EnsureLoaded();
  return save.autoCollect;
}
bool DataSetting::GetNotification() {
  EnsureLoaded();
  return save.notification;
}
bool DataSetting::GetDragOffset() {
  EnsureLoaded();
  return save.dragOffset;
}

void DataSetting::SetGameSound(bool on) {
  EnsureLoaded();
  save.sound = on;
  Save();
  // Sent after the change and the save, so a listener that asks GetGameSound gets the new value.
  GameEvent::SOUND_ON_OFF.Broadcast();
}

void DataSetting::SetMusic(bool on) {
  EnsureLoaded();
  save.music = on;
  Save();
  GameEvent::MUSIC_ON_OFF.Broadcast();
}

void DataSetting::SetAutoCollect(bool on) {
  EnsureLoaded();
  save.autoCollect = on;
  Save();
}

void DataSetting::SetDragOffset(bool on) {
  EnsureLoaded();
  save.dragOffset = on;
  Save();
  KeepDragInStep(on);
}

void DataSetting::SetNotification(bool on) {
  EnsureLoaded();
  save.notification = on;
  Save();
}
