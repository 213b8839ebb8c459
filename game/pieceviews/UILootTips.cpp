/*
 * Builds a loot bubble from its template, dresses it for one piece and forwards taps to that
 * piece's OpenUI. Create attaches UILootTips, links the UILootTipsBase that holds the child parts,
 * and then calls Show. Show picks the icon, and the red or normal look from how full the board is
 * at that moment. Hide ends in destroying the object, so a closed bubble is replaced by a new one,
 * not reopened.
 */
#include "game/pieceviews/UILootTips.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/board/MergeObject.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/IconsManager.h"
#include "game/panels/SpritesManager.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIPiece.h"

// Points the copied references at the clone's own children; a part left out would still refer to
// the template's.
void UILootTipsBase::OnCloned(const engine::CloneMap& map) {
  map.Remap(uiIcon);
  map.Remap(uiRedIcon);
  map.Remap(uiRed);
  map.Remap(uiNormal);
  map.Remap(uiWait);
  map.Remap(uiRedPoint);
  map.Remap(uiGreenPoint);
}

UILootTips* UILootTips::Create(UIPiece* piece) {
  auto templ = engine::Resources::Load<engine::GameObjectTemplate>(kTemplate);
  if (!templ) {
    engine::Log::Error(std::string("UILootTips: no template ") + kTemplate);
    return nullptr;
  }
  engine::Transform* canvas = pieceviews::GameCanvas();
  engine::GameObject* go = templ->Instantiate(canvas);
  go->transform()->SetParent(canvas, false);
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalScale({1, 1, 1});
  UILootTips* tips = go->GetOrAddComponent<UILootTips>();
  // Has to be set before Show, which skips the icons and the switch between red and normal when
  // the parts are null.
  tips->uILootTipsBase = go->GetComponent<UILootTipsBase>();
  if (piece) tips->Show(piece);
  return tips;
}

void UILootTips::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    // Drops listeners already on the button, so that one tap runs OnTap once.
    button->onClick().RemoveAllListeners();
    engine::Ref<UILootTips> self(this);
    button->onClick().AddListener([self] {
      if (UILootTips* t = self.get()) t->OnTap();
    });
  }
  animator = gameObject()->GetComponent<engine::Animator>();
}

void UILootTips::OnTap() {
  if (UIPiece* piece = uIpiece.get()) piece->OpenUI();
}

void UILootTips::Show(UIPiece* piece) {
  uIpiece = piece;
  UILootTipsBase* parts = uILootTipsBase.get();
  if (parts) {
    if (auto* wait = parts->uiWait.get()) wait->SetActive(false);
    if (auto* dot = parts->uiRedPoint.get()) dot->SetActive(false);
    if (auto* icon = parts->uiIcon.get()) icon->gameObject()->SetActive(true);
  }
  // Without a piece or its data there is nothing to show, so even a freshly made bubble takes the
  // closing path and is destroyed.
  if (!piece || !piece->data) {
    Hide();
    return;
  }
  const auto& loots = piece->data->loots;
  const std::string name = loots.empty() ? std::string() : std::string(loots.begin()->first);
  if (parts) {
    if (auto* icon = parts->uiIcon.get()) {
      SetImageIcon(icon, name);
      // Replaces the offset SetImageIcon took from the icon row, while the row's scale stays. The
      // red icon below keeps the row's offset.
      icon->transform()->SetLocalPosition({0, 16, 0});
    }
    if (auto* red = parts->uiRedIcon.get()) SetImageIcon(red, name);
  }
  gameObject()->SetActive(true);
  if (pieceviews::GrassIsFull()) {
    ShowFull();
  } else if (parts) {
    if (auto* red = parts->uiRed.get()) red->SetActive(false);
    if (auto* normal = parts->uiNormal.get()) normal->SetActive(true);
  }
  SetPosition(piece);
}

void UILootTips::SetPosition(UIPiece* piece) {
  engine::Vector3 p = piece->transform()->localPosition();
  p.y += pieceviews::LootTipsHeight(piece->dataType);
  transform()->SetPosition(p);
}

void UILootTips::ShowFull() {
  UILootTipsBase* parts = uILootTipsBase.get();
  if (!parts) return;
  if (auto* red = parts->uiRed.get()) red->SetActive(true);
  if (auto* normal = parts->uiNormal.get()) normal->SetActive(false);
}

void UILootTips::SetImageIcon(engine::Image* image, std::string_view spriteName) {
  image->SetSprite(SpritesManager::Instance()->GetSpriteById(spriteName));
  const IconObject* row = IconsManager::Instance()->GetIconObject(spriteName);
  if (!row) {
    engine::Log::Error("UILootTips " + std::string(spriteName) + " not cfg ");
    return;
  }
  image->SetNativeSize();
  auto* parent = image->transform()->parent();
  auto* rect = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
  const float w = rect ? rect->rect().width : 280;
  // At a parent width of 280 the row's Scale applies unchanged. A parent 140 wide gives f = 0.5,
  // and with Scale 0.8 the icon ends at s = 0.4; without a RectTransform parent f is 1.
  const float f = w / 280, s = f * row->Scale;
  image->transform()->SetLocalPosition({s * row->X, f * row->Y, 0});
  image->transform()->SetLocalScale({s, s, s});
}

void UILootTips::Hide() {
  // The closure holds the GameObject by Ref because it may run after the clip, when the object can
  // already be gone. The check for the destroy mark keeps a second Hide from destroying it twice.
  engine::Ref<engine::GameObject> self(gameObject());
  auto destroy = [self] {
    if (engine::GameObject* go = self.get(); go && !go->IsMarkedForDestroy()) engine::Object::Destroy(go);
  };
  if (engine::Animator* a = animator.get()) Extension::Play(a, "out", destroy);
  else destroy();
}
