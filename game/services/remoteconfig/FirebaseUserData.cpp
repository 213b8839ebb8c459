/*
 * Keeps one time mark in the save data and tells whether it lies before the current UTC day. Until
 * CheckFirebaseUserData has loaded the record, the mark is 0.
 */
#include "game/services/remoteconfig/FirebaseUserData.h"

#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"

void FirebaseUserData::CheckFirebaseUserData() {
  auto saved = GameSaveData::Instance()->Load<FirebaseSave>(kSaveKey);
  dataUserSave = saved ? *saved : FirebaseSave{};
  Save();
}

void FirebaseUserData::Save() { GameSaveData::Instance()->Save(kSaveKey, dataUserSave); }

void FirebaseUserData::ResetData() {
  dataUserSave.dataTimestamp = Utils::GetTimeStamp();
  Save();
}

bool FirebaseUserData::CheckTodayLogin() {
  const int now = Utils::GetTimeStamp();
  constexpr int kDay = 86400;
  // 90000 gives 86400. The second modulo keeps the remainder from 0 to 86399 for negative times
  // too: -1 gives -86400.
  const int64_t todayUtc = static_cast<int64_t>(now) - ((static_cast<int64_t>(now) % kDay) + kDay) % kDay;
  if (dataUserSave.dataTimestamp >= todayUtc) return false;
  dataUserSave.dataTimestamp = now;
  return true;
}
