/*
 * Keeps a pack's rolled contents in its model and empties them onto the board. Create fills an
 * empty loot table before it announces the piece; a tap goes through OpenUI to the preview panel,
 * whose callback leads to OpenSK. There the leftovers are either saved for another opening or,
 * when none remain, the tile is locked and the pack is removed after a short delay. Start and
 * OnViewDisabled pair the arrow listener through listening_.
 */
#include "game/pieceviews/UISKPack.h"

#include <any>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIChest.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/startup/TimerManager.h"

UISKPack* UISKPack::Create(engine::Transform* parent, MergeObject* model, engine::Vector3 position) {
  UISKPack* view = CreateKind<UISKPack>(parent, model, position, kTemplateKey, true, false);
  // Contents already present are kept, so making the view again does not roll anew. A roll that
  // gives nothing leaves the table empty, and such a pack simply goes when opened.
  if (auto* p = dynamic_cast<SKPack*>(model); p && p->loots.empty()) {
    p->loots = UIChest::CountLoot(ports::Use<Rewards>().CalSKPackObjects(*p));
    // A restored pack is saved at once; a new one is saved by the board once it stands on its tile.
    if (PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(p->objectIndex))
      DataMap::Instance()->UpdatePieces(p->objectIndex, *p, saved->grassIndex);
  }
  GameEvent::PIECE_CREATED.Broadcast(model);
  return view;
}

SKPack* UISKPack::pack() const { return dynamic_cast<SKPack*>(data); }

void UISKPack::Start() {
  UIPiece::Start();
  GameEvent::SKPACK_SHOW_ARROW.AddListener(this, &UISKPack::ShowArrow);
  listening_ = true;
}

void UISKPack::Init() {
  UIPiece::Init();
  UpdateView();
}

void UISKPack::SetGray(bool isGray) {
  // Not the base: the pack keeps its availability, as a chest does.
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr) {
    image->SetColor(isGray ? GRAY_COLOR : WHITE_COLOR);
    image->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetGray(isGray);
  }
  if (isGray) {
    EmptyAnimate();
    return;
  }
  // The animation plays on the first change out of gray; after that the flag keeps it from
  // repeating.
  if (!isActualUnlockPiece) NewAnimate(false, nullptr);
  isActualUnlockPiece = true;
}

void UISKPack::ActualUnlockPiece() {
  isActualUnlockPiece = true;
  UIPiece::ActualUnlockPiece();
}

void UISKPack::ShowArrow() {
  const std::optional<PieceCell> cell = AttachGrass();
  UIGrass* grass = Tile();
  // The arrow needs a tile clear of fog, available and in kArrowArea; a pack failing one of these
  // ignores the event.
  if (!cell || cell->fogStatus != 0 || !cell->isAvailable) return;
  if (!grass || !grass->data || grass->data->areaId != kArrowArea) return;
  UIPiece::ShowArrowDelay(-1);
}

void UISKPack::OpenUI() {
  HideArrowDelay();
  UIPiece::OpenUI();
  const SKPack* p = pack();
  if (!p) return;
  engine::Ref<UISKPack> self(this);
  std::function<void()> open = [self] {
    if (UISKPack* view = self.get()) view->OpenSK();
  };
  // The panel gets its own copy of the pack, while the open action goes back to the live view and
  // does nothing if that view has gone meanwhile.
  UIManager::Instance()->OpenUI(ModuleEnum::UISKPacksLogic, {std::any(SKPack(*p)), std::any(std::move(open))});
}

void UISKPack::BeginDrag() {
  UIPiece::BeginDrag();
  HideArrowDelay();
}

void UISKPack::OpenSK() {
  SKPack* p = pack();
  if (!p) return;
  UIGrass* grass = Tile();
  // LooksDrop returns what found no place. With A1 x3 and B1 x2 and two free tiles, two A1 land
  // and A1 x1, B1 x2 stay in the pack.
  p->loots = LootDrop::LooksDrop(grass, p->loots, CreatePieceSource::Normal);
  if (!p->loots.empty()) {
    Save();
    return;
  }
  // Locked until the timer fires, as the empty pack still stands there. The timer looks the tile
  // up again through the Ref, so a view or tile lost by then is skipped.
  if (grass) grass->SetLocked(true);
  RemoveClickAnimate();
  engine::Ref<UISKPack> self(this);
  TimerManager::Add(kRemoveDelay, [self](int) {
    UISKPack* v = self.get();
    if (UIGrass* g = v ? v->Tile() : nullptr) g->RemovePiece(true);
  });
}

void UISKPack::OnViewDisabled() {
  UIPiece::OnViewDisabled();
  // The view can be disabled before Start has run, so the listener is removed only if it was
  // added.
  if (listening_) GameEvent::SKPACK_SHOW_ARROW.RemoveListener(this, &UISKPack::ShowArrow);
  listening_ = false;
}
