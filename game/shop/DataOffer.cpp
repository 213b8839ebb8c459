/*
 * Keeps one list of offer records and takes each from start to end. AddNewOffer appends a record
 * with its due times, CheckExpireOffer later opens its panel or passes it, and BuyOffer ends it as
 * bought. Passing and buying keep the record, while the two delete methods erase it and close its
 * panel. Broadcasts run listeners that may change the list, so no pointer or iterator into it is
 * used after one.
 */
#include "game/shop/DataOffer.h"

#include "engine/core/Log.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/shop/OfferManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

using OfferState = DataOfferRecord::OfferState;

UIArgList PackPanelArgs(const std::string& uid) { return {uid, std::string("auto")}; }

}  // namespace

void DataOffer::Init() {
  // A record that does not read is set aside by the foundation (logged, kept under ".corrupt"); the offers go
  // on from its last good copy, else from none.
  if (auto stored = GameSaveData::Instance()->Load<DataOfferDataSave>(SaveName)) {
    datasave = std::move(*stored);
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataOffer::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

void DataOffer::Clear() {
  datasave.offerDatas.clear();
  Save();
}

void DataOffer::RefreshButtons() { GameEvent::UPDATE_PACKAGE_LIST.Broadcast(); }

DataOffer::OfferData* DataOffer::GetOfferDataByUid(std::string_view uid) {
  for (OfferData& d : datasave.offerDatas)
    if (d.uid == uid) return &d;
  return nullptr;
}

// An unknown uid answers false, just like a running offer; isOfferExist tells the two apart.
bool DataOffer::isOfferEnd(std::string_view uid) {
  const OfferData* d = GetOfferDataByUid(uid);
  return d && d->endOfferState == OfferState::OfferEnd;
}
// A passed or bought offer also counts as ended, but one that ended at its start through a short
// duration is neither passed nor bought.
bool DataOffer::isOfferPass(std::string_view uid) {
  const OfferData* d = GetOfferDataByUid(uid);
  return d && d->buyOfferState == OfferState::OfferPass;
}
bool DataOffer::isOfferBuy(std::string_view uid) {
  const OfferData* d = GetOfferDataByUid(uid);
  return d && d->buyOfferState == OfferState::OfferBuy;
}

void DataOffer::AddNewOffer(const OfferObject* offerObject, const std::string& eventName) {
  if (!offerObject) {
    Save();
    return;
  }
  const int now = Utils::GetTimeStamp();
  OfferData d{.uid = offerObject->Uid, .field = offerObject->Field, .startTime = now, .eventName = eventName};
  // At time 1000 a duration of 3600 gives an end time of 4600. A duration of 0 gives 1000, equal
  // to the start, and the record is ended from the outset, so CheckExpireOffer skips it and no
  // pass is broadcast.
  if (offerObject->Duration < 1) {
    d.endOfferState = OfferState::OfferEnd;
    d.endTime = now;
  } else {
    d.endTime = now + offerObject->Duration;
  }
  if (offerObject->ShowDelay >= 1) d.endShowTime = now + offerObject->ShowDelay;
  // The record goes in before OpenOffer, which looks it up by uid and tells the buttons to
  // refresh. After the move `d` is empty, so the uid is taken from the offer object.
  datasave.offerDatas.push_back(std::move(d));
  if (offerObject->ShowDelay < 1) OpenOffer(offerObject->Uid);
  Save();
}

void DataOffer::OpenOffer(const std::string& uid) {
  // Zero means no panel is pending; otherwise the next CheckExpireOffer would open the same panel
  // again.
  if (OfferData* d = GetOfferDataByUid(uid)) d->endShowTime = 0;
  const bool order = uid == "OrderResourcePack1" || uid == "OrderResourcePack2" || uid == "OrderResourcePack3";
  const bool island = uid == "EventEnergy_Pack1" || uid == "EventEnergy_Pack2";
  if (order || island) {
    // The uid is captured by copy because the callback runs after this call has returned. The UI
    // manager is looked up only then, and nothing opens if it is gone.
    TimerManager::Add(order ? 0.5f : 0.3f, [uid](int) {
      if (UIManager* panels = UIManager::Existing()) panels->OpenUI(ModuleEnum::UIPurchasePackageLogic, PackPanelArgs(uid));
    });
  } else {
    TimerManager::Add(1.2f, [uid](int) {
      if (UIManager* panels = UIManager::Existing())
        panels->PushUI(ModuleEnum::UIPurchasePackageLogic, UIArgs::Value(false, 50, 1.0f), PackPanelArgs(uid));
    });
  }
  RefreshButtons();
  Save();
}

void DataOffer::PassOffer(const std::string& uid) {
  if (OfferData* d = GetOfferDataByUid(uid)) {
    // One field says how the offer ended, the other takes it out of the expiry check and the
    // active list.
    d->buyOfferState = OfferState::OfferPass;
    d->endOfferState = OfferState::OfferEnd;
  }
  Save();
  RefreshButtons();
  // Sent last, when the pass is already saved, so a listener can append a follow-up offer. It is
  // sent even if the uid has no record.
  GameEvent::OFFERPASS.Broadcast(uid);
}

// The states change before the broadcasts, so listeners already see the offer as bought. A
// standard exception thrown on the way is logged here and does not reach the caller.
void DataOffer::BuyOffer(const std::string& uid) {
  try {
    if (OfferData* d = GetOfferDataByUid(uid)) {
      d->buyOfferState = OfferState::OfferBuy;
      d->endOfferState = OfferState::OfferEnd;
    }
    RefreshButtons();
    GameEvent::OFFERBUY.Broadcast(uid);
    Save();
  } catch (const std::exception& e) {
    GameManager* game = GameManager::Existing();
    engine::Log::Error("BuyOffer uid=" + uid + ", datasave.offerDatas=" + std::to_string(datasave.offerDatas.size()) +
                       ", enterGame=" + std::to_string(game && game->enterGame) + ", ex=" + e.what());
  }
}

void DataOffer::CloseOpenPanel(const std::string& uid) {
  OfferManager* offers = OfferManager::Existing();
  UIManager* panels = UIManager::Existing();
  // The panel may be showing another offer, which must stay open, so the shown uid is compared
  // once every object on the way to it is known to exist.
  if (offers && offers->packPanel && panels && panels->IsExistUI(ModuleEnum::UIPurchasePackageLogic) &&
      offers->packPanel->ShownUid() == uid)
    offers->packPanel->ForceClose();
}

void DataOffer::DelOffer(const std::string& uid) {
  auto& list = datasave.offerDatas;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->uid != uid) continue;
    // Erasing invalidates the iterator, so the walk ends here with a return.
    list.erase(it);
    CloseOpenPanel(uid);
    RefreshButtons();
    Save();
    return;
  }
  Save();
}

