/*
 * Runs the small panels shown around a rush and registers them under the names they are opened by.
 * Create stores any arguments in fields, and OnCreate then fills the texts and pictures from the
 * rush record, the step tables or the island activity list. The prepare panel counts down by
 * itself and closes, while the level-up panel waits for one accepted press, pays its rewards and
 * may open the rush panel. Timers hold a Ref to their panel instead of a bare pointer, because the
 * panel may be gone when they run.
 */
#include "game/events/panels/TokenPanels.h"

#include <any>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/events/DataRush.h"
#include "game/events/panels/PanelTexts.h"
#include "game/events/panels/RushOffers.h"
#include "game/events/panels/RushPanel.h"
#include "game/events/panels/UIFireflyAd.h"
#include "game/events/panels/SeasonInfoPanel.h"
#include "game/events/panels/UIFestivalPopups.h"
#include "game/foundation/Define.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/IconsManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

using event_panels::SetText;
using event_panels::Show;

// The translation keys and background the prepare panel puts up for one rush name. A name without
// a row here can still get its looks from the island activity list.
struct RushLooks {
  const char* rush;
  const char* title;
  const char* desc;
  const char* background;
};
constexpr RushLooks kLooks[] = {
    {"Chest", "window.event.token.title.box", "window.event.token.preview.box.desc", "img_activity_diagram_2"},
    {"Order", "window.event.token.title.order", "window.event.token.preview.order.desc", "img_activity_order_2"},
    {"Gnome", "window.event.token.title.building", "window.event.token.preview.building.desc",
     "img_activity_architecture_2"},
};

// The event-island activity a rush names, if any.
const ActivityModel* IslandActivity(const std::string& rush) {
  // A slot with no rush has an empty name, which must not match an activity whose own name is
  // empty.
  if (rush.empty()) return nullptr;
  for (const ActivityModel& m : GameManager::Instance()->GetActivityModelList())
    if (m.Name == rush) return &m;
  return nullptr;
}

// Only the main type reads the current activity's table; every other type string reads the
// event's. Without a RushManager the answer is null, and the level-up panel then shows a step
// count of 0.
const std::vector<RushObject>* StepTable(const std::string& type) {
  RushManager* rush = RushManager::Existing();
  if (!rush) return nullptr;
  return type == DataRush::kMain ? rush->GetCurrActivityData() : rush->GetCurrEventData();
}

// The icon a step reward shows; none for a currency the panel has no icon for.
const char* RewardIcon(Define::Currency c) {
  // A null answer makes the level-up panel skip the slot's amount text as well as its icon.
  // Continue does not ask this function, so such a reward is still paid.
  switch (c) {
    case Define::Currency::COIN: return "img_coin";
    case Define::Currency::ENERGY: return "img_energy";
    case Define::Currency::EVENTENERGY: return "img_energy_event";
    case Define::Currency::CRYSTAL: return "img_diamond";
    default: return nullptr;
  }
}

}  // namespace

// ---- Prepare ----------------------------------------------------------------------------------------------------

UIActivityTokenPrepareLogic* UIActivityTokenPrepareLogic::Create(std::string type) {
  auto* ui = CreateUI<UIActivityTokenPrepareLogic>(kTemplate, kLayer);
  // Set once CreateUI has returned, while OnCreate reads type to choose the slot, so OnCreate has
  // to run later than this line.
  if (ui) ui->type = std::move(type);
  return ui;
}

void UIActivityTokenPrepareLogic::OnCreate() {
  const DataRush::RushDataSave& slot = DataRush::Instance()->GetRushData(type);
  event_panels::Translate(transform(), "Panel/OpenBtn/Text", "common.button.continue");
  for (const RushLooks& l : kLooks) {
    if (slot.currentRush != l.rush) continue;
    SetText(m_Tile.get(), GameManager::GetTranslation(l.title));
    SetText(m_Desc.get(), GameManager::GetTranslation(l.desc));
    if (engine::Image* bg = m_ActivityBg.get()) SetImageIcon(bg, l.background);
  }
  // Comes after the table above, so where a name is found in both, the island's texts and
  // background win.
  if (const ActivityModel* island = IslandActivity(slot.currentRush)) {
    SetText(m_Tile.get(), GameManager::GetTranslation(island->ActivityTitle));
    SetText(m_Desc.get(), GameManager::GetTranslation(island->ActivityDesc));
    if (engine::Image* bg = m_ActivityBg.get()) SetImageIcon(bg, island->ActivityBg);
  }
  // An end time already past gives zero or less, which the first Tick answers by closing.
  delay = slot.delayPrepareTime - Utils::GetTimeStamp();
  engine::Ref<UIActivityTokenPrepareLogic> self(this);
  // The first delay is 0 because OnCreate writes no time itself; the labels would otherwise keep
  // their template text for a second.
  AddLoopTimer(0, 1, [self](int) {
    UIActivityTokenPrepareLogic* p = self.get();
    return p && p->Tick();
  });
}

