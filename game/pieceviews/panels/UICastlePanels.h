/*
 * Pairs a view class, which only binds controls, with a Logic class derived from it that adds the
 * opening arguments and the behaviour. BindUI ties each Ref to a numbered slot, and a name given
 * there is the one OnClick compares against. Create fills the public fields of the Logic class,
 * and OnCreate and OnClick work from them afterwards. Slot numbers and names must therefore change
 * together with the templates and the OnClick code.
 */
#pragma once
// The castle's smaller panels: the build tips (module 74: the upgrade points each building of the line gives;
// closing it brings the production panel back), the compact collect panel (34), the base's info panel (32), the
// finished castle's celebration (61) and the level-up celebration (82). Each view lists its controls in
// template order.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UICastleTipsLogic, {std::string("AM")});
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/MergeObject.h"
#include "game/panels/UIViewBase.h"

struct PiecesMakingObject;

// A castle's own content template ("<prefix><obid><suffix>"), else the first castle's, with the miss logged.
engine::GameObject* AttachCastleContent(const std::string& prefix, const std::string& obid, const std::string& suffix,
                                        engine::Transform* parent);

// Both buttons are bound by name, yet the Logic class overrides no OnClick, so their clicks are
// left to UIViewBase.
class UICastleBuildTips : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::RectTransform> m_AttachPoint;
  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_AttachPoint, 1);
    Bind(m_Content, 2);
    Bind(m_CloseBtn, 3, "CloseBtn");
  }
};

// A stopover between two showings of the production panel: it holds that panel's four arguments
// only to give them back on closing.
class UICastleBuildTipsLogic : public UICastleBuildTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastleBuildTips";
  static constexpr const char* kItemTemplate = "Prefabs/UI/UICastleBuildingTipItem";

  // Remaining wait in seconds as it stood on opening; OnClose uses it unchanged only in collect
  // mode.
  int32_t delay = 0;
  // Carried through for the production panel and not called here.
  std::function<void()> callback;
  Castle castle;
  // True when the castle is ready to be collected for its price, false while it is still waiting.
  bool isCollect = false;

  static UICastleBuildTipsLogic* Create(int32_t delay, std::function<void()> callback, Castle castle, bool isCollect);
  // The buildings listed for a castle: its codex family (else its building line) without the castle itself.
  static std::vector<std::string> BuildingsOf(const Castle& castle);

  void OnCreate() override;
  void OnClose() override;
};

class UICastleCollect : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::RectTransform> m_AttachPoint;
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Text> m_NeedPrice;
  engine::Ref<engine::Button> m_CollectBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_AttachPoint, 1);
    Bind(m_Icon, 2);
    Bind(m_NeedPrice, 3);
    // OnClick reacts to this exact name, so a change here must be made there too.
    Bind(m_CollectBtn, 4, "CollectBtn");
    Bind(m_CloseBtn, 5, "CloseBtn");
  }
};

// Takes only the obid and level instead of a whole Castle, since the price row is all it looks up.
class UICastleCollectLogic : public UICastleCollect {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastleCollect";

  std::string obid;
  int castleLevel = 1;
  // Run at most once, after the energy is charged; closing without collecting leaves it uncalled.
  std::function<void()> callback;
  // Not owned: it points at the manager's row. Null until OnCreate and also afterwards if the
  // level has no row, which reads as a price of 0.
  const PiecesMakingObject* pmo = nullptr;

  static UICastleCollectLogic* Create(std::string obid, int castleLevel, std::function<void()> callback);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};

class UICastleTips : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::RectTransform> m_AttachPoint;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Text, 1);
    Bind(m_AttachPoint, 2);
    Bind(m_CloseBtn, 3, "CloseBtn");
  }
};

// Purely informative: it takes no callback and changes no player data.
class UICastleTipsLogic : public UICastleTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastleTips";

  std::string obid;

  static UICastleTipsLogic* Create(std::string obid);
  // The codex page of a castle's line: "AM" is 0, "BM" 1.
  static int CodexIndex(const std::string& obid);

  void OnCreate() override;
};

// Celebrations: fireworks behind, the continue button accepted only after a second.
class UICastelUnlocked : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Image> m_image1;
  engine::Ref<engine::Image> m_image2;
  engine::Ref<engine::Image> m_namebg;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::RectTransform> m_effects_UICastelUnlocked;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    // Binding starts at slot 1 here, unlike the other panels, which start at 0.
    Bind(m_Mask, 1, "Mask");
    Bind(m_image1, 2);
    Bind(m_image2, 3);
    Bind(m_namebg, 4);
    Bind(m_Text, 5);
    Bind(m_effects_UICastelUnlocked, 6);
    Bind(m_ContinueBtn, 7, "ContinueBtn");
  }
};

class UICastelUnlockedLogic : public UICastelUnlocked {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastelUnlocked";
  // Seconds before the continue button counts.
  static constexpr float kClickGuard = 1;

  std::string obid;
  // False means clicks are still ignored; the timer started in OnCreate turns it true.
  bool isClick = false;

  static UICastelUnlockedLogic* Create(std::string obid);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};

class UICastleLevelUp : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  // Empty and full star of one level share an index, so level 1 is index 0 in both arrays.
  std::array<engine::Ref<engine::Image>, 5> m_StarNull;
  std::array<engine::Ref<engine::RectTransform>, 5> m_StarFull;
  engine::Ref<engine::Image> m_image;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    // Empty stars take slots 1 to 5 and full stars 6 to 10, which is why the image follows at 11.
    // Another star count would shift every later slot.
    for (int i = 0; i < 5; ++i) Bind(m_StarNull[i], 1 + i);
    for (int i = 0; i < 5; ++i) Bind(m_StarFull[i], 6 + i);
    Bind(m_image, 11);
    Bind(m_ContinueBtn, 12, "ContinueBtn");
  }
};

class UICastleLevelUpLogic : public UICastleLevelUp {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastleLevelUp";
  static constexpr float kClickGuard = 1;
  // Seconds. It is longer than kClickGuard, so a quick player can leave before the star is struck.
  static constexpr float kHitStarDelay = 1.2f;

  // A copy of the castle holding the level already reached, since the star at that level is the
  // one animated.
  Castle data;
  // Opened by the guard timer and closed again by the first accepted click.
  bool isClick = false;

  static UICastleLevelUpLogic* Create(Castle castle);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};
