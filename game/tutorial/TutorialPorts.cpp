/*
 * Joins the tutorial to the rest of the game. GuideTutorial answers the Tutorial port by
 * forwarding to two singletons: DataGuide for saved progress and GuideManager for the running
 * step. InstallPorts puts it in place, while RegisterPanels makes the tutorial's components known
 * to the template reader and its panels to UIModules, both by name.
 */
#include "game/tutorial/TutorialPorts.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/templates/FieldTable.h"
#include "game/panels/UIModules.h"
#include "game/ports/Port.h"
#include "game/tutorial/DataGuide.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/GuideMaskControl.h"
#include "game/tutorial/UIGuidePanels.h"
#include "game/tutorial/UIRecoveryData.h"
#include "game/tutorial/UIHand.h"

namespace tutorial {
namespace {

// Every answer reads the record and the step machine as they are at the call.
struct GuideTutorial final : Tutorial {
  // The instances are looked up on each call and never kept, so a replaced singleton is picked up
  // at once. Both must exist when the port is used, as the results are dereferenced directly.
  static GuideManager& Guide() { return *GuideManager::Instance(); }
  static DataGuide& Record() { return *DataGuide::Instance(); }

  bool IsGuideFinished() override { return Record().IsGuideFinish(); }
  // Copies the row into a Step of its own, so the caller holds no pointer into the step table.
  // Cells are truncated on the way: 26.7 becomes 26. Without a current row the answer is nullopt.
  std::optional<Step> CurrentStep() override {
    const GuideStepObject* row = Guide().GetGuideStepObject();
    if (!row) return std::nullopt;
    Step step{.id = row->Id, .isLockMap = row->isLockMap, .handStart = row->HandStartPos.Tile(),
              .handEnd = row->HandEndPos.Tile(), .tileLight = {}};
    for (const GuideCell& cell : row->TileLight) step.tileLight.push_back(cell.Tile());
    return step;
  }
  bool IsShowTips() override { return Guide().IsShowTips(); }
  bool LocksCamera() override { return Guide().isUnLockCamerMove(); }
  // The limit itself is included: step 20 is early, step 21 is not. A finished tutorial is never
  // early, whatever curStep holds.
  bool IsEarly() override { return !IsGuideFinished() && Guide().curStep <= kEarlyUpToStep; }
  void StartGuideTimer() override { Guide().StartUpdateTimer(); }
  void ClearWaitTime() override { Guide().ClearWaitTime(); }
  void StartUpdateTimer() override { Guide().StartUpdateTimer(); }
  void ClearLightList() override { Guide().ClearLightList(); }
  void ShowMergeTips() override { Guide().ShowMergeTips(); }
  void ShowOrHideHand(bool show) override { Guide().ShowOrHideHand(show); }
  void SetPreHandPos(Tile tile) override { Record().SetPreHandPos(GuideCell::Of(tile)); }
  // This is the largest step id in the record, not the number of steps done: ids 5 and 3 give 5.
  int SavedStep() override { return Record().GetMaxStep(); }
  // The table is read the first time the main screen asks, as the start needs it before the first step.
  int MaxGuideStep() override {
    GuideManager& guide = Guide();
    if (!guide.TablesLoaded()) guide.LoadGuideDataById(1);
    return guide.GetMaxGuideStep();
  }
  void DoGuideFinish() override { Record().DoGuideFinish(); }
  void StartGuide(int savedStep) override { Guide().StartGuide(savedStep); }
  void ForceCloseGuide() override { Guide().ForceCloseGuide(); }
  void DestoryGuideMask() override { Guide().DestoryGuideMask(); }
  std::vector<std::string> ShownModules() override { return Guide().ShownModules(); }
  void ShowShoveLight() override { Guide().ShowShoveLight(); }
  bool IsOpenOrder() override { return Guide().isOpenOrder(); }
  bool CanMackOrder() override { return Guide().CanMackOrder; }
  void SetCanMackOrder(bool can) override { Guide().CanMackOrder = can; }
  bool CanCalDaily() override { return Record().GetCanCalDaily(); }

