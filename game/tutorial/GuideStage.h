#pragma once
// What the tutorial's step machine and hints do to the screen and the board, as one seam: the game's own
// stage (BoardGuideStage) works on the main board, the main screen and the panel manager; the step machine's
// tests use a recording one over a board of text.
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/Define.h"
#include "game/panels/ModuleEnum.h"
#include "game/ports/Tutorial.h"

struct GuideStepObject;

class GuideStage {
 public:
  using Tile = Tutorial::Tile;
  virtual ~GuideStage() = default;

  // ---- the board, by origin cell
  virtual bool CellExists(Tile cell) = 0;
  // The object id of the piece on the cell; empty for none (or no such cell).
  virtual std::string PieceAt(Tile cell) = 0;
  // Places a new piece and plays its appearance; false when the cell is missing or taken.
  virtual bool CreatePiece(const std::string& obid, Tile cell, bool actualUnlock) = 0;
  virtual void CameraToCell(Tile cell) = 0;                    // the board's glide, ignored in the early steps
  virtual void CameraToCellLowered(Tile cell, float down) = 0;  // a glide to a point below the cell

  // ---- the step's hand, lifted pieces and lights
  virtual void CreateHand(Tile from, Tile to) = 0;  // made and playing
  virtual void ShowHand(bool show) = 0;
  virtual void DestroyHand() = 0;
  virtual bool LiftPiece(Tile cell) = 0;  // false without a piece
  virtual void DropLiftedPieces() = 0;
  virtual void AddLight(Tile cell) = 0;
  virtual void ClearLights() = 0;
  virtual void DestroyLightPool() = 0;

  // ---- popups and panels
  // A plain popup; `onNext` (may be empty) runs when its "NextBtn" is clicked.
  virtual void OpenPlainPopup(const std::string& path, std::function<void()> onNext) = 0;
  virtual void DestroyPlainPopup() = 0;
  virtual void OpenTextPanel(const GuideStepObject& row) = 0;  // module 64, or its text updated when open
  virtual void OpenGuidePanel(ModuleEnum module, Tile cell, const std::string& content, std::function<void()> cb) = 0;
  virtual void OpenPanel(ModuleEnum module) = 0;  // a panel of another feature, without arguments
  virtual void ClosePanel(ModuleEnum module) = 0;
  virtual bool IsPanelOpen(ModuleEnum module) = 0;

  // ---- the mask and the main screen
  virtual void InitMask() = 0;
  virtual void SwitchMask(int step) = 0;
  virtual void DestroyMask() = 0;
  virtual void ShowFrame(bool show) = 0;
  virtual void OpenLootsTips() = 0;
  virtual void ShowModuleGuide() = 0;

  // ---- the features a step starts
  virtual void GuideNewTask(const std::string& questId) = 0;
  virtual bool QuestIsExist(const std::string& questId) = 0;
  // The area is cleared already: a step waiting for it to be cleared would wait for ever.
  virtual bool AreaCleared(const std::string& areaId) = 0;
  virtual void CreateOrder() = 0;

  // ---- hints
  // The groups of linked equal pieces that can still merge, one list per object id (in board order of each id's
  // first piece), each id's groups in the order they were found.
  virtual std::vector<std::vector<std::vector<Tile>>> MergeGroups() = 0;
  struct ShovelCell {
    Tile cell;
    Define::PieceType kind = Define::PieceType::UNKNOW;
    int level = 0;
    bool active = false;  // a building's, castle's or mine's active flag
  };
  // Every shown, open, available cell with a piece.
  virtual std::vector<ShovelCell> ShovelCells() = 0;
  virtual void LightCells(const std::vector<Tile>& lit, const std::vector<Tile>& greyed) = 0;
  virtual void UnlightCells(const std::vector<Tile>& lit, const std::vector<Tile>& greyed) = 0;
  // An idle hint may show: on the main island, no guide arrow, nothing open but the main screen.
  virtual bool OnMainIsland() = 0;
  virtual bool HintMayShow() = 0;
};
