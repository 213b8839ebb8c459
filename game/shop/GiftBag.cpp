/*
 * Gathers the player's wallet and worker figures from the saved user data, the game manager and a
 * port into one record by value, in a single pass.
 */
#include "game/shop/GiftBag.h"

#include "game/economy/DataUser.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace shop {

OfferProcessData GiftBagRecord(int changeType, const std::string& id, int btnClick) {
  const DataUserSave& s = DataUser::Instance()->GetDataUser();
  const int busy = GameManager::Instance()->GetWorkerWithWorking();
  OfferProcessData record;
  record.change_type = changeType;
  record.id = id;
  // 3 is neither outcome that IAPManager.cpp writes over it later (1 bought, 2 failed), so a
  // record still holding 3 has had no purchase result.
  record.succeed = 3;
  record.btn_click = btnClick;
  record.cur_energy = s.curEnergy;
  record.cur_coin = s.coin;
  record.cur_ruby = s.crystal;
  record.cur_potion = s.mana;
  record.busy_worker = busy;
  // The busy count is read once and used for both fields, so they add up to the saved worker
  // total: 5 workers with 2 busy gives 3 free.
  record.free_worker = s.worker - busy;
  record.time = static_cast<int>(GameManager::Instance()->GetRemainTimeWithWorking());
  record.red_worker = ports::Use<Codex>().RedWorkerEntries();
  record.red_time = static_cast<int>(GamingData::Instance()->GetAllRedWorkersRemainTime());
  return record;
}

}  // namespace shop
