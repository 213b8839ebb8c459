/*
 * Turns the board's merge objects into views and teaches the template loader the components those
 * views are built from. A request enters through the port that InstallPorts sets up, goes to
 * CreatePieceView, and gets its class from a switch on the model's data type. The view then owns
 * the model, and the board gets the view back in the request. Views are built from cloned
 * templates, so RegisterTemplateTypes must have run before a template naming these components is
 * read.
 */
#include "game/pieceviews/PieceViews.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/panels/PiecePool.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIBoostCR.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuilding.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/UICastle.h"
#include "game/pieceviews/UICastleLevelLogic.h"
#include "game/pieceviews/UIRedGnomesBar.h"
#include "game/pieceviews/UISeasonPiece.h"
#include "game/pieceviews/UICharacter.h"
#include "game/pieceviews/UIChest.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UICurrency.h"
#include "game/pieceviews/UIDecoration.h"
#include "game/pieceviews/UIFood.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIMine.h"
#include "game/pieceviews/UIMineBubbles.h"
#include "game/pieceviews/UIObstacle.h"
#include "game/pieceviews/UIRemoveObstacleLogic.h"
#include "game/pieceviews/UIRemoveObstacleTimeLogic.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/UICollectTipsLogic.h"
#include "game/pieceviews/UIPlant.h"
#include "game/pieceviews/UIRemoveTipsLogic.h"
#include "game/pieceviews/UISKPack.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/pieceviews/UITouchLongPanelLogic.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"

using engine::templates::FieldTable;

// A fresh copy's references still name objects in the template it was copied from; each is
// redirected here to its counterpart in the copy. Left out, a field would make a view change the
// template's image rather than its own. A new reference field therefore needs a line here as well
// as one in RegisterTemplateTypes.
void UIPieceBase::OnCloned(const engine::CloneMap& map) {
  map.Remap(uiImageParent);
  map.Remap(uiImage);
  map.Remap(uiHint);
  map.Remap(uiHighlight);
  map.Remap(uiDragableBase);
  map.Remap(uiNotDragableBase);
  map.Remap(uiMoveableBase);
  map.Remap(uiBase);
  // Taken by reference so that the list's own entries are redirected, not temporary copies of
  // them.
  for (auto& b : uiBuildings) map.Remap(b);
  map.Remap(uiCloud);
  map.Remap(uiFence);
  map.Remap(uiRuineFence);
  map.Remap(animate);
}

// Replaces the whole path, so a mover can be used again for another flight. The points are in
// whatever space the three arguments share; for the flight home that is the parent's local space.
void BMove::Init(engine::Vector3 start, engine::Vector3 anchor, engine::Vector3 end, int count) {
  points_ = pieceviews::GetBeizerList(start, anchor, end, count);
}