bool UIActivityTokenPrepareLogic::Tick() {
  if (UIIsClose()) return false;
  // Below two seconds (or outside the prepare phase) there is nothing left to count.
  if (delay <= 1) {
    OnClose();
    return false;
  }
  // The time is shown before it is lowered: a delay of 3 shows 3, then 2, and the third call finds
  // 1 and closes.
  std::string day;
  const std::string time = Utils::GetDayTimeText(delay, day);
  SetText(m_ExpireTime.get(), time);
  SetText(m_DayExpireTime.get(), day);
  // GetDayTimeText hands the day part back through its second argument. When that comes back empty
  // the day label is hidden, and it is set again on each tick because the day part can run out
  // while the panel is open.
  Show(m_DayExpireTime.get(), !day.empty());
  --delay;
  return true;
}

void UIActivityTokenPrepareLogic::OnClick(const std::string& name) {
  if (name == "OpenBtn") OnClose();
}

// Changes the count only; the labels follow on the next Tick. With 100 seconds left and 3600 spent
// away, delay becomes -3500 and that Tick closes the panel.
void UIActivityTokenPrepareLogic::SyncSystemTime() { delay -= delayTime; }

// ---- Token info -------------------------------------------------------------------------------------------------

UIActivityTokenInfoLogic* UIActivityTokenInfoLogic::Create(std::function<void()> cb) {
  auto* ui = CreateUI<UIActivityTokenInfoLogic>(kTemplate, kLayer);
  if (ui) ui->cb = std::move(cb);
  return ui;
}

void UIActivityTokenInfoLogic::OnCreate() {
  event_panels::Translate(transform(), "Panel/Title", "window.event.token.info.title");
  event_panels::Translate(transform(), "Panel/Contents/ContentChest/Text", "window.event.token.info.box");
  event_panels::Translate(transform(), "Panel/Contents/ContentOrder/Text", "window.event.token.info.order");
  event_panels::Translate(transform(), "Panel/Contents/ContentBuilding/Text", "window.event.token.info.building");
  event_panels::Translate(transform(), "Panel/OpenBtn/Text", "common.button.continue");
  // All three explanations are hidden first, so exactly the one for the current rush is turned on
  // below. An island rush leaves them hidden and loads its page instead.
  Show(m_ContentChest.get(), false);
  Show(m_ContentOrder.get(), false);
  Show(m_ContentBuilding.get(), false);
  const std::string rush = DataRush::Instance()->GetRushData(DataRush::kMain).currentRush;
  if (rush == "Chest") Show(m_ContentChest.get(), true);
  else if (rush == "Order") Show(m_ContentOrder.get(), true);
  else if (rush == "Gnome") Show(m_ContentBuilding.get(), true);
  else if (const ActivityModel* island = IslandActivity(rush)) {
    const std::string path = std::string(kIslandPages) + island->ActivityInfoPrefab;
    auto page = engine::Resources::Load<engine::GameObjectTemplate>(path);
    // The page goes beside the built-in explanations, under their shared parent; if that control
    // was not bound, the panel's root takes it.
    engine::Transform* parent = m_ContentChest ? m_ContentChest->transform()->parent() : transform();
    // A missing page is logged and the panel stays open without it, still closable by its own
    // buttons.
    if (!page) {
      engine::Log::Error("UIActivityTokenInfo: no page " + path);
      return;
    }
    engine::GameObject* go = page->Instantiate(parent);
    // Puts the page at its parent's origin in plain scale, whatever the template's root had
    // stored.
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    page_ = engine::Ref<engine::GameObject>(go);
    // The page tells the island's own goal and shows its token, which continues.
    event_panels::Translate(go->transform(), "Text", island->ActivityRushDesc);
    // The page's "OpenBtn" node serves twice, as the token picture here and as a button below.
    // Each part is looked up separately, so one may be missing without losing the other.
    if (engine::Transform* token = go->transform()->Find("OpenBtn"))
      if (auto* image = token->gameObject()->GetComponent<engine::Image>(); image && !island->TokenImage.empty())
        SetImageIcon(image, island->TokenImage);
    if (engine::Transform* open = go->transform()->Find("OpenBtn")) {
      if (auto* button = open->gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<UIActivityTokenInfoLogic> self(this);
        // This button belongs to the loaded page and is not among the controls BindUI binds, so
        // its press needs a listener of its own.
        button->onClick().AddListener([self] {
          if (UIActivityTokenInfoLogic* p = self.get(); p && !p->UIIsClose()) p->OnClose();
        }, this);
      }
    }
  }
}

