#include "game/panels/UIExplainLogic.h"

#include "game/panels/LayerManager.h"

UIExplainLogic* UIExplainLogic::Create(std::string desc, std::function<void()> cb) {
  UIExplainLogic* ui = CreateUI<UIExplainLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  ui->desc = std::move(desc);
  ui->cb = std::move(cb);
  return ui;
}

void UIExplainLogic::OnStart() { OpenAnimation(); }

void UIExplainLogic::OnCreate() {
  if (m_Desc) m_Desc->SetText(desc);
}

void UIExplainLogic::OnClick(const std::string& name) {
  if (name == "OkBtn") OnClose();
}

void UIExplainLogic::OnClose() {
  AfterClose();
  // Taken first: whatever closes the popup, and however often, the caller hears of it once.
  std::function<void()> callback = std::move(cb);
  cb = nullptr;
  if (callback) callback();
}