void DataOffer::DelOfferByEventName(const std::string& eventName) {
  // Every record the event started goes, and the island pack's: an ended event leaves no offer of its own running.
  std::vector<std::string> removed;
  auto& list = datasave.offerDatas;
  // The index advances only when nothing was erased, since erasing moves the next record into slot
  // i. If records 1 and 2 both match, the second is found at index 1 on the next round.
  for (size_t i = 0; i < list.size();) {
    // An empty name is no event's: the offers started without one stay.
    if ((!eventName.empty() && list[i].eventName == eventName) || list[i].uid == "EventIsland_Pack") {
      removed.push_back(list[i].uid);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (removed.empty()) {
    Save();
    return;
  }
  Save();
  // Panels are closed only after the walk, using copied uids, because the records themselves are
  // gone.
  for (const std::string& uid : removed) CloseOpenPanel(uid);
  RefreshButtons();
  Save();
}

void DataOffer::CheckExpireOffer() {
  const int now = Utils::GetTimeStamp();
  // By index and by copy: a pass broadcasts "OfferPass", which can append a follow-up offer to this very list.
  for (size_t i = 0; i < datasave.offerDatas.size(); ++i) {
    const OfferData d = datasave.offerDatas[i];
    if (d.endOfferState == OfferState::OfferEnd || d.buyOfferState == OfferState::OfferBuy) continue;
    // Started at 1000 with a show delay of 60 and a duration of 3600, an offer opens its panel at
    // 1060 and passes at 4600. A zero in either time switches that step off.
    if (d.endShowTime > 0 && now >= d.endShowTime) OpenOffer(d.uid);
    if (d.endTime > 0 && now >= d.endTime) PassOffer(d.uid);
  }
}

std::vector<std::string> DataOffer::GetAcitveAndNotEnd() {
  std::vector<std::string> out;
  const int now = Utils::GetTimeStamp();
  GameManager* game = GameManager::Existing();
  const bool main = !game || game->currentLandName == "Main";
  for (const OfferData& d : datasave.offerDatas) {
    // An offer leaves this list at the very second CheckExpireOffer may pass it, even if that
    // check has not run yet.
    if (d.endOfferState == OfferState::OfferEnd || d.endTime <= 0 || d.endTime == d.startTime || now >= d.endTime)
      continue;
    // Compares two yes/no answers: "main" offers show in the main land, and offers with any other
    // field show in every other land. Without a GameManager the land counts as main.
    if ((d.field == "main") != main) continue;
    out.push_back(d.uid);
  }
  return out;
}

// Has one entry per active uid in the same order, with null entries when there is no OfferManager.
std::vector<const OfferObject*> DataOffer::GetAcitveShopItem() {
  std::vector<const OfferObject*> out;
  OfferManager* offers = OfferManager::Existing();
  for (const std::string& uid : GetAcitveAndNotEnd())
    out.push_back(offers ? offers->GetOfferObject(uid) : nullptr);
  return out;
}