  // Glides to pieces and cells wait until the tutorial is past this step.
  static constexpr int kEarlyUpToStep = 20;
};

}  // namespace

// The port registry takes over ownership of the one GuideTutorial.
void InstallPorts() { ports::Install<Tutorial>(std::make_unique<GuideTutorial>()); }

void RegisterPanels() {
  using engine::json::Json;
  engine::templates::FieldTable<GuideHole> hole;
  // The cells the hole's items stand over, item by item: [[x, y], ...] in origin cells.
  hole.Field(
      "cells",
      [](GuideHole& h, const Json& j, const engine::TemplateReader& r) {
        // Cleared before any check, so a bad field does not leave old cells behind. Entries read
        // ahead of a bad one are already in the list when the error is reported.
        h.cells.clear();
        if (!j.is_array()) return r.Error("GuideHole", "field 'cells': a list of [x, y]");
        for (const Json& c : j) {
          // The array test comes first because the size and the reads below rely on it. Numbers
          // with a fraction are refused, not truncated as the step table's cells are.
          const bool whole = c.is_array() && (c.size() == 2 || c.size() == 4) &&
                             std::all_of(c.begin(), c.end(), [](const Json& v) { return v.is_number_integer(); });
          if (!whole) return r.Error("GuideHole", "field 'cells': " + c.dump() + " is no [x, y] or [x1, y1, x2, y2]");
          const int x = c[0].get<int>(), y = c[1].get<int>();
          // Two numbers stand for one cell, stored with equal corners: [3, 4] becomes {3, 4, 3,
          // 4}. Four numbers keep both corners of a block.
          h.cells.push_back(c.size() == 4 ? GuideHole::Cell{x, y, c[2].get<int>(), c[3].get<int>()} : GuideHole::Cell{x, y, x, y});
        }
      },
      [](const GuideHole& h, Json& out, const engine::TemplateWriter&) {
        // Starts as an array, so a hole without cells is written as an empty list; a null would be
        // refused by the reader above.
        Json list = Json::array();
        // Equal corners go out in the short form: [3, 4, 3, 4] comes back as [3, 4], which reads
        // as the same cell.
        for (const GuideHole::Cell& c : h.cells)
          list.push_back(c.x == c.x2 && c.y == c.y2 ? Json::array({c.x, c.y}) : Json::array({c.x, c.y, c.x2, c.y2}));
        out["cells"] = std::move(list);
      })
      .Value("white", [](const GuideHole& h) { return h.white; }, [](GuideHole& h, engine::Color c) { h.white = c; });
  // The table holds just cells and white. The masks and images are not template fields here;
  // GuideHole::Awake gathers them from the children.
  hole.Register("GuideHole");
  engine::Templates::RegisterComponent<GuideMaskControl>("GuideMaskControl");
  engine::Templates::RegisterComponent<UIHand>("UIHand");
  engine::Templates::RegisterComponent<UIGuide3Logic>("UIGuide3Logic");
  engine::Templates::RegisterComponent<UIGuide4Logic>("UIGuide4Logic");
  engine::Templates::RegisterComponent<UIGuide5Logic>("UIGuide5Logic");
  engine::Templates::RegisterComponent<UIGuide6Logic>("UIGuide6Logic");
  engine::Templates::RegisterComponent<UIGuide7Logic>("UIGuide7Logic");
  engine::Templates::RegisterComponent<UIGuide8Logic>("UIGuide8Logic");
  engine::Templates::RegisterComponent<UIGuide9Logic>("UIGuide9Logic");
  engine::Templates::RegisterComponent<UIRecoveryDataLogic>("UIRecoveryDataLogic");
  using Callback = std::function<void()>;
  // The panels use the same strings here as in the component list above. GuideMaskControl has no
  // entry, since its own Create builds it on the board's canvas.
  UIModules::Register("UIGuide3Logic", &UIGuide3Logic::Create, Callback{});
  UIModules::Register("UIGuide4Logic", &UIGuide4Logic::Create);
  UIModules::Register("UIGuide5Logic", &UIGuide5Logic::Create, std::string());
  UIModules::Register("UIGuide6Logic", &UIGuide6Logic::Create, Callback{});
  UIModules::Register("UIGuide7Logic", &UIGuide7Logic::Create, Callback{});
  UIModules::Register("UIGuide8Logic", &UIGuide8Logic::Create, std::string());
  UIModules::Register("UIGuide9Logic", &UIGuide9Logic::Create, std::string());
  UIModules::Register("UIRecoveryDataLogic", &UIRecoveryDataLogic::Create);
}

}  // namespace tutorial
