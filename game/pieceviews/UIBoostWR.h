#pragma once
// The worker booster on the main board. Levels 1 to 4 glow and merge; level 5 is the red worker, a bank of work
// seconds the player drops on a building, special, castle or mine (or picks in its start-build bubble). The
// piece it works on books the time (ProcessRedGnomesTime) between UseWorker and UpdateTime; the red worker then
// comes back beside that piece, or, with its bank empty, leaves the board and drops a level-1 booster there.
//
//   worker->UseWorker();                 // busy: its tile locked, no longer offered
//   ... the piece books min(bank, time left) and saves both models ...
//   worker->UpdateTime(targetTile);      // back (0.8 s later), or used up
#include <vector>

#include "engine/core/Object.h"
#include "game/pieceviews/UIPiece.h"

class BoostWR;
class UIMap;
class UIRedGnomesBarLogic;
class UIRedGnomesMiniBarLogic;

class UIBoostWR : public UIPiece {
 public:
  static constexpr const char* kGlowKey = "eff_Boost_WR{0}_gx";
  static constexpr const char* kFigureKey = "char_worker2";
  static constexpr const char* kUsedUpDrop = "Boost_WR1";
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kComeBackDelay = 0.8f;
  static constexpr float kTimeOutPanelDelay = 0.6f;
  static constexpr int kTimeOutPanelTimes = 3;

  engine::Ref<engine::GameObject> lightEffect;
  engine::Ref<UIRedGnomesBarLogic> uIRedGnomesBarLogic;
  engine::Ref<UIRedGnomesMiniBarLogic> uIRedGnomesMiniBarLogic;
  engine::Ref<engine::GameObject> baseWorker;
  bool useWorker = true;
  // The pieces lit for the current drag; held while the drag lasts.
  std::vector<engine::Ref<BoardPiece>> canUseRedWorkerPiece;
  bool holdsRedWorkerTip = false;

  static UIBoostWR* Create(engine::Transform* parent, BoostWR* data, engine::Vector3 position);
  // A level-5 red worker's view that is free to work; false for anything else.
  static bool IsFree(const BoardPiece* piece);
  // The first free red worker whose work left covers needTime; null when there is none.
  static BoardPiece* FindFree(UIMap& map, int needTime);
  // Sends the worker onto the target's tile, where the target takes it (`ProcessRedGnomesTime`).
  static void SendTo(UIMap& map, BoardPiece& worker, BoardPiece& target, UIGrass* tile);

  BoostWR* model() const;
  bool IsRedWorker() const;
  // Seconds of work left, the full work time from its piece row, and their share (0..1).
  int Bank() const;
  int FullTime() const;
  float BankShare() const;

  void ShowEffect();
  void HideLightEffect();
  void ShowRedBar();
  void HideRedBar();
  void ShowRedMiniBar();
  void HideRedMiniBar();
  void ShowUseRedWorkerTip() override;
  void HideUseRedWorkerTip();
  void UseWorker();
  void UpdateTime(UIGrass* targetTile);
  void UseFinishedWorker();
  bool IsUseWorker() const { return useWorker; }

  void Init() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void SetGray(bool isGray) override;
  void SetPurple(bool isPurple) override;
  void ActualUnlockPiece() override;
  void OpenUI() override;
  void EndDrag() override;
  void BeginDrag() override;
  void CloseOperation() override;
  void OnViewDisabled() override;

 private:
  bool Fogged() const;
  void RedWorkerFigure(bool flag);
  void ComeBack(engine::Ref<UIGrass> target, engine::Ref<UIGrass> own);
  void UsedUp(engine::Ref<UIGrass> target, engine::Ref<UIGrass> own);
  static void AnnounceRedWorkers();
};
