#include "game/pieceviews/PieceViews.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPieceFacts.h"
#include "game/board/DataMap.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/panels/PiecePool.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIChest.h"
#include "game/pieceviews/UIChestsLogic.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UICurrency.h"
#include "game/pieceviews/UIDecoration.h"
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

// The kind's view of the model, the view keeping the model.
UIPiece* MakeKindView(engine::Transform* parent, std::unique_ptr<MergeObject> data, engine::Vector3 position) {
  MergeObject* model = data.get();
  UIPiece* view = nullptr;
  switch (model->GetDataType()) {
    case Define::PieceType::DECORATION: view = UIDecoration::Create(parent, model, position); break;
    case Define::PieceType::CURRENCY: view = UICurrency::Create(parent, model, position); break;
    case Define::PieceType::CHEST: view = UIChest::Create(parent, dynamic_cast<Chest*>(model), position); break;
    default: view = UIPiece::Create(parent, model, position); break;
  }
  view->ownedData = std::move(data);
  return view;
}

// The board's request: the view on its tile, placed there or jumping in from the start tile. The board links
// it to the tile and then calls Init.
UIPiece* CreatePieceView(PieceViewRequest&& r) {
  if (!r.data) return nullptr;
  UIPiece* view = MakeKindView(r.parent, std::move(r.data), r.position);
  view->homeGrass = r.grass;
  if (r.start) {
    view->isJump = true;
    engine::Ref<UIPiece> self(view);
    view->JumpTo(r.start->transform()->position(), r.position, [self] {
      if (UIPiece* v = self.get()) {
        v->isJump = false;
        v->SetPosition(v->transform()->position());
        v->AfterWithJumpTo();
      }
    });
  } else {
    view->SetPosition(r.position);
  }
  return view;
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
  // The castle's building slots: a list of image paths, in slot order.
  piece.Field(
      "uiBuildings",
      [](UIPieceBase& base, const engine::json::Json& j, const engine::TemplateReader& r) {
        base.uiBuildings.clear();
        if (!j.is_array()) return r.Error("UIPieceBase", "field 'uiBuildings': a list of paths");
        for (const engine::json::Json& path : j) {
          engine::GameObject* g = r.FindObject(path);
          engine::Image* image = g ? g->GetComponent<engine::Image>() : nullptr;
          if (!image) r.Error("UIPieceBase", "field 'uiBuildings': no image at " + path.dump());
          base.uiBuildings.emplace_back(image);
        }
      },
      [](const UIPieceBase& base, engine::json::Json& out, const engine::TemplateWriter& w) {
        engine::json::Json list = engine::json::Json::array();
        for (const auto& b : base.uiBuildings) list.push_back(w.PathOf(b ? b->gameObject() : nullptr));
        out["uiBuildings"] = std::move(list);
      });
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
  UIModules::Register("UICollectPopupLogic", &UICollectPopupLogic::Create);
  engine::Templates::RegisterComponent<UIChestsLogic>("UIChestsLogic");
  UIModules::Register("UIChestsLogic", &UIChestsLogic::Create);
}

void Init() {
  BoardHooks& board = BoardHooks::Get();
  board.createPieceView = CreatePieceView;
  board.initPieceView = [](UIPiece* view) {
    if (view) view->Init();
  };
  board.pieceData = [](UIPiece* view) { return view ? view->data : nullptr; };
  board.releasePieceView = [](UIPiece* view) {
    if (view) PiecePool::Instance()->PushPiece(view->gameObject()->name(), view->gameObject());
  };
  board.setPiecePurple = [](UIPiece* view, bool isPurple) {
    if (view) view->SetPurple(isPurple);
  };
  // What the board's placement, queries and camera read of a view, and the reactions they trigger.
  BoardPieceFacts& facts = BoardPieceFacts::Get();
  facts.stopHintAnimation = [](UIPiece* view) {
    if (view) view->StopHintAnimation();
  };
  facts.mergeOperation = [](UIPiece* view) {
    if (view) view->MergeOperation();
  };
  facts.openLootTips = [](UIPiece* view) {
    if (view) view->OpenLootsTips();
  };
  facts.highlightPlacable = [](UIPiece* view) {
    if (!view) return;
    view->Highlight();
    view->ShowPlacable();
  };
  facts.stopHighlight = [](UIPiece* view) {
    if (view) view->StopHighlight();
  };
  facts.fogUnlock = [](UIPiece* view) {
    if (view) view->FogUnLock(false, false);
  };
  InitFog();
  auto& pool = engine::Use<PiecePoolHooks>();
  if (!pool.defaultParent)
    pool.defaultParent = []() -> engine::Transform* {
      UIGame* game = BoardScene::Get().game.get();
      return game ? game->uiPiecesParent.get() : nullptr;
    };
  pool.isPieceView = [](const engine::Component& c) {
    return dynamic_cast<const UIPiece*>(&c) != nullptr;
  };
  InitTouch();
  InitMerge();
  InitShovel();
}

}  // namespace PieceViews
