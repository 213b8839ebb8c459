#pragma once
// The castle production panel (module 33, Normal layer): the castle with its stars and upgrade points, what its
// production can yield, and one action. In collect mode the player pays the collection's energy and the castle's
// collect runs; in wait mode the wait counts down each second and can be ended for diamonds (free below 31 s),
// and it ends by itself at zero. The icon switches to the build tips panel, which brings this one back.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UICastleWaitCollectLogic, {0, collect, Castle(*model), true});
#include <array>
#include <functional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/MergeObject.h"
#include "game/panels/UIViewBase.h"

struct PiecesMakingObject;

class UICastleWaitCollect : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_TitleText;
  engine::Ref<engine::RectTransform> m_AttachPoint;
  engine::Ref<engine::Text> m_TextDesc;
  engine::Ref<engine::Text> m_NeedPrice;
  engine::Ref<engine::RectTransform> m_Refresh;
  engine::Ref<engine::Text> m_NeedCollectPrice;
  engine::Ref<engine::RectTransform> m_Collect;
  engine::Ref<engine::Button> m_CollectBtn;
  engine::Ref<engine::RectTransform> m_ItemBox;
  engine::Ref<engine::Text> m_RefreshTime;
  engine::Ref<engine::Slider> m_Slider;
  engine::Ref<engine::Text> m_ExpNum;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_Icon;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_TitleText, 1);
    Bind(m_AttachPoint, 2);
    Bind(m_TextDesc, 3);
    Bind(m_NeedPrice, 4);
    Bind(m_Refresh, 5);
    Bind(m_NeedCollectPrice, 6);
    Bind(m_Collect, 7);
    Bind(m_CollectBtn, 8, "CollectBtn");
    Bind(m_ItemBox, 9);
    Bind(m_RefreshTime, 10);
    Bind(m_Slider, 11);
    Bind(m_ExpNum, 12);
    Bind(m_Text, 13);
    Bind(m_Icon, 14, "Icon");
    Bind(m_CloseBtn, 15, "CloseBtn");
  }
};

class UICastleWaitCollectLogic : public UICastleWaitCollect {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastleWaitCollect";
  static constexpr const char* kItemTemplate = "Prefabs/UI/UICastleDropItem";
  static constexpr const char* kStarsPath = "Content/ImgGroup/ContentGroup/CastleLevelUp";
  static constexpr const char* kItemsPath = "Content/ImgGroup/ContentGroup/ItemBox/Scroll View/Viewport/Content";
  static constexpr int kNoEnergyTip = 2;
  static constexpr int kShopEnergyTab = 4;
  static constexpr int kGemShopTab = 2;

  int32_t delay = 0;  // the wait left, in seconds (0 or less in collect mode)
  std::function<void()> callback;
  Castle castle;  // a copy: the panel reads it, the callback acts on the castle itself
  bool isCollect = false;
  int needDiamond = 0;
  const PiecesMakingObject* pmo = nullptr;

  static UICastleWaitCollectLogic* Create(int32_t delay, std::function<void()> callback, Castle castle,
                                          bool isCollect);
  // The stars' fills and the slider's value of a castle, from the next level's row.
  static std::array<float, 5> Fills(const Castle& castle);

  void UpdateStar(const Castle& c);
  void RefreshDropItem();
  void CalDiamond();

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override { delay -= delayTime; }

 private:
  engine::Routine TimeUpdate();
  void Collect();
  void EndWait();
  // Runs the castle's action once and closes.
  void Finish();
  engine::RoutineHandle countdown_;
  bool finished_ = false;
};