void UIActivityTokenInfoLogic::OnClick(const std::string& name) {
  if (name == "OpenBtn") OnClose();
}

void UIActivityTokenInfoLogic::OnClose() {
  // The flag is raised before the base close and the callback, so an OnClose reached again from
  // either of them returns here and cb runs at most once.
  if (closed_) return;
  closed_ = true;
  UIActivityTokenInfo::OnClose();
  // The callback is moved into a local that outlives the call, so it stays valid even if the
  // callee destroys this panel. It runs after the base close, and an empty one is skipped.
  if (std::function<void()> call = std::move(cb)) call();
}

// ---- Level up ---------------------------------------------------------------------------------------------------

UIActivityLevelUpLogic* UIActivityLevelUpLogic::Create(int step, std::string type) {
  auto* ui = CreateUI<UIActivityLevelUpLogic>(kTemplate, kLayer);
  if (ui) {
    ui->step = step;
    ui->type = std::move(type);
  }
  return ui;
}

void UIActivityLevelUpLogic::OnCreate() {
  event_panels::Translate(transform(), "Panel/Title", "window.event.token.levelup.title");
  event_panels::Translate(transform(), "Panel/ContinueBtn/Text", "common.button.continue");
  // Each effect has its own try, so one that throws costs only itself and the rewards below are
  // still set up.
  for (const char* fireworks : {"effects_bgfireworks1", "effects_bgfireworks2"}) {
    try {
      EffectPool::Instance()->PlayLoopEffect(fireworks, {}, transform());
    } catch (const std::exception& ex) {
      engine::Log::Warning(std::string("UIActivityLevelUp: ") + ex.what());
    }
  }
  // Called after the fireworks were given this panel as parent, so that their particles are sorted
  // with the rest.
  SortEffects();
  const std::vector<RushObject>* rows = StepTable(type);
  if (RushManager* rush = RushManager::Existing())
    if (const RushObject* row = rush->GetStepRushData(step, type)) stepRushData = *row;
  if (stepRushData) {
    const std::vector<CurrencyObject>& rewards = stepRushData->StepRewards;
    if (rewards.size() == 1) {
      Show(m_RewardPrize1.get(), false);
      Show(m_RewardAmout1.get(), false);
      // One reward stands in the middle of the box.
      for (engine::Component* c : {static_cast<engine::Component*>(m_RewardPrize0.get()),
                                   static_cast<engine::Component*>(m_RewardAmout0.get())})
        if (auto* rt = c ? c->gameObject()->transformAs<engine::RectTransform>() : nullptr)
          rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
    }
    const engine::Ref<engine::Image>* icons[] = {&m_RewardPrize0, &m_RewardPrize1};
    const engine::Ref<engine::Text>* amounts[] = {&m_RewardAmout0, &m_RewardAmout1};
    // Each reward's halo stands on its icon; a slot without a reward has none.
    const char* halos[] = {"effects_UILevelComplete/center/Empty/jiangpin1", "effects_UILevelComplete/center/Empty/jiangpin2"};
    for (size_t i = 0; i < 2; ++i) {
      engine::Transform* halo = transform()->Find(halos[i]);
      if (!halo) continue;
      halo->gameObject()->SetActive(i < rewards.size());
      // Read after a single reward has been moved to the middle, so its halo lands there too.
      if (const engine::Image* icon = icons[i]->get(); icon && i < rewards.size())
        halo->SetPosition(icon->transform()->position());
    }
    // The template has two slots. Rewards past the second are not drawn, though Continue pays the
    // whole list.
    for (size_t i = 0; i < rewards.size() && i < 2; ++i) {
      const char* icon = RewardIcon(Define::ToCurrency(rewards[i].Currency));
      if (!icon) continue;  // the template's own icon and text stay
      if (engine::Image* image = icons[i]->get()) {
        SetImageIcon(image, icon);
        // Sized to the new sprite first and then enlarged: a sprite 50 units wide shows at 110.
        image->SetNativeSize();
        image->transform()->SetLocalScale({2.2f, 2.2f, 1});
      }
      SetText(amounts[i]->get(), "x" + std::to_string(rewards[i].Amount));
    }
  }
  // Step 3 of a table with 5 rows reads "3/5".
  SetText(m_ActivityStep.get(), engine::Format("{0}/{1}", step, rows ? rows->size() : 0));
  if (step == 4) GameManager::SendSdkEvent("fa_token_level_4", "af_token_level_4");
  if (step == 1) GameManager::SendSdkEvent("fa_token_level_1", "af_token_level_1");
  isClick = false;
  engine::Ref<UIActivityLevelUpLogic> self(this);
  AddTimer(kClickDelay, [self](int) {
    if (UIActivityLevelUpLogic* p = self.get()) p->isClick = true;
  });
}