namespace {

// A reference field over a Ref member, by path in the same template.
template <class T, class C>
void RefField(FieldTable<T>& table, const char* name, engine::Ref<C> T::*member) {
  // The lambdas capture only the member pointer, by value, so they stay valid after this call and
  // work on whichever object they are handed. The C type is deduced from the member, which ties
  // the reference's type to the field's declaration.
  table.Ref(name, [member](const T& t) { return (t.*member).get(); }, [member](T& t, C* c) { t.*member = c; });
}

// The kind's view of the model.
UIPiece* MakeKindView(engine::Transform* parent, MergeObject* model, engine::Vector3 position) {
  // The model must not be null; CreatePieceView checks that first. Chest, BOOST_WR and CASTLE
  // views take their concrete model class, so those are cast, and the cast yields null if the
  // object's class does not match its data type. A kind without a case gets the plain UIPiece.
  switch (model->GetDataType()) {
    case Define::PieceType::DECORATION: return UIDecoration::Create(parent, model, position);
    case Define::PieceType::CURRENCY: return UICurrency::Create(parent, model, position);
    case Define::PieceType::CHEST: return UIChest::Create(parent, dynamic_cast<Chest*>(model), position);
    case Define::PieceType::BUILDING: return UIBuilding::Create(parent, model, position);
    case Define::PieceType::SN: return UISpecial::Create(parent, model, position);
    case Define::PieceType::BOOST_WR: return UIBoostWR::Create(parent, dynamic_cast<BoostWR*>(model), position);
    case Define::PieceType::BOOST_CR: return UIBoostCR::Create(parent, model, position);
    case Define::PieceType::CASTLE: return UICastle::Create(parent, dynamic_cast<Castle*>(model), position);
    case Define::PieceType::OBSTACLE: return UIObstacle::Create(parent, model, position);
    case Define::PieceType::RESOURCE: return UIRes::Create(parent, model, position);
    case Define::PieceType::MINE: return UIMine::Create(parent, model, position);
    case Define::PieceType::CHARACTER: return UICharacter::Create(parent, model, position);
    case Define::PieceType::FOOD: return UIFood::Create(parent, model, position);
    case Define::PieceType::PLANT: return UIPlant::Create(parent, model, position);
    case Define::PieceType::SK: return UISKPack::Create(parent, model, position);
    default: return UIPiece::Create(parent, model, position);
  }
}


// What the board and the pool ask of the piece views.
class BoardPieceViews final : public PieceViews {
 public:
  // The result goes back through the request, and is null when the request carried no model. No
  // maker is passed, so the kind decides the class.
  void CreateView(PieceViewRequest& request) override { request.view = ::pieceviews::CreatePieceView(request); }
  // The object's own name is the key it is pushed under, so renaming a pooled view would file it
  // elsewhere.
  void ReleaseView(engine::GameObject& view) override { PiecePool::Instance()->PushPiece(view.name(), &view); }
  void PreloadCharacterPieces() override { engine::Use<CharacterFigures>().Preload(); }
  void CreateShip(int32_t shipIndex) override { UIShipLogic::Create(shipIndex); }
  // The cast also succeeds for every class derived from UIPiece, so new kinds need no entry here.
  bool IsPieceView(const engine::Component& c) override { return dynamic_cast<const UIPiece*>(&c) != nullptr; }
};

}  // namespace

