/*
 * Stands in for the board by answering the step machine from plain data and writing what it was
 * asked as lines of text. All state lives in the `Shared` struct, which the stage holds by
 * reference: the test can read and change it after handing the stage over, and it must outlive the
 * stage. Questions such as PieceAt leave no line, nor do some clean-up calls, whose effect shows
 * in the counters and flags instead.
 */
#pragma once
// Tests: a stage for the step machine without a board or a screen. Cells 1..40 x 1..20 exist; `pieces` holds
// what stands where; every call is recorded by name ("CreatePiece PR_A1 3,4", "Hand 3,4>5,4", "Light 3,4",
// "Panel UIGuide6Logic", "Close UIGuide4Logic", "Mask 3", ...) and the callbacks the panels were given are kept,
// so a test can answer them as the player would.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/panels/ModuleEnum.h"
#include "game/tutorial/GuideStage.h"
#include "game/tutorial/GuideStepObject.h"

namespace tutorial_testing {

inline std::string CellText(Tutorial::Tile t) { return std::to_string(t.x) + "," + std::to_string(t.y); }

class RecordingStage final : public GuideStage {
 public:
  struct Shared {
    std::map<std::pair<int, int>, std::string> pieces;
    std::vector<std::string> calls;
    std::map<ModuleEnum, std::function<void()>> callbacks;  // the open panels' answers
    std::function<void()> popupNext;
    // MergeGroups and ShovelCells hand these back as the test filled them; nothing is worked out
    // from `pieces`.
    std::vector<std::vector<std::vector<Tile>>> groups;
    std::vector<ShovelCell> shovel;
    bool hintMayShow = true, mainIsland = true;
    int hands = 0, lights = 0, lifted = 0;  // standing now
    bool popup = false, mask = false;
    std::vector<ModuleEnum> open;
    std::vector<std::string> quests;  // in play
  };
  explicit RecordingStage(Shared& s) : s_(s) {}

  // Skips the checks and the record of CreatePiece, and replaces whatever stood on the cell.
  void Put(Tile t, std::string obid) { s_.pieces[{t.x, t.y}] = std::move(obid); }