void UIActivityLevelUpLogic::OnClick(const std::string& name) {
  if (name == "ContinueBtn") Continue();
}

void UIActivityLevelUpLogic::Continue() {
  // A step's rewards are paid by the first press only, however long the closing takes.
  if (!isClick || paid_) return;
  paid_ = true;
  if (stepRushData) {
    // Declared outside the loop, so it stays alive until the last reward of the step has been
    // paid.
    engine::PlayerPrefs::SavedTogether together;
    const std::vector<CurrencyObject>& rewards = stepRushData->StepRewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
      // The first reward flies from the first icon and all later ones from the second; without an
      // icon the panel's own position is used.
      const engine::Image* icon = (i == 0 ? m_RewardPrize0 : m_RewardPrize1).get();
      const engine::Vector3 from = icon ? icon->transform()->position() : transform()->position();
      GameManager::PlayCurrencyAnimateWithUI(Define::ToCurrency(rewards[i].Currency), rewards[i].Amount, from,
                                             Define::CurrencyChangeType::TOKEN_LEVEL);
    }
  }
  DataRush* record = DataRush::Instance();
  const DataRush::RushStepState* last = record->GetLastRushStep(type);
  // Only the panel of the last reached step leads on to the rush panel. If the record stands at
  // step 3, continuing from a panel for step 2 just closes it.
  if (last && last->step == step) {
    const DataRush::RushDataSave& slot = record->GetRushData(type);
    if (UIManager* panels = UIManager::Existing()) {
      // The rush's type and name must fit together: an event island needs a listed activity, the
      // main type one of the three built-in names. Any other pair opens nothing.
      if (slot.eventType == DataRush::kEventIsland && IslandActivity(slot.currentRush))
        panels->OpenUI(ModuleEnum::UIRushEventIslandActivityLogic, {true});
      else if (slot.eventType == DataRush::kMain &&
               (slot.currentRush == "Chest" || slot.currentRush == "Order" || slot.currentRush == "Gnome"))
        panels->OpenUI(ModuleEnum::UIRushChestActivityLogic, {true});
    }
  }
  // The celebration leaves first; the panel closes once its effect has played out.
  PlayOn(kDecoration, "UIbgDecoration_out");
  // The length of the leaving state sets the wait before OnClose. If the state can't play, or
  // AddTimer answers below zero, the panel has to close right here, because paid_ already blocks
  // every further press.
  const std::optional<float> leaving = PlayOn(kEffects, "effects_UILevelComplete_out");
  engine::Ref<UIActivityLevelUpLogic> self(this);
  if (!leaving || AddTimer(*leaving, [self](int) {
        if (UIActivityLevelUpLogic* p = self.get(); p && !p->UIIsClose()) p->OnClose();
      }) < 0)
    OnClose();
}

