/*
 * Builds the shop's three spend boxes and carries an opener's callback from Create to the
 * confirming tap. Create stores the callback and the figures on the new box, OnCreate turns the
 * figures into texts, and OnClick hands a yes to spend_box::Confirm, which empties the callback,
 * runs it and then closes the box. OnClose drops a callback nobody confirmed, so a box on its way
 * out has nothing left to run. RegisterSpendBoxes makes the three known to the template and module
 * registries.
 */
#include "game/shop/panels/UISpendBoxes.h"

#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIModules.h"
#include "game/startup/GameManager.h"

namespace {

constexpr int kBoxLayer = static_cast<int>(CoreUILayer::Guide);

// A caption of the template in the player's language.
void TranslateBox(engine::Component* root, const char* path, const char* key) {
  // A missing root, path or Text component skips the caption, so the template's own text stays.
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  if (engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr)
    text->SetText(GameManager::GetTranslation(key));
}

void TranslateBoxButtons(engine::Component* root) {
  TranslateBox(root, "Panel/Title/Text", "window.spend.title");
  TranslateBox(root, "Panel/Cancel/Text", "window.spend.cancel");
  TranslateBox(root, "Panel/Ok/Text", "window.spend.ok");
}

}  // namespace

// The callback sits in a local while it runs. If it closes the box itself, OnClose clears only the
// member, and the function being executed stays alive.
void spend_box::Confirm(std::function<void()>& callback, UIViewBase& box) {
  // Taken before it runs: whatever the callback does to the box, it never runs twice.
  if (std::function<void()> run = std::exchange(callback, nullptr)) run();
  // The callback may have closed the box already; then there is nothing left to close.
  if (!box.UIIsClose()) box.OnClose();
}

// ---- Module 21 -------------------------------------------------------------------------------------------------

UISpendNotDiamondBoxLogic* UISpendNotDiamondBoxLogic::Create(std::function<void()> callback) {
  auto* ui = CreateUI<UISpendNotDiamondBoxLogic>(kTemplate, kBoxLayer);
  if (ui) ui->callback = std::move(callback);
  return ui;
}

void UISpendNotDiamondBoxLogic::OnCreate() {
  // The shared captions go in first, then the title and Ok are overwritten with the shortage
  // texts; Cancel keeps the shared one. Swapping the order would bring the general title and Ok
  // back.
  TranslateBoxButtons(this);
  TranslateBox(this, "Panel/Title/Text", "window.spend.short.title");
  if (m_Content) m_Content->SetText(GameManager::GetTranslation("window.spend.short.content"));
  TranslateBox(this, "Panel/Ok/Text", "window.spend.short.ok");
}

void UISpendNotDiamondBoxLogic::OnClick(const std::string& name) {
  if (name == "Ok") spend_box::Confirm(callback, *this);
  else if (name == "Cancel") OnClose();
}

void UISpendNotDiamondBoxLogic::OnClose() {
  // A box that already counts as closed stops here, so the base OnClose is not run again.
  if (UIIsClose()) return;
  callback = nullptr;
  UISpendNotDiamondBox::OnClose();
}

// ---- Module 22 -------------------------------------------------------------------------------------------------

UISpendDiamondBoxLogic* UISpendDiamondBoxLogic::Create(std::function<void()> callback, int diamond) {
  auto* ui = CreateUI<UISpendDiamondBoxLogic>(kTemplate, kBoxLayer);
  if (ui) {
    ui->callback = std::move(callback);
    // OnCreate prints this price, so it has to be set before OnCreate runs.
    ui->diamond = diamond;
  }
  return ui;
}

void UISpendDiamondBoxLogic::OnCreate() {
  TranslateBoxButtons(this);
  if (m_Content) m_Content->SetText(GameManager::GetTranslation("window.spend.refresh.content"));
  if (m_Amount) m_Amount->SetText(std::to_string(diamond));
  // Comes after the texts are set, because the fitted size depends on them.
  if (m_go) ForceRefreshContentSizeFitter(m_go->transform());
}

void UISpendDiamondBoxLogic::OnClick(const std::string& name) {
  if (name == "Ok") spend_box::Confirm(callback, *this);
  else if (name == "Cancel") OnClose();
}

void UISpendDiamondBoxLogic::OnClose() {
  if (UIIsClose()) return;
  callback = nullptr;
  UISpendDiamondBox::OnClose();
}

// ---- Module 78 -------------------------------------------------------------------------------------------------

UISpendDiamondBox2Logic* UISpendDiamondBox2Logic::Create(std::function<void()> callback, int diamond, int count,
                                                         std::string icon) {
  auto* ui = CreateUI<UISpendDiamondBox2Logic>(kTemplate, kBoxLayer);
  if (ui) {
    ui->callback = std::move(callback);
    ui->diamond = diamond;
    ui->count = count;
    ui->icon = std::move(icon);
  }
  return ui;
}

void UISpendDiamondBox2Logic::OnCreate() {
  Utils::DebugLog("UISpendDiamondBox2: " + icon);
  TranslateBox(this, "Panel/Title/Text", "window.spend.title");
  TranslateBox(this, "Panel/Question", "window.spend.buy.content");
  if (m_PriceText) m_PriceText->SetText(std::to_string(diamond));
  if (m_Text_02) m_Text_02->SetText("x" + std::to_string(count));
  // An empty icon name leaves the template's picture in place.
  if (m_Icon && !icon.empty()) SetImageIcon(m_Icon.get(), icon);
}

void UISpendDiamondBox2Logic::OnClick(const std::string& name) {
  if (name == "ConfirmBtn") spend_box::Confirm(callback, *this);
}

void UISpendDiamondBox2Logic::OnClose() {
  if (UIIsClose()) return;
  callback = nullptr;
  UISpendDiamondBox2::OnClose();
}

namespace shop_panels {

void RegisterSpendBoxes() {
  engine::Templates::RegisterComponent<UISpendNotDiamondBoxLogic>("UISpendNotDiamondBoxLogic");
  engine::Templates::RegisterComponent<UISpendDiamondBoxLogic>("UISpendDiamondBoxLogic");
  engine::Templates::RegisterComponent<UISpendDiamondBox2Logic>("UISpendDiamondBox2Logic");
  // The trailing values match Create's parameters in order and type. A box opened with no callback
  // holds an empty function, which Confirm skips before closing.
  UIModules::Register("UISpendNotDiamondBoxLogic", &UISpendNotDiamondBoxLogic::Create, std::function<void()>{});
  UIModules::Register("UISpendDiamondBoxLogic", &UISpendDiamondBoxLogic::Create, std::function<void()>{}, 0);
  UIModules::Register("UISpendDiamondBox2Logic", &UISpendDiamondBox2Logic::Create, std::function<void()>{}, 0, 0,
                      std::string());
}

}  // namespace shop_panels
