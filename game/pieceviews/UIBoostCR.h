#pragma once
// The magic ball booster on the board (levels 1 to 3 merge like any piece; level 4, "Boost_CR", completes merge
// groups of other pieces), its use tip and popup, and the confirm panel the board opens before a merge would use
// a magic ball up.
//
// The view glows at level 4 on a clear, available tile; a tap on the magic ball toggles its use tip (a bobbing
// button above it that opens the popup, module 75), and a drag closes the tip. The confirm panel (module 72) is
// opened by the board with [the group's second piece, the group size]: yes merges the remembered group, no, the
// close button or the mask send the magic ball back and merge nothing.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIConfirmPopupLogic, {secondPiece, groupSize});
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"
#include "game/pieceviews/UIPiece.h"

class BoardPiece;
class UIMagicUseTipsLogic;

class UIBoostCR : public UIPiece {
 public:
  static constexpr const char* kMagicBall = "Boost_CR";

  engine::Ref<engine::GameObject> lightEffect;
  engine::Ref<UIMagicUseTipsLogic> mUIMagicUseTipsLogic;

  static UIBoostCR* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
    return CreateKind<UIBoostCR>(parent, data, position, kTemplateKey);
  }

  void Init() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void SetPurple(bool isPurple) override;
  void OpenUI() override;
  void BeginDrag() override;
  void OnViewDisabled() override;

  void ShowLightEffect();
  void HideLightEffect();
  // Closes the magic tip. Not the loot bubble's CloseLootsTips: the board's call of that one leaves the tip open.
  virtual void CloseMagicTips();
};

class UIMagicUseTips : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Button;

 protected:
  void BindUI() override { Bind(m_Button, 0, "Button"); }
};

class UIMagicUseTipsLogic : public UIMagicUseTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMagicUseTips";
  static constexpr float kBob = 20, kBobSeconds = 1, kPopSeconds = 0.1f;

  engine::Tween moveTween;

  // Over the board's game canvas, not through the panel manager.
  static UIMagicUseTipsLogic* Create(UIPiece* piece);
  void Show(UIPiece* piece);
  virtual void SetPosition(UIPiece* piece);
  // Shrinks away and is destroyed.
  virtual void Hide();
  void OnClick(const std::string& name) override;
  void OnDestroy() override;
};

class UIMagicBallPopUp : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;

 protected:
  void BindUI() override { Bind(m_Mask, 0, "Mask"); }
};

class UIMagicBallPopUpLogic : public UIMagicBallPopUp {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMagicBallPopUp";
  static constexpr float kOutSeconds = 0.5f;

  static UIMagicBallPopUpLogic* Create();
  void CloseAnimator(int module) override;
};

class UIConfirmPopup : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_TargetPiece;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_NoBtn;
  engine::Ref<engine::Button> m_YesBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_TargetPiece, 0);
    Bind(m_Text, 1);
    Bind(m_NoBtn, 2, "NoBtn");
    Bind(m_YesBtn, 3, "YesBtn");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
  // "CloseBtn" also sends the magic ball back: the panel routes it itself.
  bool RoutesCloseControls() const override { return false; }
};

class UIConfirmPopupLogic : public UIConfirmPopup {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIConfirmPopup";

  int32_t total = 0;
  std::string id;  // the merge result's sprite name

  static UIConfirmPopupLogic* Create(BoardPiece* piece, int total);
  // The sprite name of the piece one level above `piece`'s, from a throw-away model (the board is not touched);
  // empty for a kind that merges into nothing the table knows (character, obstacle, food, castle, mine).
  static std::string CreateMergePieces(const BoardPiece* piece);
  // How many pieces a merge group of `total` makes.
  static int ResultCount(int total);

  void OnCreate() override;
  void OnClick(const std::string& name) override;

 private:
  void Cancel();
  bool answered_ = false;
};
