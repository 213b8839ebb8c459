/*
 * Prices a season special, stands a bubble for it on the board canvas and sells it once. The price
 * is worked out in OnCreate and paid in OnClick. Both the sale and a closing tip block further
 * taps through Done.
 */
#include "game/events/SeasonTradeTip.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/events/SeasonManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/startup/GameManager.h"

int UITradeTipsLogic::TokensFor(int value) {
  const int third = value / 3;
  return third > 0 ? third : 1;
}

UITradeTipsLogic* UITradeTipsLogic::Create(const std::string& obid, engine::Vector3 pos, std::function<void()> cb) {
  engine::Transform* canvas = pieceviews::GameCanvas();
  if (!canvas) {
    engine::Log::Warning("trade tip of " + obid + ": no board to stand on");
    return nullptr;
  }
  UITradeTipsLogic* ui = CreateUI<UITradeTipsLogic>(kTemplate, canvas);
  if (!ui) return nullptr;
  ui->transform()->SetPosition(pos);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->obid = obid;
  // The bubble stands kRaise above its piece, so this takes the 170 off again.
  ui->piecePos = {pos.x, pos.y - kRaise, pos.z};
  ui->cb = std::move(cb);
  return ui;
}

void UITradeTipsLogic::OnCreate() {
  const SeasonManager* seasons = SeasonManager::Existing();
  token = TokensFor(seasons ? seasons->GetToken(obid) : 0);
  if (engine::Text* num = m_Num.get()) num->SetText(std::to_string(token));
  ForceRefreshContentSizeFitter(transform());
  // Then the camera makes room for the whole bubble.
  pieceviews::MakeRoomForPanel(*transform());
}

void UITradeTipsLogic::OnStart() {}  // no open animation

void UITradeTipsLogic::OnClick(const std::string& name) {
  if ((name != "SellBtn" && name != "Border") || Done()) return;
  // Set first, so a second tap stops at Done.
  sold_ = true;
  if (token > 0) GameManager::PlaySeasonTokenAnimate(piecePos, token);
  // Moved to a local because the tip closes before its owner is called.
  std::function<void()> sold = std::move(cb);
  OnClose();
  if (sold) sold();
}