std::optional<float> UIActivityLevelUpLogic::PlayOn(const char* child, const char* state) {
  engine::Transform* node = transform()->Find(child);
  auto* animator = node ? node->gameObject()->GetComponent<engine::Animator>() : nullptr;
  // Covers a missing child, animator or state with one answer, so callers can treat the animation
  // as optional.
  if (!animator || !animator->HasState(state)) return std::nullopt;
  animator->Play(state);
  return animator->currentStateLength();
}

void UIActivityLevelUpLogic::SortEffects() {
  // The celebration draws on "UI2" in this panel's band: its particles, then the reward halos and the tap hint
  // over them, the hint's glow with the particles.
  const int band = transform()->GetSiblingIndex();
  // With a sibling index of 3, particles get order 4004 and the halos and hint text below 4005,
  // which keeps those readable over the sparks.
  for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->sortingLayerName = "UI2";
    particles->sortingOrder = band + 4001;
  }
  for (auto [path, order] : {std::pair{"effects_UILevelComplete/center/Empty/jiangpin1/prize_UIbg", 4002},
                             std::pair{"effects_UILevelComplete/center/Empty/jiangpin2/prize_UIbg", 4002},
                             std::pair{"effects_UILevelComplete/under/Taptocontinue/zt", 4002},
                             std::pair{"effects_UILevelComplete/under/Taptocontinue/glow", 4001}})
    if (engine::Transform* child = transform()->Find(path)) SetOrderInLayer(child->gameObject(), band + order, "UI2");
}

// Waits kCloseSeconds whether or not the state could play, since PlayOn's result is not used. The
// timer is TimerManager's and not the panel's own, so finishing does not hang on the panel's
// timers; if none can be added, the close finishes at once.
void UIActivityLevelUpLogic::CloseAnimator(int m) {
  PlayOn(kEffects, "effects_UILevelup_out");
  engine::Ref<UIActivityLevelUpLogic> self(this);
  if (TimerManager::Add(kCloseSeconds, [self, m](int) { FinishClose(self.get(), m); }) < 0) FinishClose(this, m);
}

// ---- Tips -------------------------------------------------------------------------------------------------------

UIActivityTipsLogic* UIActivityTipsLogic::Create() { return CreateUI<UIActivityTipsLogic>(kTemplate, kLayer); }

void UIActivityTipsLogic::OnCreate() {
  event_panels::Translate(transform(), "Panel/Title", "window.event.token.tips.title");
  event_panels::Translate(transform(), "Panel/Text", "window.event.token.tips.desc");
  event_panels::Translate(transform(), "Panel/NextBtn/Text", "common.button.continue");
}

void UIActivityTipsLogic::OnClick(const std::string& name) {
  // Both controls only close; the panel keeps no state and reports nothing back.
  if (name == "Close" || name == "NextBtn") OnClose();
}

namespace event_panels {

// Component types are registered under the names given to the templates, and each Create under its
// module name. The names must match their classes, as nothing here checks the strings.
void RegisterPanels() {
  RegisterFestivalPopups();
  engine::Templates::RegisterComponent<UIActivityTokenPrepareLogic>("UIActivityTokenPrepareLogic");
  engine::Templates::RegisterComponent<UIActivityTokenInfoLogic>("UIActivityTokenInfoLogic");
  engine::Templates::RegisterComponent<UIActivityLevelUpLogic>("UIActivityLevelUpLogic");
  engine::Templates::RegisterComponent<UIActivityTipsLogic>("UIActivityTipsLogic");
  UIModules::Register("UIActivityTokenPrepareLogic", &UIActivityTokenPrepareLogic::Create);
  // The empty function stands in when the panel is opened without arguments; OnClose then has no
  // callback to run.
  UIModules::Register("UIActivityTokenInfoLogic", &UIActivityTokenInfoLogic::Create, std::function<void()>{});
  UIModules::Register("UIActivityLevelUpLogic", &UIActivityLevelUpLogic::Create);
  UIModules::Register("UIActivityTipsLogic", &UIActivityTipsLogic::Create);
  RegisterOfferPanels();
  RegisterRushPanels();
  RegisterFireflyAdPanel();
  RegisterSeasonPanels();
}

}  // namespace event_panels
