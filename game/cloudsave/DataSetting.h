#pragma once
// The player's switches, in one small record ("DataSettingSave", mirrored to the cloud save): sound effects, music,
// automatic collection of ripe plants, notifications and the drag offset, all on in a new record. Each feature
// reads its switch when it acts: the sound through the `Settings` port, the plant views and the old player record's
// upgrade through the `CloudSave` port, and the board's drag through its `DragOffsetSetting`, kept in step here.
// Every setter saves and flushes at once; sound and music announce "Sound_On_Off" and "Music_On_Off".
//
//   DataSetting::Instance()->Init();            // loading step 2, before the sound listens and the player record
//   DataSetting::Instance()->SetMusic(false);   // saved, and the music pauses
#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct DataSettingSave {
  bool sound = true;
  bool music = true;
  bool autoCollect = true;
  bool notification = true;  // kept and mirrored; no control sets it and nothing reads it yet
  bool dragOffset = true;
  JSON_RECORD(DataSettingSave, sound, music, autoCollect, notification, dragOffset)
};

class DataSetting : public Singleton<DataSetting> {
 public:
  static constexpr const char* SaveName = "DataSettingSave";

  // Loads the record, or creates and saves the defaults; then, every time, joins it to the cloud save file.
  void Init();
  void Save();

  bool GetGameSound();
  bool GetMusic();
  bool GetAutoCollect();
  bool GetNotification();
  bool GetDragOffset();
  void SetGameSound(bool on);
  void SetMusic(bool on);
  void SetAutoCollect(bool on);
  void SetDragOffset(bool on);
  void SetNotification(bool on);

  // Whether a restored text reads as this record: empty when it does, else why not.
  static std::string Check(const std::string& text);

  DataSettingSave save;

 private:
  // A switch asked before the record's own loading step (a sound at the boot's start) reads the stored record, not
  // the defaults, and the record is read only once.
  void EnsureLoaded();
  void Load();
  bool loaded_ = false;
};
