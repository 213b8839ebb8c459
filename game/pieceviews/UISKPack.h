#pragma once
// A starter pack on the main board. Like a chest it holds rolled contents in its model's loot, rolled when a
// view is made for a pack that holds none; a tap opens the preview panel (module 31), whose open button drops
// the contents on the free tiles around the pack, and the pack goes 0.4 s after everything has fitted. What did
// not fit stays inside, saved, for the next opening. The tutorial's "skpack_show_arrow" points at a pack on open
// land in "Fog 5_1".
#include "game/board/PieceConfigs.h"
#include "game/pieceviews/UIPiece.h"

class SKPack;

class UISKPack : public UIPiece {
 public:
  static constexpr const char* kArrowArea = "Fog 5_1";
  static constexpr float kRemoveDelay = 0.4f;

  static UISKPack* Create(engine::Transform* parent, MergeObject* pack, engine::Vector3 position);

  SKPack* pack() const;
  // Drops the contents; the panel's open action.
  void OpenSK();
  void ShowArrow();

  void Init() override;
  void SetGray(bool isGray) override;
  void ActualUnlockPiece() override;
  void OpenUI() override;
  void BeginDrag() override;
  void OnViewDisabled() override;

 protected:
  void Start() override;

 private:
  bool listening_ = false;
};
