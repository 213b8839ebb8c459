#pragma once
// The codex panel (module 7): a tab per page; a page lists the families of one codex category, each a title and
// a strip of its pieces in merge order, each piece unknown (grey, "?"), found with its gift waiting (a gift box
// to tap) or found. On the main island it shows the character, building, plant, resource, chest and currency
// pages, and the special page once a special piece is found; on an event island the currency page and the
// island's building and chest pages. Tabs carry red points where gifts wait, and shortly after a tab opens its
// page scrolls to the first row with a waiting gift.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UICollectionLogic);          // the main screen's codex button
//   UIManager::Instance()->OpenUI(ModuleEnum::UICollectionLogic, {true});  // on the building tab
//
// A gift's coins are credited when it is tapped; their flight to the counter is only the picture of it, so a
// panel closed meanwhile loses nothing.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Define.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/codexpanels/UICollection.h"
#include "game/panels/SceneObjectPool.h"

namespace engine {
class ScrollRect;
}

class UICollectionLogic : public UICollection {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICollection";
  static constexpr const char* kListItem = "Prefabs/UI/UICollectionListItem";
  static constexpr const char* kItem = "Prefabs/UI/UICollectionItem";
  static constexpr const char* kCharacterListItem = "Prefabs/UI/UICollectChracterListItem2";
  static constexpr const char* kCharacterItem = "Prefabs/UI/UICollectChracterItem";
  static constexpr const char* kMainLand = "Main";
  static constexpr float kFirstTabDelay = 0.05f;
  static constexpr float kScrollDelay = 0.35f;
  static constexpr float kGiftHideDelay = 1.5f;
  static constexpr float kCardGiftHideDelay = 2.0f;
  static constexpr float kSnapBackTime = 0.3f;
  static constexpr float kSnapTime = 0.5833333f;
  static constexpr float kSnapBack = 30;

  // The tabs in the order the scroll looks for the open one.
  enum class Page { Character, Building, Material, Resources, Chest, Coin, Special, EventBuilding, EventChest };

  static UICollectionLogic* Create(bool isBuilding = false, int index = -1);

  std::unique_ptr<SceneObjectPool> collectionListItemPool;
  std::unique_ptr<SceneObjectPool> collectionItemPool;
  std::unique_ptr<SceneObjectPool> collectChracterListItemPool;
  std::unique_ptr<SceneObjectPool> objectChracterItemPool;
  engine::Sequence snapSequence;
  int itemTimerId = 0;
  int chracterTimerId = 0;
  // The obids of the characters standing on the main board when the panel was made.
  std::vector<std::string> allCharacter;
  engine::Color unSelected{242 / 255.0f, 228 / 255.0f, 228 / 255.0f, 0.8f};
  engine::Color Selected{1, 1, 1, 1};
  std::string curToggleName;
  bool IsBuiding = false;
  int Index = -1;

  void OnStart() override;
  void OnCreate() override;
  void OnToggleChanged(const std::string& name, bool isOn) override;
  void OnClose() override;

  void UpdateRedPoint();
  void UpdateLandRedPoint();
  void ScrollRectAnimateTarget();
  void SnapTo(engine::RectTransform* target, engine::RectTransform* content, engine::ScrollRect* scrollView);

  engine::Routine InitBuildingList(bool isOpen = true);
  void InitPlantList(bool isOpen = true);
  void InitResourceList(bool isOpen = true);
  void InitChestList(bool isOpen = true);
  void InitCurrencyList(bool isOpen = true);
  void InitSpecialList(bool isOpen = true);
  engine::Routine InitCharacterList(bool isOpen = true);
  void InitHoliday3BuildingList(bool isOpen = true);
  void InitHoliday3ChestList(bool isOpen = true);

  void ItemProcess(engine::GameObject* row, const CollectionObject& collectionObject,
                   Define::PieceType type = Define::PieceType::UNKNOW);
  void EventItemProcess(engine::GameObject* row, const CollectionObject& collectionObject, bool isCoin = false);
  void ProcessChracterItem(engine::Transform* content, const std::string& obid);
  static std::string GetEventNameByCollection(std::string_view coName);

  bool OnMainIsland() const { return land_ == kMainLand; }
  engine::Toggle* TabOf(Page page) const;
  engine::RectTransform* PageOf(Page page) const;
  // The page's "ScrollView/Viewport/Content".
  engine::Transform* ContentOf(Page page) const;

 protected:
  // A panel removed without its close (a scene change) still leaves the bus.
  void OnDestroy() override;

 private:
  struct CardState {
    bool ready = true;
  };
  const engine::Ref<engine::Toggle>* TabField(Page page) const;
  void SetTabLook(Page page, bool isOn);
  void ChooseFirstTab();
  void ClearOrdinaryPage(Page page);
  void BuildOrdinaryPage(Page page, const CollectionManager::Rows& rows, Define::PieceType type);
  engine::GameObject* TakeRow(Page page);
  void TopAndRelayout(Page page);
  // `currencyName`: the name line follows the currency rule; `island`: the entries are the island codex's.
  void FillRow(engine::GameObject* row, const CollectionObject& collectionObject, Define::PieceType type,
               bool currencyName, bool island);
  void ClaimGift(engine::Ref<engine::GameObject> entry, std::string obid);
  void ClaimCardGift(engine::Ref<engine::GameObject> entry, std::string obid);
  void BuildIslandPage(Page page, bool isOpen, CollectionManager::Rows rows);
  void ClaimIslandGift(engine::Ref<engine::GameObject> entry, std::string obid);
  void PayCoins(engine::GameObject* entry, const std::string& obid);
  void TurnCard(engine::Ref<engine::GameObject> row, std::string obid, bool turn);
  bool StripWaiting(const std::string& characterObid) const;
  void StartTagged(const std::string& tag, engine::Routine routine);
  void StopTagged(const std::string& tag);
  void RedPoint();

  std::string land_ = kMainLand;
  std::map<std::string, std::vector<engine::RoutineHandle>> tagged_;
  std::map<std::string, CardState> cards_;
  bool listening_ = false;
  PubSub::Token redPointToken_{};
  engine::Ref<engine::GameObject> templates_;
};