  // Both ends count: 1,1 and 40,20 exist, 0,1 and 41,20 do not.
  bool CellExists(Tile c) override { return c.x >= 1 && c.x <= 40 && c.y >= 1 && c.y <= 20; }
  // An empty string means no piece, also for a cell off the board.
  std::string PieceAt(Tile c) override {
    auto it = s_.pieces.find({c.x, c.y});
    return it == s_.pieces.end() ? std::string() : it->second;
  }
  // A cell off the board or already taken is refused without a record. With `actualUnlock` false
  // the line ends in "extra", as in "CreatePiece PR_A1 3,4 extra".
  bool CreatePiece(const std::string& obid, Tile c, bool actualUnlock) override {
    if (!CellExists(c) || !PieceAt(c).empty()) return false;
    s_.pieces[{c.x, c.y}] = obid;
    Call("CreatePiece " + obid + " " + CellText(c) + (actualUnlock ? "" : " extra"));
    return true;
  }
  void CameraToCell(Tile c) override { Call("Camera " + CellText(c)); }
  // The distance is cut to a whole number, so 1.9 is recorded as "down 1".
  void CameraToCellLowered(Tile c, float down) override {
    Call("Camera " + CellText(c) + " down " + std::to_string(static_cast<int>(down)));
  }
  void CreateHand(Tile from, Tile to) override {
    ++s_.hands;
    Call("Hand " + CellText(from) + ">" + CellText(to));
  }
  void ShowHand(bool show) override { Call(show ? "ShowHand" : "HideHand"); }
  void DestroyHand() override { s_.hands = 0; }
  // The piece stays in `pieces`; only the count of lifted ones rises.
  bool LiftPiece(Tile c) override {
    if (PieceAt(c).empty()) return false;
    ++s_.lifted;
    Call("Lift " + CellText(c));
    return true;
  }
  // Recorded only when something was lifted, so repeated clean-up adds no lines.
  void DropLiftedPieces() override {
    if (s_.lifted) Call("DropLifted");
    s_.lifted = 0;
  }
  void AddLight(Tile c) override {
    ++s_.lights;
    Call("Light " + CellText(c));
  }
  void ClearLights() override { s_.lights = 0; }
  void DestroyLightPool() override { Call("DestroyLightPool"); }
  void OpenPlainPopup(const std::string& path, std::function<void()> onNext) override {
    s_.popup = true;
    s_.popupNext = std::move(onNext);
    Call("Popup " + path);
  }
  // Clears `popupNext`, so a test whose answer may lead back here should call its own copy of it.
  void DestroyPlainPopup() override {
    s_.popup = false;
    s_.popupNext = nullptr;
  }
  // While the panel is open a further text is recorded as "Text ..." and adds no second entry to
  // `open`.
  void OpenTextPanel(const GuideStepObject& row) override {
    if (IsPanelOpen(ModuleEnum::UIGuide4Logic)) {
      Call("Text " + row.Content);
      return;
    }
    s_.open.push_back(ModuleEnum::UIGuide4Logic);
    Call("Panel UIGuide4Logic " + row.Content);
  }
  // A panel already open keeps its first callback, and the new one is dropped. A default Tile
  // means no cell, so " at x,y" is left out.
  void OpenGuidePanel(ModuleEnum module, Tile cell, const std::string& content, std::function<void()> cb) override {
    if (IsPanelOpen(module)) return;
    s_.open.push_back(module);
    s_.callbacks[module] = std::move(cb);
    Call("Panel " + std::string(Modules::Name(module)) + (cell == Tile{} ? "" : " at " + CellText(cell)) +
         (content.empty() ? "" : " " + content));
  }
  // Does not look whether the panel is open, so a second call adds a second entry; ClosePanel
  // removes them together.
  void OpenPanel(ModuleEnum module) override {
    s_.open.push_back(module);
    Call("Panel " + std::string(Modules::Name(module)));
  }
  void ClosePanel(ModuleEnum module) override {
    if (!IsPanelOpen(module)) return;
    std::erase(s_.open, module);
    s_.callbacks.erase(module);
    Call("Close " + std::string(Modules::Name(module)));
  }
  bool IsPanelOpen(ModuleEnum module) override {
    for (ModuleEnum m : s_.open)
      if (m == module) return true;
    return false;
  }
  void InitMask() override {
    s_.mask = true;
    Call("InitMask");
  }
  void SwitchMask(int step) override { Call("Mask " + std::to_string(step)); }
  void DestroyMask() override {
    if (s_.mask) Call("DestroyMask");
    s_.mask = false;
  }
  void ShowFrame(bool show) override { Call(show ? "ShowFrame" : "HideFrame"); }
  void OpenLootsTips() override { Call("OpenLootsTips"); }
  void ShowModuleGuide() override { Call("ShowModuleGuide"); }
  void GuideNewTask(const std::string& questId) override {
    s_.quests.push_back(questId);
    Call("Quest " + questId);
  }
  // Quests are added by GuideNewTask and not taken out by the stage, so only the test can end one.
  bool QuestIsExist(const std::string& questId) override {
    for (const std::string& q : s_.quests)
      if (q == questId) return true;
    return false;
  }
  void CreateOrder() override { Call("CreateOrder"); }
  std::vector<std::vector<std::vector<Tile>>> MergeGroups() override { return s_.groups; }
  std::vector<ShovelCell> ShovelCells() override { return s_.shovel; }
  // Lit cells come first, greyed ones after the word: "Hint 3,4 4,4 grey 5,4".
  void LightCells(const std::vector<Tile>& lit, const std::vector<Tile>& greyed) override {
    std::string text = "Hint";
    for (Tile t : lit) text += " " + CellText(t);
    if (!greyed.empty()) text += " grey";
    for (Tile t : greyed) text += " " + CellText(t);
    Call(text);
  }
  void UnlightCells(const std::vector<Tile>&, const std::vector<Tile>&) override { Call("Unhint"); }
  bool OnMainIsland() override { return s_.mainIsland; }
  bool HintMayShow() override { return s_.hintMayShow; }


 private:
  void Call(std::string text) { s_.calls.push_back(std::move(text)); }
  Shared& s_;
};

}  // namespace tutorial_testing
