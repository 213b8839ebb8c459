/*
 * Builds the on-screen object of an island piece around its data and keeps its look and
 * availability in step with fog and purple tiles. Create assembles the object, hands it the data
 * and announces it; Init later reads the fog of the tile the piece stands on, so the land manager
 * must know the piece by then. Gray and purple are two independent locks, and the data counts as
 * available only when both are off. Lifting the purple lock broadcasts the unlock events.
 */
#include "game/islands/pieces/Piece.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/PieceData.h"
#include "game/board/UITileEffect.h"
#include "game/foundation/EventDefine.h"
#include "game/islands/land/LandManager.h"
#include "game/islands/land/TileData.h"
#include "game/panels/SpritesManager.h"

namespace {
int32_t& NextPid() {
  static int32_t next = 0;  // an id counter: process-wide on purpose
  return next;
}
constexpr engine::Color kWhite{1, 1, 1, 1};
}  // namespace

Piece* Piece::Create(engine::Transform* parent, std::unique_ptr<PieceData> data, engine::Vector3 position) {
  // Without data nothing is instantiated, so a null from NewPieceData can be passed straight in.
  if (!data) return nullptr;
  engine::GameObject* go = nullptr;
  if (auto original = engine::Resources::Load<engine::GameObjectTemplate>(kTemplate)) go = original->Instantiate(parent);
  if (!go) go = engine::GameObject::CreateWith<engine::RectTransform>("Piece", parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale({1, 1, 1});
  // The picture stands on the cell's lower corner, so a taller piece rises over the row behind it.
  engine::GameObject* picture = engine::GameObject::CreateWith<engine::RectTransform>("Image", go->transform());
  auto* rect = picture->transformAs<engine::RectTransform>();
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({kSide, kSide});
  rect->SetLocalPosition({0, 0, 0});
  auto* image = picture->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  picture->AddComponent<UITileEffect>()->SetLook(UITileEffect::kIslandLook);
  auto* piece = go->AddComponent<Piece>();
  piece->image_ = engine::Ref<engine::Image>(image);
  // The id is reset to that of the entry, so data whose obid still reads E1_A3Fake but whose entry
  // is E1_A3 gives a piece named and pictured as E1_A3.
  data->obid = data->pieceType.obid;
  piece->obid = data->obid;
  go->SetName(piece->obid);
  // Numbering starts at 0, so 0 is a real pid and cannot stand for no piece.
  piece->pid = NextPid()++;
  // The component owns the data from here on, and data is a plain pointer into it. The parameter
  // is empty after the move, so its fields must be read above this line.
  piece->ownedData = std::move(data);
  piece->data = piece->ownedData.get();
  piece->UpdateView();
  // Sent last, so that listeners find the id, the data and the picture in place.
  GameEvent::LAND_PIECE_CREATED.Broadcast(piece->pieceData());
  return piece;
}

// The downcast is unchecked: data must point to a PieceData, as Create arranges.
PieceData* Piece::pieceData() const { return static_cast<PieceData*>(data); }

TileData* Piece::AttachTileData() const {
  LandManager* lands = LandManager::Existing();
  return lands ? lands->GetTileDataByPiece(this) : nullptr;
}

void Piece::UpdateView() {
  engine::Image* image = image_.get();
  SpritesManager* sprites = SpritesManager::Existing();
  // The sprite follows the component's own obid; changing the data's id alone does not change the
  // picture.
  if (image && sprites) image->SetSprite(sprites->GetLandSpriteById(obid));
}

void Piece::Init() {
  const TileData* tile = AttachTileData();
  // Any status but open grays the piece: light and dark fog, and also the -1 of a tile that is not
  // grass. A piece without a tile is not grayed.
  SetGray(tile && tile->FogStatus() != TileData::kOpen);
}

void Piece::SetGray(bool isGray) {
  gray_ = isGray;
  // The other lock is consulted too: a piece coming out of the fog on a purple tile stays
  // unavailable.
  if (data) data->IsAvailable = !isGray && !purple_;
  if (engine::Image* image = image_.get()) {
    // The color is reset before the effect runs, because the gray look tints this same color and a
    // later reset would wipe the tint.
    image->SetColor(kWhite);
    if (auto* effect = image->gameObject()->GetComponent<UITileEffect>()) effect->SetGrayBuilding(isGray);
  }
}

// Passing false broadcasts the unlock even if the piece was not purple, so it is more than a reset
// of the look.
void Piece::SetPurple(bool isPurple) {
  purple_ = isPurple;
  if (data) data->IsAvailable = !isPurple && !gray_;
  if (engine::Image* image = image_.get())
    if (auto* effect = image->gameObject()->GetComponent<UITileEffect>()) effect->SetGray(isPurple);
  if (!isPurple) ActualUnlockPiece();
}

void Piece::FogUnLock(bool actualUnlock, bool /*isFly*/) {
  SetGray(false);
  // Without an actual unlock only the gray goes; the purple lock stays and no event is sent.
  if (!actualUnlock) return;
  SetPurple(false);
  ActualUnlockPiece();
}

void Piece::ActualUnlockPiece() {
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.Broadcast(pieceData());
  GameEvent::EVENT_LAND_ACTUAL_UNLOCK_PIECE.Broadcast(pieceData());
}

// Fog is read first, so the availability set by clearing purple already accounts for the tile's
// state.
void Piece::MergeOperation() {
  Init();
  SetPurple(false);
}

void Piece::SetSortingOrder(int32_t order) {
  // Stored even when there is no parent, since other pieces compare against it when they find
  // their own place.
  sortingOrder_ = order;
  // Later cells stand in front: the holder draws its children in sibling order.
  engine::Transform* t = transform();
  engine::Transform* parent = t->parent();
  if (!parent) return;
  int32_t index = 0;
  for (int32_t i = 0; i < parent->childCount(); ++i) {
    engine::Transform* other = parent->GetChild(i);
    if (other == t) continue;
    const auto* piece = other->gameObject()->GetComponent<Piece>();
    if (piece && piece->sortingOrder_ <= order) index = i + 1;
  }
  t->SetSiblingIndex(index);
}

// The move starts from the piece's current local position. The callbacks hold a Ref because the
// piece may be destroyed on the way; in that case done is not called, so callers must not rely on
// it for cleanup.
void Piece::JumpTo(engine::Vector3 /*from*/, engine::Vector3 to, Done done) {
  engine::Ref<Piece> self(this);
  engine::Tweens::To<engine::Vector3>([self] { return self ? self->transform()->localPosition() : engine::Vector3{}; },
                                      [self](engine::Vector3 p) {
                                        if (self) self->transform()->SetLocalPosition(p);
                                      },
                                      to, 0.4f)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, to, done] {
        if (!self) return;
        // Puts the piece exactly on the target before done can read its position.
        self->transform()->SetLocalPosition(to);
        if (done) done();
      });
}
