#pragma once
// A once-a-day marker for the backend's user: the moment it was last set, kept as "FirebaseSave".
//   if (FirebaseUserData::Instance()->CheckTodayLogin()) { /* the first time today (UTC) */ }
#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

class FirebaseUserData : public Singleton<FirebaseUserData> {
 public:
  struct FirebaseSave {
    int32_t dataTimestamp = 0;  // Unix seconds
    JSON_RECORD(FirebaseSave, dataTimestamp)
  };
  static constexpr const char* kSaveKey = "FirebaseSave";

  FirebaseSave dataUserSave;

  // Loads the record (made with 0 when there is none) and saves it.
  void CheckFirebaseUserData();
  void Save();
  // Marks now and saves.
  void ResetData();
  // False when the mark is at or after today's 00:00 UTC; else marks now, without saving, and is true.
  bool CheckTodayLogin();
};
