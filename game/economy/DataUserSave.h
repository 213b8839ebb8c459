/*
 * Holds the player's whole persistent state as plain values, with no logic beyond stamping the
 * creation time. DataUser owns the live copy, changes its members and writes it out through
 * JSON_RECORD. The defaults below are the starting point of a record, not yet a new player's: a
 * stored new player has version 8, full energy and two idle workers, while the defaults say 0 for
 * all three.
 */
#pragma once
// The player record: wallet, energy, workers, experience, daily counters, one-time flags and camera state,
// stored as one JSON object under "DataUserSave", members in this order.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/SharedRecords.h"

struct DataUserSave {
  static constexpr float kCameraSize = 312.0f;
  static constexpr float kLandCameraSize = 3.12f;

  // A fresh record stamps its creation time with the game clock's now.
  DataUserSave();

  int version = 0;
  int firstLoginTime = 0;
  int lastLoginTime = 0;
  int lastPlayTime = 0;
  // Clock second of the last pause; the catch-up of the time away starts here.
  int offlineTime = 0;
  int resetDataTime = 0;
  // Seconds left on the refill countdown at the pause, back to 0 once the return has used it.
  int energyTime = 0;
  int exp = 0;
  int mana = 0;
  int crystal = 0;
  int coin = 0;
  // The capacity, level + 77, so 78 at level 1; curEnergy is what the player has and may exceed
  // it.
  int energy = 78;
  int curEnergy = 0;
  // Worker capacity; curWorker counts the idle ones.
  int worker = 2;
  int curWorker = 0;
  bool freebigEnergyPack = true;
  bool freeScratchEnergyPack = false;
  int bigEnergyPackCount = 0;
  int freeEnergyPopupCount = 0;
  bool freeScratchArrow = true;
  engine::OrderedMap<std::string, int> orders;
  bool isFirstDay = false;
  bool addDayCrystalFlag = false;
  // Despite the name, the crystal, energy and coin counters add up the day's spending, not its
  // gains.
  int addDayCrystal = 0;
  bool addDayEnergyFlag = false;
  int addDayEnergy = 0;
  bool addDayCoinFlag = false;
  int addDayCoin = 0;
  bool addDayRewardADFlag = false;
  int addDayRewardAD = 0;
  std::string facebookUserId;
  bool facebookLoginRewarded = false;
  bool firstDropPlant = true;
  bool needDeleteUserData = false;
  bool isScaledScene = false;
  engine::OrderedMap<std::string, std::string> IAPkey;
  engine::Vector3 gameCameraPos{-383.204f, -700.0f, -3000.0f};
  float cameraSize = kCameraSize;
  bool openUrlActiveTodayShow = true;
  bool openUrlActiveNotificationToggle = false;
  OpenUrlActiveUserData openUrlActiveData;
  int saveLevel = 0;
  std::vector<int> crashVideoRewards;
  engine::Vector3 landGameCameraPos{0.0f, 0.0f, 0.0f};
  float landCameraSize = kLandCameraSize;
  int showRedWorker = 0;
  UserDataRecord userDataRecord;
  bool showMineMerge = true;
  bool newRushActivityOnline = true;
  bool newRushEventOnline = true;
  // Counts seconds, not hours.
  float loginHours = 0.0f;

  // A new member has to be named here as well as declared above.
  JSON_RECORD(DataUserSave, version, firstLoginTime, lastLoginTime, lastPlayTime, offlineTime, resetDataTime,
              energyTime, exp, mana, crystal, coin, energy, curEnergy, worker, curWorker, freebigEnergyPack,
              freeScratchEnergyPack, bigEnergyPackCount, freeEnergyPopupCount, freeScratchArrow, orders, isFirstDay,
              addDayCrystalFlag, addDayCrystal, addDayEnergyFlag, addDayEnergy, addDayCoinFlag, addDayCoin,
              addDayRewardADFlag, addDayRewardAD, facebookUserId, facebookLoginRewarded, firstDropPlant,
              needDeleteUserData, isScaledScene, IAPkey, gameCameraPos, cameraSize, openUrlActiveTodayShow,
              openUrlActiveNotificationToggle, openUrlActiveData, saveLevel, crashVideoRewards, landGameCameraPos,
              landCameraSize, showRedWorker, userDataRecord, showMineMerge, newRushActivityOnline,
              newRushEventOnline, loginHours)
};
