/*
 * Shows the season's texts and a countdown held in delay. OnCreate sets it from the record's end
 * time, a one-second timer lowers it through Tick, and SyncSystemTime takes off time spent away.
 * Both a button press and a finished countdown end in OnClose, which fills in the story in
 * progress before AfterClose.
 */
#include "game/events/panels/SeasonInfoPanel.h"

#include "engine/assets/Template.h"
#include "game/events/SeasonRecord.h"
#include "game/events/SeasonTradeTip.h"
#include "game/events/panels/PanelTexts.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIModules.h"
#include "game/startup/GameManager.h"

UISeasonInfoLogic* UISeasonInfoLogic::Create() { return CreateUI<UISeasonInfoLogic>(kTemplate, kLayer); }

void UISeasonInfoLogic::OnCreate() {
  event_panels::SetText(m_TitleText.get(), GameManager::GetTranslation(kTitle));
  event_panels::SetText(m_DescText.get(), GameManager::GetTranslation(kDesc));
  event_panels::Translate(transform(), "Panel/OpenBtn/Text", "common.button.continue");
  delay = DataSeason::Instance()->GetSeasonData().endTime - Utils::GetTimeStamp();
  ShowTime();
  engine::Ref<UISeasonInfoLogic> self(this);
  AddLoopTimer(1, 1, [self](int) {
    UISeasonInfoLogic* p = self.get();
    return p && p->Tick();
  });
}

void UISeasonInfoLogic::ShowTime() {
  // A season already over gives a negative delay, shown as zero until the first tick closes the
  // panel.
  event_panels::SetText(m_TimeText.get(), "End In:" + Utils::GetWorkerDayTimeText(delay > 0 ? delay : 0));
}

bool UISeasonInfoLogic::Tick() {
  if (UIIsClose()) return false;
  // Lowered before the test, so a panel opened with 1 second left reaches 0 and closes on its
  // first tick.
  --delay;
  if (delay <= 0) {
    OnClose();
    return false;
  }
  ShowTime();
  return true;
}

void UISeasonInfoLogic::OnClick(const std::string& name) {
  if (name == "OpenBtn") OnClose();
}

void UISeasonInfoLogic::OnClose() {
  if (UIIsClose()) return;
  DataSeason* season = DataSeason::Instance();
  // Fills a blank entry only, so a story already marked survives the close.
  if (SystemStringExtension::IsTrimNullOrEmpty(season->GetEventGameInProgress()))
    season->SetEventGameInProgress(DataSeason::kSeasonA);  // kept with the record's next save
  AfterClose();
}

void UISeasonInfoLogic::SyncSystemTime() { delay -= delayTime; }

namespace event_panels {

void RegisterSeasonPanels() {
  engine::Templates::RegisterComponent<UISeasonInfoLogic>("UISeasonInfoLogic");
  engine::Templates::RegisterComponent<UITradeTipsLogic>("UITradeTipsLogic");
  UIModules::Register("UISeasonInfoLogic", &UISeasonInfoLogic::Create);
}

}  // namespace event_panels
