/*
 * Runs the codex panel from opening to closing. OnCreate chooses the tabs for the current land,
 * makes the object pools and, after a delay, switches on the first tab. Each tab event then passes
 * through OnToggleChanged, which fills the page from the codex table or gives its rows back to the
 * pools. FillRow draws ordinary and island entries alike and wires the gift taps that lead to
 * ClaimGift or ClaimIslandGift. Pools, tagged routines and the red point listener belong to the
 * panel and must be released when it closes.
 */
#include "game/orders/codexpanels/UICollectionLogic.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/board/BaseObject.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/orders/DataCollection.h"
#include "game/orders/codexpanels/CodexPanelParts.h"
#include "game/orders/codexpanels/CodexRules.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

using codex_panels::ChildOf;
using codex_panels::PlayState;
using codex_panels::SetGray;
using codex_panels::Show;
using codex_panels::kGiftBox;
using codex_panels::kGiftIdle;
using codex_panels::kGiftOpen;
using Page = UICollectionLogic::Page;
using PT = Define::PieceType;

namespace {

// Ties a page to the name its toggle reports in tab events.
struct TabInfo {
  Page page;
  const char* name;
};
// ScrollRectAnimateTarget walks this table too and takes the first tab that is on.
constexpr TabInfo kTabs[] = {
    {Page::Character, "ChracterToggle"}, {Page::Building, "BuildingToggle"},
    {Page::Material, "MaterialToggle"},  {Page::Resources, "ResourcesToggle"},
    {Page::Chest, "ChestToggle"},        {Page::Coin, "CoinToggle"},
    {Page::Special, "SpecialToggle"},    {Page::EventBuilding, "EventBuildingToggle"},
    {Page::EventChest, "EventChestToggle"},
};

// Compares the text, not the pointer. The result points into the constant table and stays valid;
// an unknown name gives null, which makes OnToggleChanged leave early.
const TabInfo* TabNamed(std::string_view name) {
  for (const TabInfo& tab : kTabs)
    if (name == tab.name) return &tab;
  return nullptr;
}


// A found piece whose gift is not claimed, over every row of a category (pieces the table has no settings for are
// passed over); an entry counts even when its piece has no gift.
bool AnyUnclaimed(const CollectionManager::Rows& rows) {
  for (const CollectionObject& row : rows)
    for (const std::string& obid : row.Icons) {
      const PieceConfig* config = PieceManager::Instance()->GetPieceById(obid);
      if (!config) continue;
      // No record means the piece is undiscovered, which is not the same as unclaimed: it must not
      // light a red point.
      const Collection* entry = DataCollection::Instance()->GetCollectionById(config->obid);
      if (entry && !entry->isRewarded) return true;
    }
  return false;
}

// The island counterpart asks the event island instead of the codex records. An empty answer is an
// undiscovered entry, so the answer is tested before it is read; only a present false counts.
bool AnyIslandUnclaimed(const CollectionManager::Rows& rows) {
  for (const CollectionObject& row : rows)
    for (const std::string& obid : row.Icons)
      if (auto claimed = ports::Use<EventIsland>().IslandCollectionClaimed(obid); claimed && !*claimed) return true;
  return false;
}

}  // namespace

// Gives null when the panel can't be made. IsBuiding is set only after CreateUI has returned,
// which is early enough because ChooseFirstTab reads it after a delay.
UICollectionLogic* UICollectionLogic::Create(bool isBuilding, int index) {
  UICollectionLogic* ui = CreateUI<UICollectionLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->IsBuiding = isBuilding;
  ui->Index = index;
  return ui;
}

// Returns the address of the member, valid as long as the panel lives. The page must be one of the
// cases below, since TabOf reads through the result without a test.
const engine::Ref<engine::Toggle>* UICollectionLogic::TabField(Page page) const {
  switch (page) {
    case Page::Character: return &m_ChracterToggle;
    case Page::Building: return &m_BuildingToggle;
    case Page::Material: return &m_MaterialToggle;
    case Page::Resources: return &m_ResourcesToggle;
    case Page::Chest: return &m_ChestToggle;
    case Page::Coin: return &m_CoinToggle;
    case Page::Special: return &m_SpecialToggle;
    case Page::EventBuilding: return &m_EventBuildingToggle;
    case Page::EventChest: return &m_EventChestToggle;
  }
  return nullptr;
}

// Null when the control is not there, so callers test the result before use.
engine::Toggle* UICollectionLogic::TabOf(Page page) const { return TabField(page)->get(); }

engine::RectTransform* UICollectionLogic::PageOf(Page page) const {
  switch (page) {
    case Page::Character: return m_Chracter.get();
    case Page::Building: return m_Building.get();
    case Page::Material: return m_Material.get();
    case Page::Resources: return m_Resources.get();
    case Page::Chest: return m_Chest.get();
    case Page::Coin: return m_Coin.get();
    case Page::Special: return m_Special.get();
    case Page::EventBuilding: return m_EventBuilding.get();
    case Page::EventChest: return m_EventChest.get();
  }
  return nullptr;
}

