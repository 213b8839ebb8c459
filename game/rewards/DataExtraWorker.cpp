/*
 * Runs one timed worker period out of a saved record: BuyWorker stamps its start and end, and
 * CheckExpire closes it once the clock reaches the end. Changes made by these methods are saved
 * before they return, so a restart picks up the stored end time. InitData has to come first,
 * because the other methods work on the record it loads.
 */
#include "game/rewards/DataExtraWorker.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/rewards/UIExtraWorkerPanels.h"

namespace {
int StrictSeconds(std::string_view key) {
  const std::string text = ConstantsManager::Instance()->GetConstantsData(key);
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoi stops at the first non-digit: "15s" leaves used at 2 against a size of 3 and is rejected.
  // Empty text needs its own test, since 0 would equal 0.
  if (text.empty() || used != text.size())
    throw std::invalid_argument("Constants: \"" + std::string(key) + "\" is not a whole number of seconds: \"" + text +
                                "\"");
  return value;
}
}  // namespace

void DataExtraWorker::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<DataExtraWorkerSave>(SaveName)) {
    datasave = std::move(*stored);
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataExtraWorker::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

void DataExtraWorker::BuyWorker(int id) {
  // Read before any field changes, so a throw leaves a running period intact.
  const int length = StrictSeconds(id == -1 ? "ExtraWorkerDelayTrail" : "ExtraWorkerDelay");
  datasave.id = id;
  if (id == -1) datasave.isUseFree = true;
  datasave.startTime = Utils::GetTimeStamp();
  datasave.endTime = datasave.startTime + length;
  Save();
}

void DataExtraWorker::CheckExpire() {
  if (datasave.endTime < 1 || Utils::GetTimeStamp() < datasave.endTime) return;
  // Cleared times make the next check return early, so the worker is taken back once.
  datasave.startTime = 0;
  datasave.endTime = 0;
  DataUser::Instance()->UpdateMaxWorker(-1);
  if (UIManager* panels = UIManager::Instance()) {
    if (panels->IsExistUI(ModuleEnum::UIExtraWorkerTimeLogic)) panels->CloseUI(ModuleEnum::UIExtraWorkerTimeLogic);
    panels->Push<UIExtraWorkerBuyLogic>(UIArgs::Value(false), datasave.id == -1 ? kTrialEndedOffer : kBoughtEndedOffer);
  }
  Save();
}

void DataExtraWorker::SetAddWorkerBtnActive() {
  datasave.AddWorkerBtnActive = true;
  Save();
}
