#pragma once
// The common info panel (module 85, on the Normal layer): a title, a text and a row of reward cells, opened with
// a reward map and an optional callback. Its button, the mask and the close button all claim the rewards, from
// one second after it opens: currencies fly to their counters, an island key clears that island's area when a
// balloon offer stands over it, and the pieces left go with a ship picture to the travel button into the running
// event's kept loot for the main board; pieces no event takes become a ship of the main board instead. The
// caller's map ends up holding only the piece entries.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UICommonInfoLogic, {title, content, &loots, Callback(...)});
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/PieceConfigs.h"
#include "game/panels/UIViewBase.h"

class UICommonInfo : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_TitleText;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_ContentText;
  engine::Ref<engine::Image> m_Reward1;
  engine::Ref<engine::Image> m_Reward2;
  engine::Ref<engine::Image> m_Reward3;
  engine::Ref<engine::Button> m_OpenBtn;

 protected:
  // Every button goes to OnClick with its own name, the close controls too: claiming comes first.
  bool RoutesCloseControls() const override { return false; }
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_TitleText, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_ContentText, 3);
    Bind(m_Reward1, 4);
    Bind(m_Reward2, 5);
    Bind(m_Reward3, 6);
    Bind(m_OpenBtn, 7, "OpenBtn");
  }
};

class UICommonInfoLogic : public UICommonInfo {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICommonInfo";
  static constexpr const char* kBox = "Content/ImgGroup/ContentGroup/Box";
  static constexpr float kClickDelay = 1.0f;

  std::function<void()> callback;
  std::string title, content;
  LootTable* loots = nullptr;  // the caller's: emptied of what is claimed
  engine::Ref<engine::GameObject> shipObject;
  bool isClick = false;

  static UICommonInfoLogic* Create(std::string title, std::string content, LootTable* data, std::function<void()> cb);
  // The sprite a reward key shows: a currency's or an island's picture, else the key itself (a piece).
  static std::string SpriteOf(const std::string& key);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void GetRewarded();
  void CreateShip(engine::Vector3 position);
  void ShowShipItems(const LootTable& pieces);
  void OnPlayFlyShipAni();
};
