/*
 * Both boxes run through the same two helpers: `ShowAnswers` picks the visible buttons and sets
 * the text, and `Answer` runs the callback of the clicked one. `Create` stores the text, type and
 * callbacks, which `OnCreate` and `OnClick` read later. Each click ends in `OnClose`, which
 * discards any callback still held.
 */
#include "game/panels/UIMessageBoxLogic.h"

#include "engine/core/Contain.h"
#include "game/panels/LayerManager.h"

namespace {

// Both enumerations count the same way: bit 0 shows the first answer button, bit 1 the second.
void ShowAnswers(int32_t type, engine::Button* first, engine::Button* second, engine::Text* label,
                 const std::string& content) {
  // Type 3 shows both buttons, type 2 only the second, and type 0 neither.
  if (first) first->gameObject()->SetActive((type & 1) != 0);
  if (second) second->gameObject()->SetActive((type & 2) != 0);
  // An empty text leaves the label as the template has it.
  if (!content.empty() && label) label->SetText(content);
}

// Both callbacks are dropped before the chosen one runs: whatever ends the box afterwards, and however often,
// no second answer is heard.
void Answer(const std::string& name, const char* firstName, std::function<void()>& first, const char* secondName,
            std::function<void()>& second) {
  // A name that matches neither button, such as "Mask", yields an empty callback, so nothing runs.
  std::function<void()> callback = name == firstName ? std::move(first) : name == secondName ? std::move(second)
                                                                                              : nullptr;
  // Cleared explicitly, since a moved-from `std::function` is not guaranteed to be empty.
  first = nullptr;
  second = nullptr;
  if (callback) engine::Contained([&] { return "the message box answer " + name; }, callback);
}

}  // namespace

UIMessageBoxLogic* UIMessageBoxLogic::Create(std::string content, MeessageType meessageType,
                                             std::function<void()> yes, std::function<void()> no) {
  auto* ui = CreateUI<UIMessageBoxLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  // The callbacks are dropped unheard when the box cannot be made.
  if (!ui) return nullptr;
  ui->content = std::move(content);
  ui->meessageType = meessageType;
  ui->yes = std::move(yes);
  ui->no = std::move(no);
  return ui;
}

void UIMessageBoxLogic::OnStart() { OpenAnimation(); }

void UIMessageBoxLogic::OnCreate() {
  ShowAnswers(static_cast<int32_t>(meessageType), m_Yes.get(), m_No.get(), m_Content.get(), content);
}

void UIMessageBoxLogic::OnClick(const std::string& name) {
  // Has to come before `OnClose`, which clears both callbacks and would leave no answer to run.
  Answer(name, "Yes", yes, "No", no);
  OnClose();
}

void UIMessageBoxLogic::OnClose() {
  // Covers a close without an answer: neither callback can run afterwards.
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
  // Cancel is passed first because bit 0 of `MessageExType` stands for it; `Ok` is 2 and shows the
  // OK button alone.
  ShowAnswers(static_cast<int32_t>(messageType), m_CancleBtn.get(), m_OKBtn.get(), m_Content.get(), content);
}

void UIMessageBoxExLogic::OnClick(const std::string& name) {
  // Name and callback must be passed as matching pairs; their order does not affect which one
  // runs.
  Answer(name, "CancleBtn", cancle, "OKBtn", ok);
  OnClose();
}

void UIMessageBoxExLogic::OnClose() {
  ok = nullptr;
  cancle = nullptr;
  AfterClose();
}
