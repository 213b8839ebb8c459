#include "game/panels/UIMessageBoxLogic.h"

#include "engine/core/Contain.h"
#include "game/panels/LayerManager.h"

namespace {

// Both callbacks are dropped before the chosen one runs: whatever ends the box afterwards, and however often,
// no second answer is heard.
void Answer(std::function<void()>& chosen, std::function<void()>& other, const char* what) {
  std::function<void()> callback = std::move(chosen);
  chosen = nullptr;
  other = nullptr;
  if (callback) engine::Contained(what, callback);
}

void ShowAnswers(engine::Button* first, bool showFirst, engine::Button* second, bool showSecond) {
  if (first) first->gameObject()->SetActive(showFirst);
  if (second) second->gameObject()->SetActive(showSecond);
}

}  // namespace

UIMessageBoxLogic* UIMessageBoxLogic::Create(std::string content, MeessageType meessageType,
                                             std::function<void()> yes, std::function<void()> no) {
  auto* ui = CreateUI<UIMessageBoxLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  ui->content = std::move(content);
  ui->meessageType = meessageType;
  ui->yes = std::move(yes);
  ui->no = std::move(no);
  return ui;
}

void UIMessageBoxLogic::OnStart() { OpenAnimation(); }

void UIMessageBoxLogic::OnCreate() {
  const auto t = meessageType;
  ShowAnswers(m_Yes.get(), t == MeessageType::Yes || t == MeessageType::YesAndNo, m_No.get(),
              t == MeessageType::No || t == MeessageType::YesAndNo);
  if (!content.empty() && m_Content) m_Content->SetText(content);
}

void UIMessageBoxLogic::OnClick(const std::string& name) {
  if (name == "Yes") Answer(yes, no, "message box yes");
  else if (name == "No") Answer(no, yes, "message box no");
  OnClose();
}

void UIMessageBoxLogic::OnClose() {
  yes = nullptr;
  no = nullptr;
  AfterClose();
}

UIMessageBoxExLogic* UIMessageBoxExLogic::Create(std::string content, MessageExType messageType,
                                                 std::function<void()> ok, std::function<void()> cancle) {
  auto* ui = CreateUI<UIMessageBoxExLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
  if (!ui) return nullptr;
  ui->content = std::move(content);
  ui->messageType = messageType;
  ui->ok = std::move(ok);
  ui->cancle = std::move(cancle);
  return ui;
}

void UIMessageBoxExLogic::OnStart() { OpenAnimation(); }

void UIMessageBoxExLogic::OnCreate() {
  const auto t = messageType;
  ShowAnswers(m_CancleBtn.get(), t == MessageExType::Cancel || t == MessageExType::CancelAndOk, m_OKBtn.get(),
              t == MessageExType::Ok || t == MessageExType::CancelAndOk);
  if (!content.empty() && m_Content) m_Content->SetText(content);
}

void UIMessageBoxExLogic::OnClick(const std::string& name) {
  if (name == "OKBtn") Answer(ok, cancle, "message box ok");
  else if (name == "CancleBtn") Answer(cancle, ok, "message box cancel");
  OnClose();
}

void UIMessageBoxExLogic::OnClose() {
  ok = nullptr;
  cancle = nullptr;
  AfterClose();
}
