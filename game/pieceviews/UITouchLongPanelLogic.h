#pragma once
// The bubble a long press opens over a board piece (on the Normal layer, outside the panel manager): the piece's
// whole merge chain as the codex records it, one cell per level with arrows between, the pressed piece and the
// top level marked, undiscovered levels greyed and marked, and for currency piles the amount each level yields.
// It grows out of the piece in 0.3 s and shrinks back into it when the board closes it (DoClose).
//
//   engine::GameObject* bubble = UITouchLongPanelLogic::Create(view)->gameObject();   // UIPiece's long press
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPiece.h"
#include "game/foundation/Define.h"
#include "game/panels/UIViewBase.h"

namespace engine {
class CanvasGroup;
}
class UIPiece;

class UITouchLongPanel : public UIViewBase {
 public:
  engine::Ref<engine::RectTransform> m_Content;  // the grid of cells; holds the hidden cell "Item"
  engine::Ref<engine::Image> m_ListItem;         // the bubble's frame

 protected:
  void BindUI() override {
    Bind(m_Content, 0);
    Bind(m_ListItem, 1);
  }
};

class UITouchLongPanelLogic : public UITouchLongPanel, public LongTouchPanel {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITouchLongPanel";
  static constexpr const char* kCell = "Item";
  static constexpr float kMotionSeconds = 0.3f;
  static constexpr float kShownScale = 0.7f;
  // A chain of at most five cells sizes the frame to them and sits closer to the piece.
  static constexpr int kShortChain = 5;
  static constexpr float kFrameMargin = 45.475708f, kCellWidth = 217.1867f, kFrameHeight = 275;
  static constexpr int kShortOffset = 180, kLongOffset = 240;

  std::string obid;
  engine::Ref<UIPiece> piece;
  Define::PieceType dataType = Define::PieceType::UNKNOW;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Vector3 startPos;
  int offset = kLongOffset;
  // The cells made, in chain order, each named after its object id.
  std::vector<engine::Ref<engine::GameObject>> cells;

  static UITouchLongPanelLogic* Create(UIPiece* piece);
  // The piece's chain: the codex family, or while there is no codex the catalogue's line of the piece, lowest
  // level first; empty when there is none.
  static std::vector<std::string> ChainOf(const std::string& obid);
  // Where the bubble goes for a piece at `start` (interface point): beside the screen's sides it is pulled in,
  // and near the top it goes below the piece.
  static engine::Vector3 TargetOf(engine::Vector3 start, int offset);

  void OnCreate() override;
  void ItemProcess(const std::vector<std::string>& obids, Define::PieceType type);
  void SetPosition();
  void DoClose() override;
};