// A missing page or a missing step of the path both end as null here, because ChildOf passes null
// through.
engine::Transform* UICollectionLogic::ContentOf(Page page) const {
  return ChildOf(PageOf(page), "ScrollView/Viewport/Content");
}

void UICollectionLogic::OnStart() {
  OpenAnimation();
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  TAEvent::SendEvent("collection_open",
                     {{"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                      {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                      {"user_energy", AnalyticsValue(user.curEnergy)},
                      {"user_coin", AnalyticsValue(user.coin)},
                      {"user_ruby", AnalyticsValue(user.crystal)},
                      {"new_item", AnalyticsValue(DataCollection::Instance()->GetAllNotRewardCount())}},
                     "");
}

// The pools are made within this call, so they stand ready before the delayed first choice or a
// player's tap starts to fill a page.
void UICollectionLogic::OnCreate() {
  // A snapshot of the characters on the board at this moment; UpdateRedPoint compares against it
  // and does not look at the board again.
  allCharacter.clear();
  if (UIMap* map = BoardScene::Get().map.get())
    for (BoardPiece* piece : map->GetAllCharacter())
      if (const MergeObject* model = BoardPiece::DataOf(piece)) allCharacter.push_back(model->obid);
  // Kept for the panel's life, so the island red points keep reading the tables of the land it was
  // opened on.
  land_ = GameManager::Instance()->currentLandName;

  auto showTab = [this](Page page, bool on) {
    if (engine::Toggle* tab = TabOf(page)) tab->gameObject()->SetActive(on);
  };
  // One found piece in any special row is enough to show the tab, and the checkmark's direction
  // below depends on the same answer.
  bool specialShown = false;
  if (OnMainIsland()) {
    for (Page page : {Page::Character, Page::Building, Page::Material, Page::Resources, Page::Chest, Page::Coin})
      showTab(page, true);
    showTab(Page::EventBuilding, false);
    showTab(Page::EventChest, false);
    for (const CollectionObject& row : CollectionManager::Instance()->GetSpecialList()) {
      for (const std::string& obid : row.Icons) {
        const PieceConfig* config = PieceManager::Instance()->GetPieceById(obid);
        if (config && DataCollection::Instance()->GetCollectionById(config->obid)) specialShown = true;
        if (specialShown) break;
      }
      if (specialShown) break;
    }
    showTab(Page::Special, specialShown);
  } else {
    for (Page page : {Page::Character, Page::Building, Page::Material, Page::Resources, Page::Chest, Page::Special})
      showTab(page, false);
    for (Page page : {Page::Coin, Page::EventBuilding, Page::EventChest}) showTab(page, true);
    // Sibling order decides the places in the row: currency comes first, and the chest tab, moved
    // last after the building tab, ends behind it.
    if (m_CoinToggle) m_CoinToggle->transform()->SetAsFirstSibling();
    if (m_EventBuildingToggle) m_EventBuildingToggle->transform()->SetAsLastSibling();
    if (m_EventChestToggle) m_EventChestToggle->transform()->SetAsLastSibling();
  }

  // The currency tab closes the row: its picture points inwards from whichever end it stands at.
  if (engine::Toggle* coin = m_CoinToggle.get()) {
    engine::Transform* background = ChildOf(coin, "Background");
    engine::Transform* check = ChildOf(coin, "Background/Checkmark");
    if (background) SetImageIcon(*this, background, "img_tag_unchecked");
    if (check) SetImageIcon(*this, check, "img_tag_checked");
    // A scale of -1 mirrors the picture. The checkmark is a child of the background, so the two
    // scales multiply: off the main island -1 times -1 leaves it unmirrored, while on the main
    // island without the special tab 1 times -1 mirrors it.
    const float backgroundX = OnMainIsland() ? 1.0f : -1.0f;
    const float checkX = OnMainIsland() && specialShown ? 1.0f : -1.0f;
    if (background) background->SetLocalScale({backgroundX, 1, 1});
    if (check) check->SetLocalScale({checkX, 1, 1});
  }

  StartCoroutine(Utils::DoWaitFor(kFirstTabDelay, [this] { ChooseFirstTab(); }));

  // The pools copy these originals, which stay hidden under the panel and go with it.
  templates_ = engine::GameObject::Create("PoolTemplates", transform());
  templates_->SetActive(false);
  auto pool = [this](const char* path, int count) {
    engine::GameObject* original = CopyTemplate(path, templates_->transform());
    return std::make_unique<SceneObjectPool>(original, transform(), count);
  };
  collectionListItemPool = pool(kListItem, 8);
  collectionItemPool = pool(kItem, 35);
  collectChracterListItemPool = pool(kCharacterListItem, 7);
  objectChracterItemPool = pool(kCharacterItem, 7);

  // Draws the first state by hand, since the listener added next only hears later changes.
  RedPoint();
  // The callback holds a bare pointer to the panel, so it must be removed before the panel goes.
  // OnClose and OnDestroy both see to that, and listening_ keeps the second of them from removing
  // it again.
  redPointToken_ = GameEvent::COLLECTION_REDPOINT.AddListener([this] { RedPoint(); });
  listening_ = true;
}

void UICollectionLogic::RedPoint() {
  if (OnMainIsland())
    UpdateRedPoint();
  else
    UpdateLandRedPoint();
}

void UICollectionLogic::ChooseFirstTab() {
  if (engine::RectTransform* row = m_TabGroup.get()) {
    // From here on the tabs keep the places the layout gave them. OnToggleChanged moves the chosen
    // tab to the end of its siblings, and a working layout group would answer by moving it to the
    // end of the row.
    if (auto* fitter = row->gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    if (auto* layout = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
  }
  // The tabs load all off, so the first choice fires a tab event; from then on one stays on.
  if (engine::RectTransform* row = m_TabGroup.get())
    if (auto* group = row->gameObject()->GetComponent<engine::ToggleGroup>()) {
      // A tab the player tapped before this moment stands.
      if (group->AnyTogglesOn()) {
        group->SetAllowSwitchOff(false);
        return;
      }
    }
  // Off the main island the currency page opens; on it IsBuiding decides between buildings and
  // characters. OnToggleChanged clears that flag at the first tab event.
  Page first = Page::Coin;
  if (OnMainIsland()) first = IsBuiding ? Page::Building : Page::Character;
  // This raises the tab event that fills the page, so nothing else has to build the first one.
  if (engine::Toggle* tab = TabOf(first)) tab->SetIsOn(true);
  if (engine::RectTransform* row = m_TabGroup.get())
    if (auto* group = row->gameObject()->GetComponent<engine::ToggleGroup>()) group->SetAllowSwitchOff(false);
}

// Keeps the handle under the tag so that StopTagged can end the routine later. Handles of finished
// routines stay in the list until the tag is next stopped.
void UICollectionLogic::StartTagged(const std::string& tag, engine::Routine routine) {
  auto& handles = tagged_[tag];
  handles.push_back(StartCoroutine(std::move(routine)));
}

// Tags are kept per panel: stopping them app-wide would also stop other panels' routines of the same name.
void UICollectionLogic::StopTagged(const std::string& tag) {
  // Uses find so that stopping a tag that was never started adds no empty list.
  auto found = tagged_.find(tag);
  if (found == tagged_.end()) return;
  for (engine::RoutineHandle handle : found->second) StopCoroutine(handle);
  found->second.clear();
}

// Only the background's Image component is switched off, not its object: the checkmark hangs below
// that object and would vanish with it.
void UICollectionLogic::SetTabLook(Page page, bool isOn) {
  engine::Toggle* tab = TabOf(page);
  if (!tab) return;
  if (engine::Transform* background = ChildOf(tab, "Background"))
    if (auto* picture = background->gameObject()->GetComponent<engine::Image>()) picture->SetEnabled(!isOn);
  if (engine::Transform* image = ChildOf(tab, "Image"))
    if (auto* picture = image->gameObject()->GetComponent<engine::Image>()) picture->SetColor(isOn ? Selected : unSelected);
}

// Handles both halves of a tab change. The old tab's off event must come before the new tab's on
// event, because each call first stops the running page builds and would otherwise cut off the one
// just started.
void UICollectionLogic::OnToggleChanged(const std::string& name, bool isOn) {
  StopTagged("InitBuilding");
  StopTagged("InitCharacter");
  const TabInfo* tab = TabNamed(name);
  if (!tab) return;
  // The last sibling is drawn on top, so the tab overlaps its neighbours.
  if (engine::Toggle* toggle = TabOf(tab->page)) toggle->transform()->SetAsLastSibling();
  if (engine::RectTransform* page = PageOf(tab->page)) page->gameObject()->SetActive(isOn);
  // A further on event for the tab handled last builds nothing. Building only adds rows and does
  // not clear the page first, so a second run would show each row twice.
  const bool build = isOn && curToggleName != name;
  if (isOn ? build : true) {
    switch (tab->page) {
      case Page::Character:
        if (isOn)
          StartTagged("InitCharacter", InitCharacterList(true));
        else
          StartCoroutine(InitCharacterList(false));
        break;
      case Page::Building:
        // The build spreads over frames and is tagged so the next tab event can stop it. Clearing
        // runs through without waiting and needs no tag.
        if (isOn)
          StartTagged("InitBuilding", InitBuildingList(true));
        else
          StartCoroutine(InitBuildingList(false));
        break;
      case Page::Material: InitPlantList(isOn); break;
      case Page::Resources: InitResourceList(isOn); break;
      case Page::Chest: InitChestList(isOn); break;
      case Page::Coin: InitCurrencyList(isOn); break;
      case Page::Special: InitSpecialList(isOn); break;
      case Page::EventBuilding: InitHoliday3BuildingList(isOn); break;
      case Page::EventChest: InitHoliday3ChestList(isOn); break;
    }
  }
  SetTabLook(tab->page, isOn);
  curToggleName = name;
  IsBuiding = false;
  // Off events start this timer as well. That does no harm to the choice of page, because
  // ScrollRectAnimateTarget looks up the open tab when the timer fires instead of using the name
  // from here.
  if (name != "ChracterToggle") AddTimer(kScrollDelay, [this](int) { ScrollRectAnimateTarget(); });
}

// ---- ordinary pages -------------------------------------------------------------------------------------------

void UICollectionLogic::ClearOrdinaryPage(Page page) {
  engine::Transform* content = ContentOf(page);
  if (!content || !collectionItemPool || !collectionListItemPool) return;
  // Both loops run from the end so that the indices still to come stay right when a pushed object
  // leaves its parent: with three rows the order is 2, 1, 0. The entries go back before their row,
  // or they would enter the row pool as its children.
  for (int r = content->childCount() - 1; r >= 0; --r) {
    engine::Transform* row = content->GetChild(r);
    if (engine::Transform* grid = row->Find("GridList"))
      for (int e = grid->childCount() - 1; e >= 0; --e) collectionItemPool->PushObject(grid->GetChild(e));
    collectionListItemPool->PushObject(row);
  }
}

// Null when the page has no content or the pool gives nothing, and callers then pass over the row.
engine::GameObject* UICollectionLogic::TakeRow(Page page) {
  engine::Transform* content = ContentOf(page);
  engine::GameObject* row = content && collectionListItemPool ? collectionListItemPool->GetObject() : nullptr;
  if (!row) return nullptr;
  row->SetActive(true);
  row->transform()->SetParent(content, false);
  // A pooled row may still carry the place and scale of its last use.
  row->transform()->SetLocalPosition(engine::Vector3::zero());
  row->transform()->SetLocalScale(engine::Vector3::one());
  return row;
}

void UICollectionLogic::TopAndRelayout(Page page) {
  if (engine::Transform* view = ChildOf(PageOf(page), "ScrollView"))
    if (auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>()) {
      // The refresh comes first because the scroll position is a share of the content's height;
      // set against the old height, 1 would not surely be the top.
      ForceRefreshContentSizeFitter(ContentOf(page));
      scroll->SetVerticalNormalizedPosition(1);
    }
}

void UICollectionLogic::BuildOrdinaryPage(Page page, const CollectionManager::Rows& rows, PT type) {
  for (const CollectionObject& row : rows)
    if (engine::GameObject* made = TakeRow(page)) ItemProcess(made, row, type);
  TopAndRelayout(page);
}

// Adds one row per frame so that a long table does not hold up a single frame. With five rows the
// layout is refreshed after the first, the second and once at the end.
engine::Routine UICollectionLogic::InitBuildingList(bool isOpen) {
  if (!isOpen) {
    ClearOrdinaryPage(Page::Building);
    co_return;
  }
  // A copy: the table may be read again while the page is built over several frames.
  const CollectionManager::Rows rows = CollectionManager::Instance()->GetBuildingList();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (engine::GameObject* made = TakeRow(Page::Building)) ItemProcess(made, rows[i], PT::UNKNOW);
    // The first two rows are laid out at once; the ones after them wait for the refresh behind the
    // loop.
    if (i < 2) TopAndRelayout(Page::Building);
    engine::NextFrame next;
    // StopTagged can end the routine at this point and leave a part of the rows, which
    // ClearOrdinaryPage takes back when the tab goes off.
    co_await next;
  }
  TopAndRelayout(Page::Building);
}

void UICollectionLogic::InitPlantList(bool isOpen) {
  if (isOpen)
    BuildOrdinaryPage(Page::Material, CollectionManager::Instance()->GetPlantList(), PT::PLANT);
  else
    ClearOrdinaryPage(Page::Material);
}

void UICollectionLogic::InitResourceList(bool isOpen) {
  if (isOpen)
    BuildOrdinaryPage(Page::Resources, CollectionManager::Instance()->GetResourceList(), PT::RESOURCE);
  else
    ClearOrdinaryPage(Page::Resources);
}

void UICollectionLogic::InitChestList(bool isOpen) {
  // UNKNOW keeps the plant and resource marks and the currency name lines out of these rows.
  if (isOpen)
    BuildOrdinaryPage(Page::Chest, CollectionManager::Instance()->GetChestList(), PT::UNKNOW);
  else
    ClearOrdinaryPage(Page::Chest);
}

void UICollectionLogic::InitCurrencyList(bool isOpen) {
  // The CURRENCY type makes ItemProcess ask for amounts in the name lines.
  if (isOpen)
    BuildOrdinaryPage(Page::Coin, CollectionManager::Instance()->GetCurrencyList(), PT::CURRENCY);
  else
    ClearOrdinaryPage(Page::Coin);
}

// The first model with this collection id wins; without a match the fixed name below is returned.
std::string UICollectionLogic::GetEventNameByCollection(std::string_view coName) {
  for (const ActivityModel& model : GameManager::Instance()->activityModels)
    if (model.CollectionId == coName) return model.Name;
  return "TutorialIsland_event";
}

void UICollectionLogic::InitSpecialList(bool isOpen) {
  if (!isOpen) {
    ClearOrdinaryPage(Page::Special);
    return;
  }
  CollectionManager::Rows shown;
  for (const CollectionObject& row : CollectionManager::Instance()->GetSpecialList()) {
    // The timed events keep no history of the events that ran (GetEventNameByCollection names a row's event)
    // while they are not in the game, so only the season rows show.
    if (codex_panels::SpecialRowShown(row.Id, false)) shown.push_back(row);
  }
  // The CURRENCY type lets currency pieces in these rows show their amounts; pieces of other
  // categories keep their plain names, as CurrencyName returns those unchanged.
  BuildOrdinaryPage(Page::Special, shown, PT::CURRENCY);
}

// Ordinary rows read their state from the codex records, and their type alone decides whether
// names are written as currency.
void UICollectionLogic::ItemProcess(engine::GameObject* row, const CollectionObject& collectionObject, PT type) {
  FillRow(row, collectionObject, type, type == PT::CURRENCY, false);
}

// Island rows take their state, pictures and claims from the event island, so the caller has to
// say whether the row holds currency.
void UICollectionLogic::EventItemProcess(engine::GameObject* row, const CollectionObject& collectionObject, bool isCoin) {
  FillRow(row, collectionObject, PT::UNKNOW, isCoin, true);
}

// Fills one row with pooled entries. Entries arrive with whatever their last use left visible, so
// each part is first set to a known state and then opened according to the entry's state.
void UICollectionLogic::FillRow(engine::GameObject* row, const CollectionObject& collectionObject, PT type,
                                bool currencyName, bool island) {
  // Cancels the hide left pending by the latest claim: the entry it refers to may be handed out
  // again here and would lose its new gift box.
  if (itemTimerId != 0) TimerManager::Delete(itemTimerId);
  if (engine::Transform* title = row->transform()->Find("TitleImg/Title"))
    SetText(title, GameManager::GetTranslation(collectionObject.Id));
  engine::Transform* grid = row->transform()->Find("GridList");
  const int n = static_cast<int>(collectionObject.Icons.size());
  for (int i = 0; i < n; ++i) {
    const std::string& obid = collectionObject.Icons[static_cast<size_t>(i)];
    // Resources have no "Pieces" row (their cuts are "Obstacles" rows): a catalogue piece is enough for an entry,
    // and one without a row has no gift and no amount.
    const PieceConfig* config = PieceManager::Instance()->GetPieceById(obid);
    // A skipped piece still uses up its index, so the marks that depend on i follow the position
    // in the table, not the number of entries shown.
    if (!config && !PieceTypesManager::Instance()->GetPieceTypeByObid(obid)) {
      engine::Log::Error(engine::Format("piece obid={0} does not exist", obid));
      continue;
    }
    const bool hasGift = config && !config->unlockBonus.empty();
    Utils::DebugLog(" obid = " + obid);
    engine::GameObject* entry = grid ? collectionItemPool->GetObject() : nullptr;
    if (!entry) continue;
    engine::Transform* e = entry->transform();
    entry->SetActive(true);
    e->SetParent(grid, false);
    e->SetLocalPosition(engine::Vector3::zero());
    e->SetLocalScale(engine::Vector3::one());
    for (const char* mark : {"HandIcon", "ArrowIcon", "BasketIcon", "AxIcon"}) Show(e, mark, false);
    Show(e, "ArrowIcon", true);
    if (engine::Transform* icon = e->Find("Icon"))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
        if (island)
          SetLandCellImageIcon(image, obid);
        else
          SetCellImageIcon(image, obid);
      }
    // Only the last piece of the row gets this frame. Its glow is hidden below and comes back only
    // when the piece has been found.
    Show(e, "Highlevel", i == n - 1);
    if (engine::Transform* label = e->Find("Name")) {
      if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(33);
      std::string name = GameManager::GetTranslation("piece.name." + obid);
      if (currencyName) {
        const auto piece = PieceTypesManager::Instance()->GetPieceTypeByObid(obid);
        // The amount is that of the first spawn resource, or 0 when there are no settings or no
        // resources.
        const int amount = !config || config->spawnResources.empty() ? 0 : config->spawnResources.begin()->second;
        // The category and level come from the catalogue; without a catalogue piece the translated
        // name stays.
        if (piece) name = codex_panels::CurrencyName(piece->categoryId, piece->level, amount, name);
      }
      SetText(label, name);
    }
    // Hidden for every entry first, so each state below only has to show its own parts.
    for (const char* part : {"Unknow", "Gift", "Icon", "Highlevel/effects_UIhighestbggx"}) Show(e, part, false);
    // Both sources lead to the same three states: no record is undiscovered, an unclaimed one with
    // a gift waits, and the rest are found.
    const codex_panels::EntryState state =
        island ? codex_panels::StateOf(ports::Use<EventIsland>().IslandCollectionClaimed(obid), hasGift)
               : codex_panels::StateOf(DataCollection::Instance()->GetCollectionById(obid), hasGift);
    switch (state) {
      case codex_panels::EntryState::Undiscovered:
        SetGray(e, "Icon", true);
        Show(e, "Unknow", true);
        Show(e, "Icon", true);
        break;
      case codex_panels::EntryState::GiftWaiting:
      case codex_panels::EntryState::Found: {
        // In a plant row the fourth entry (i = 3) shows the hand and basket in place of its arrow.
        if (type == PT::PLANT) {
          Show(e, "HandIcon", i == 3);
          Show(e, "BasketIcon", i == 3);
          Show(e, "ArrowIcon", i != 3);
        }
        // In a resource row every second entry, i = 1, 3, 5, carries the axe.
        Show(e, "AxIcon", type == PT::RESOURCE && i % 2 == 1);
        SetGray(e, "Icon", false);
        Show(e, "Highlevel/effects_UIhighestbggx", true);
        if (state == codex_panels::EntryState::Found) {
          Show(e, "Icon", true);
        } else {
          Show(e, "Gift", true);
          PlayState(ChildOf(entry, kGiftBox), kGiftIdle);
          if (engine::Transform* gift = e->Find("Gift"))
            AddButtonClick(gift, [this, island, ref = engine::Ref<engine::GameObject>(entry), obid] {
              if (island)
                ClaimIslandGift(ref, obid);
              else
                ClaimGift(ref, obid);
            });
        }
        break;
      }
    }
    // Comes last, because the plant marks above may have switched the arrow on again at a line end
    // or on the last entry.
    if (!codex_panels::ArrowAfter(i, n)) Show(e, "ArrowIcon", false);
  }
}

// Pays the coin part of the piece's unlock bonus; a piece without settings pays nothing.
void UICollectionLogic::PayCoins(engine::GameObject* entry, const std::string& obid) {
  const PieceConfig* config = PieceManager::Instance()->GetPieceById(obid);
  if (!config) return;
  // The flight starts at the entry's centre, measured in the space of the panel's parent. Without
  // an entry or a parent it starts at zero, and the coins are paid all the same.
  engine::Vector3 start{};
  if (entry && transform()->parent()) {
    const engine::Rect bounds = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(transform()->parent(), entry->transform());
    start = {bounds.center().x, bounds.center().y, 0};
  }
  // Credited now; the flight that follows only shows it, so closing the panel meanwhile loses nothing.
  for (const auto& [currency, amount] : config->unlockBonus)
    if (currency == Define::Currency::COIN)
      GameManager::PlayCurrencyAnimateWithUI(currency, amount, start, Define::CurrencyChangeType::COLLECTION);
}

// The arguments are copies, so they outlast whatever the claim changes in the row.
void UICollectionLogic::ClaimGift(engine::Ref<engine::GameObject> entry, std::string obid) {
  const Collection* record = DataCollection::Instance()->GetCollectionById(obid);
  // A second tap while the box is still opening ends here, since the first one has already marked
  // the record.
  if (!record || record->isRewarded) return;
  engine::GameObject* e = entry.get();
  if (e) {
    Show(e->transform(), "Icon", true);
    PlayState(ChildOf(e, kGiftBox), kGiftOpen);
  }
  // The box stays for its opening animation before it is hidden. The entry may be gone by then, so
  // the Ref is asked again when the timer fires.
  itemTimerId = AddTimer(kGiftHideDelay, [this, entry](int) {
    if (engine::GameObject* go = entry.get()) Show(go->transform(), "Gift", false);
  });
  // Marked as claimed before the coins are paid, so a repeated call can't pay twice.
  DataCollection::Instance()->UpdateCollectionReward(obid);
  PayCoins(e, obid);
}

// ---- red points -----------------------------------------------------------------------------------------------

void UICollectionLogic::UpdateRedPoint() {
  // Puts out every point first; the code after this only lights them, so a claimed gift would
  // otherwise leave its point on.
  for (Page page : {Page::Character, Page::Building, Page::Material, Page::Resources, Page::Chest, Page::Coin,
                    Page::Special})
    Show(TabOf(page) ? TabOf(page)->transform() : nullptr, "RedPoint", false);
  CollectionManager* table = CollectionManager::Instance();
  DataCollection* record = DataCollection::Instance();

  bool character = false;
  engine::Transform* characterPage = PageOf(Page::Character);
  for (const CollectionObject& row : table->GetChracterList()) {
    // The part of the row's id after the dot is both the key of the character's family and the
    // name of its card.
    const std::string obid = CollectionManager::Tail(row.Id, '.');
    const std::vector<std::string>* family = table->GetCollectionObjectList(obid);
    if (!family) continue;
    // FindByName reads through its root, so a missing page is tested here. A card that isn't built
    // yet is simply passed over.
    if (engine::Transform* card = characterPage ? codex_panels::FindByName(characterPage, obid) : nullptr) {
      Show(card, "InfoImg/RedPoint", false);
      Show(card, "DescImg/RedPoint", false);
    }
    for (const std::string& piece : *family) {
      const Collection* entry = record->GetCollectionById(piece);
      if (!entry || entry->isRewarded) continue;
      Utils::DebugLog("Chracter RedPoint Have obid=" + piece);
      // A character's own entry lights the tab only while that character stands on the board.
      const bool isCharacter = PieceManager::GetPieceTypeByKey(piece) == PT::CHARACTER;
      bool standing = false;
      // Compares with the characters noted in OnCreate.
      for (const std::string& onBoard : allCharacter) standing = standing || onBoard == piece;
      // A piece of another type lights the tab without regard to the board.
      if (!isCharacter || standing) character = true;
      break;
    }
  }
  auto light = [this](Page page, bool on) {
    // Does nothing when on is false: putting out is left to the sweep at the start.
    if (on && TabOf(page)) Show(TabOf(page)->transform(), "RedPoint", true);
  };
  light(Page::Character, character);
  light(Page::Building, AnyUnclaimed(table->GetBuildingList()));
  light(Page::Material, AnyUnclaimed(table->GetPlantList()));
  light(Page::Resources, AnyUnclaimed(table->GetResourceList()));
  light(Page::Chest, AnyUnclaimed(table->GetChestList()));
  light(Page::Coin, AnyUnclaimed(table->GetCurrencyList()));
  light(Page::Special, AnyUnclaimed(table->GetSpecialList()));
}

// The island version covers the three tabs shown there. The two event pages ask the event island,
// while the currency page is shared and still reads the codex records.
void UICollectionLogic::UpdateLandRedPoint() {
  for (Page page : {Page::Coin, Page::EventBuilding, Page::EventChest})
    Show(TabOf(page) ? TabOf(page)->transform() : nullptr, "RedPoint", false);
  CollectionManager* table = CollectionManager::Instance();
  auto light = [this](Page page, bool on) {
    if (on && TabOf(page)) Show(TabOf(page)->transform(), "RedPoint", true);
  };
  light(Page::EventBuilding, AnyIslandUnclaimed(table->GetEventBuildingList(land_)));
  light(Page::EventChest, AnyIslandUnclaimed(table->GetEventChestList(land_)));
  light(Page::Coin, AnyUnclaimed(table->GetCurrencyList()));
}

// ---- scrolling to the first gift ------------------------------------------------------------------------------

void UICollectionLogic::ScrollRectAnimateTarget() {
  std::optional<Page> open;
  for (const TabInfo& tab : kTabs) {
    engine::Toggle* toggle = TabOf(tab.page);
    // The toggle must also be visible and enabled, so a tab hidden for the current land is not
    // taken for the open one.
    if (toggle && toggle->gameObject()->activeInHierarchy() && toggle->enabled() && toggle->isOn()) {
      open = tab.page;
      break;
    }
  }
  if (!open) return;
  engine::Transform* content = ContentOf(*open);
  engine::Transform* view = ChildOf(PageOf(*open), "ScrollView");
  if (!content || !view) return;
  engine::Transform* target = nullptr;
  for (int r = 0; r < content->childCount() && !target; ++r) {
    engine::Transform* row = content->GetChild(r);
    // Character rows keep their entries inside a scroll view of their own, other rows directly in
    // the grid.
    engine::Transform* entries =
        row->Find(*open == Page::Character ? "InfoImg/ScrollView/Viewport/Content" : "GridList");
    if (!entries) continue;
    for (int e = 0; e < entries->childCount(); ++e) {
      engine::Transform* gift = entries->GetChild(e)->Find("Gift");
      // Reads the box FillRow left visible instead of the records, so the first row with a waiting
      // gift is the target, not the single entry.
      if (gift && gift->gameObject()->activeSelf()) {
        target = row;
        break;
      }
    }
  }
  if (!target) return;
  // Two sequences would pull the same content to different places, so the older one ends first.
  if (snapSequence.IsActive()) snapSequence.Kill();
  SnapTo(dynamic_cast<engine::RectTransform*>(target), dynamic_cast<engine::RectTransform*>(content),
         view->gameObject()->GetComponent<engine::ScrollRect>());
}

// Accepts null for each control, so the caller can pass its casts unchecked. Nothing moves once
// the panel is closed.
void UICollectionLogic::SnapTo(engine::RectTransform* target, engine::RectTransform* content,
                               engine::ScrollRect* scrollView) {
  if (UIIsClose() || !target || !content || !scrollView) return;
  // Brings sizes up to date before they are measured; rows added shortly before could otherwise
  // still report old heights.
  engine::Canvas::ForceUpdateCanvases();
  auto* viewRect = scrollView->gameObject()->transformAs<engine::RectTransform>();
  const float h = viewRect ? viewRect->rect().height : 0;
  const float H = content->rect().height;
  const float y = content->anchoredPosition().y;
  std::vector<float> heights;
  int index = -1;
  for (int k = 0; k < content->childCount(); ++k) {
    auto* child = dynamic_cast<engine::RectTransform*>(content->GetChild(k));
    // A child without a rectangle counts as height 0 but keeps its slot, so index and heights stay
    // in step. If the target is not found, index stays -1 and SnapGoal gives no goal.
    heights.push_back(child ? child->rect().height : 0);
    if (child == target) index = k;
  }
  const std::optional<int> goal = codex_panels::SnapGoal(heights, index, h, H, y);
  if (!goal) return;
  const float p = static_cast<float>(*goal);
  // Free movement lets the content pass the top during the give-way step; the elastic type, which
  // would pull against it, returns at the end.
  scrollView->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
  snapSequence = engine::Tweens::NewSequence();
  // Going down the list first gives way a little, then runs to the row.
  if (y < p)
    snapSequence.Append(engine::UITweens::AnchorPosY(content, y - kSnapBack, kSnapBackTime).SetEase(engine::Ease::InOutSine));
  // From y = 0 to a goal of 320 the content first moves to -kSnapBack and then runs to 320; on the
  // way back up only this step is made.
  snapSequence.Append(engine::UITweens::AnchorPosY(content, p, kSnapTime).SetEase(engine::Ease::InOutQuad));
  engine::Ref<engine::RectTransform> contentRef(content);
  engine::Ref<engine::ScrollRect> scrollRef(scrollView);
  // Holds Refs because the controls may be gone when the sequence ends. The final position is set
  // exactly, and StopMovement takes out any speed the list has left.
  snapSequence.OnComplete([contentRef, scrollRef, p] {
    if (engine::RectTransform* c = contentRef.get()) c->SetAnchoredPosition({0, p});
    if (engine::ScrollRect* s = scrollRef.get()) {
      s->StopMovement();
      s->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    }
  });
  snapSequence.SetTarget(static_cast<const engine::Object*>(this));
}

// Covers a panel destroyed without OnClose; after a normal close listening_ is already false and
// only the base part runs.
void UICollectionLogic::OnDestroy() {
  if (listening_) GameEvent::COLLECTION_REDPOINT.RemoveListener(redPointToken_);
  listening_ = false;
  UICollection::OnDestroy();
}

// ---- closing --------------------------------------------------------------------------------------------------

void UICollectionLogic::OnClose() {
  // A second call must not release everything again or run AfterClose twice.
  if (UIIsClose()) return;
  if (chracterTimerId != 0) TimerManager::Delete(chracterTimerId);
  if (listening_) GameEvent::COLLECTION_REDPOINT.RemoveListener(redPointToken_);
  listening_ = false;
  StopTagged("Animation");
  // The builds stop before the pools are cleared, because a running build would go on taking rows
  // and entries from them.
  StopTagged("InitBuilding");
  StopTagged("InitCharacter");
  // A pool is null when OnCreate has not made it, so each is tested before clearing.
  for (auto* pool : {&collectionListItemPool, &collectionItemPool, &collectChracterListItemPool, &objectChracterItemPool})
    if (*pool) (*pool)->Clear();
  // The sequence moves this panel's content and must not run on past the close.
  if (snapSequence.IsActive()) snapSequence.Kill();
  // Comes last, when no routine, listener or sequence handled above still works on the panel.
  AfterClose();
}
