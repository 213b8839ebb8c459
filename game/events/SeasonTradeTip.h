#pragma once
// The trade tip: a bubble on the board canvas over a season special of another season, worth a third of its token
// value in the running season (at least one token). A tap on it (its sell button or its frame) flies those tokens
// to the season counter, closes the tip and calls its owner back, once. Made by the season manager for the
// special's view; no module of the panel manager.
//
//   UITradeTipsLogic::Create("SN_B3", piecePos + {0, 170, 0}, [view] { view->Sold(); });
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UITradeTips : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Text> m_Num;
  engine::Ref<engine::Button> m_SellBtn;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_Title, 0);
    Bind(m_Num, 1);
    Bind(m_SellBtn, 2, "SellBtn");
    Bind(m_Border, 3, "Border");
  }
};

class UITradeTipsLogic : public UITradeTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITradeTips";
  static constexpr float kRaise = 170;

  std::string obid;           // the special's
  engine::Vector3 piecePos;   // where its tokens fly from
  std::function<void()> cb;   // may be empty
  int token = 0;

  // A third of a token value, whole, and at least one.
  static int TokensFor(int value);
  // Under the board canvas at `pos`; null (logged) without a board.
  static UITradeTipsLogic* Create(const std::string& obid, engine::Vector3 pos, std::function<void()> cb);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  // The tip has been sold, or is closing.
  bool Done() const { return sold_ || UIIsClose(); }

 private:
  bool sold_ = false;
};