namespace pieceviews {

// The board's request: the view on its tile, placed there or jumping in from the start tile. The board links
// it to the tile and then calls Init.
UIPiece* CreatePieceView(PieceViewRequest& r, const MakeView& make) {
  // Returns before anything is built or moved, so a request without a model is left as it was.
  if (!r.data) return nullptr;
  // The maker gets a plain pointer while the request still owns the model. The move below hands
  // over ownership without moving the object, so a pointer the view kept from here remains valid.
  UIPiece* view = make ? make(r.parent, r.data.get(), r.position) : MakeKindView(r.parent, r.data.get(), r.position);
  view->ownedData = std::move(r.data);
  // Read from ownedData, because r.data has just been emptied by the move.
  view->data = view->ownedData.get();
  view->homeGrass = r.grass;
  if (r.start) {
    // Raised before the jump starts and lowered in the landing callback, so it covers the whole
    // time in the air.
    view->isJump = true;
    // The callback may run after the view is gone. It holds a Ref and asks it on landing, where a
    // plain pointer would dangle.
    engine::Ref<UIPiece> self(view);
    // The jump takes tile positions and lifts both ends itself: the request's position is lifted already.
    const engine::Vector3 end = r.grass ? r.grass->transform()->position() : r.position;
    view->JumpTo(r.start->transform()->position(), end, [self] {
      if (UIPiece* v = self.get()) {
        v->isJump = false;
        // The landing point goes through SetPosition just as for a view placed directly, and this
        // happens before AfterWithJumpTo so that step sees a settled view.
        v->SetPosition(v->transform()->position());
        v->AfterWithJumpTo();
      }
    });
  } else {
    view->SetPosition(r.position);
  }
  return view;
}

// The engine's own types go first, then these. The strings are the names templates use, so
// changing one breaks the data that mentions it. Types with references to fill get a FieldTable;
// the others are registered by class alone.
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
        // Reading replaces the list. Without this, entries already in the component would stay in
        // front and shift the slot numbers.
        base.uiBuildings.clear();
        // Anything but a list is reported and leaves the slots empty.
        if (!j.is_array()) return r.Error("UIPieceBase", "field 'uiBuildings': a list of paths");
        for (const engine::json::Json& path : j) {
          engine::GameObject* g = r.FindObject(path);
          engine::Image* image = g ? g->GetComponent<engine::Image>() : nullptr;
          // A bad path is reported but still adds a null entry, so later slots keep their numbers:
          // three paths with the second one wrong give image, null, image. Users of the list must
          // allow for null.
          if (!image) r.Error("UIPieceBase", "field 'uiBuildings': no image at " + path.dump());
          base.uiBuildings.emplace_back(image);
        }
      },
      [](const UIPieceBase& base, engine::json::Json& out, const engine::TemplateWriter& w) {
        engine::json::Json list = engine::json::Json::array();
        // Empty slots are written too, so the list keeps its length and order when it is read
        // back.
        for (const auto& b : base.uiBuildings) list.push_back(w.PathOf(b ? b->gameObject() : nullptr));
        out["uiBuildings"] = std::move(list);
      });
  piece.Register("UIPieceBase");
  // No fields are read from the template for it here; its points come from BMove::Init at the time
  // of a flight.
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
  // The same name is registered twice for different uses: above as a component found in a
  // template, here as a module whose panel is made by Create. Panels missing the second step
  // cannot be opened by module name through this table.
  UIModules::Register("UICollectPopupLogic", &UICollectPopupLogic::Create);
  engine::Templates::RegisterComponent<UIBuildingTimeLogic>("UIBuildingTimeLogic");
  engine::Templates::RegisterComponent<UIBuildingTipsLogic>("UIBuildingTipsLogic");
  engine::Templates::RegisterComponent<UICastleLevelLogic>("UICastleLevelLogic");
  engine::Templates::RegisterComponent<UIRedGnomesBarLogic>("UIRedGnomesBarLogic");
  engine::Templates::RegisterComponent<UIRedGnomesMiniBarLogic>("UIRedGnomesMiniBarLogic");
  engine::Templates::RegisterComponent<UITimeOutPopUpLogic>("UITimeOutPopUpLogic");
  engine::Templates::RegisterComponent<UIRemoveObstacleLogic>("UIRemoveObstacleLogic");
  engine::Templates::RegisterComponent<UIRemoveObstacleTimeLogic>("UIRemoveObstacleTimeLogic");
  engine::Templates::RegisterComponent<UIMineLevelLogic>("UIMineLevelLogic");
  engine::Templates::RegisterComponent<UIMineUnearthLogic>("UIMineUnearthLogic");
  UIModules::Register("UITimeOutPopUpLogic", &UITimeOutPopUpLogic::Create);
  engine::Templates::RegisterComponent<UICollectTipsLogic>("UICollectTipsLogic");
  engine::Templates::RegisterComponent<UIRemoveTipsLogic>("UIRemoveTipsLogic");
  engine::Templates::RegisterComponent<UIRemoveTileLogic>("UIRemoveTileLogic");
  UIModules::Register("UIRemoveTileLogic", &UIRemoveTileLogic::Create);
  engine::Templates::RegisterComponent<UIShipLogic>("UIShipLogic");
  engine::Templates::RegisterComponent<UITouchLongPanelLogic>("UITouchLongPanelLogic");
  engine::Templates::RegisterComponent<UIMagicUseTipsLogic>("UIMagicUseTipsLogic");
  engine::Templates::RegisterComponent<UIMagicBallPopUpLogic>("UIMagicBallPopUpLogic");
  UIModules::Register("UIMagicBallPopUpLogic", &UIMagicBallPopUpLogic::Create);
  engine::Templates::RegisterComponent<UIConfirmPopupLogic>("UIConfirmPopupLogic");
  UIModules::Register("UIConfirmPopupLogic", &UIConfirmPopupLogic::Create);
}

void InstallPorts() {
  // The adapter has no fields of its own, so installing a new one for each run loses nothing.
  ports::Install<PieceViews>(std::make_unique<BoardPieceViews>());
}

}  // namespace pieceviews
