#include "game/pieceviews/PieceViews.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "game/panels/PiecePool.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/UIPieceBase.h"

using engine::templates::FieldTable;

void UIPieceBase::OnCloned(const engine::CloneMap& map) {
  map.Remap(uiImageParent);
  map.Remap(uiImage);
  map.Remap(uiHint);
  map.Remap(uiHighlight);
  map.Remap(uiDragableBase);
  map.Remap(uiNotDragableBase);
  map.Remap(uiMoveableBase);
  map.Remap(uiBase);
  for (auto& b : uiBuildings) map.Remap(b);
  map.Remap(uiCloud);
  map.Remap(uiFence);
  map.Remap(uiRuineFence);
  map.Remap(animate);
}

void BMove::Init(engine::Vector3 start, engine::Vector3 anchor, engine::Vector3 end, int count) {
  points_ = pieceviews::GetBeizerList(start, anchor, end, count);
}

namespace {

// A reference field over a Ref member, by path in the same template.
template <class T, class C>
void RefField(FieldTable<T>& table, const char* name, engine::Ref<C> T::*member) {
  table.Ref(name, [member](const T& t) { return (t.*member).get(); }, [member](T& t, C* c) { t.*member = c; });
}

}  // namespace

namespace PieceViews {

void RegisterTemplateTypes() {
  engine::RegisterEngineTemplates();
  FieldTable<UIPieceBase> piece;
  RefField(piece, "uiImageParent", &UIPieceBase::uiImageParent);
  RefField(piece, "uiImage", &UIPieceBase::uiImage);
  RefField(piece, "uiHint", &UIPieceBase::uiHint);
  RefField(piece, "uiHighlight", &UIPieceBase::uiHighlight);
  RefField(piece, "uiDragableBase", &UIPieceBase::uiDragableBase);
  RefField(piece, "uiNotDragableBase", &UIPieceBase::uiNotDragableBase);
  RefField(piece, "uiMoveableBase", &UIPieceBase::uiMoveableBase);
  RefField(piece, "uiBase", &UIPieceBase::uiBase);
  RefField(piece, "uiCloud", &UIPieceBase::uiCloud);
  RefField(piece, "uiFence", &UIPieceBase::uiFence);
  RefField(piece, "uiRuineFence", &UIPieceBase::uiRuineFence);
  RefField(piece, "animate", &UIPieceBase::animate);
  piece.Register("UIPieceBase");
  engine::Templates::RegisterComponent<BMove>("BMove");

  FieldTable<UILootTipsBase> tips;
  RefField(tips, "uiIcon", &UILootTipsBase::uiIcon);
  RefField(tips, "uiRedIcon", &UILootTipsBase::uiRedIcon);
  RefField(tips, "uiRed", &UILootTipsBase::uiRed);
  RefField(tips, "uiNormal", &UILootTipsBase::uiNormal);
  RefField(tips, "uiWait", &UILootTipsBase::uiWait);
  RefField(tips, "uiRedPoint", &UILootTipsBase::uiRedPoint);
  RefField(tips, "uiGreenPoint", &UILootTipsBase::uiGreenPoint);
  tips.Register("UILootTipsBase");
  engine::Templates::RegisterComponent<UICollectPopupLogic>("UICollectPopupLogic");
}

void Init() {
  engine::Use<PiecePoolHooks>().isPieceView = [](const engine::Component& c) {
    return dynamic_cast<const UIPiece*>(&c) != nullptr;
  };
}

}  // namespace PieceViews
