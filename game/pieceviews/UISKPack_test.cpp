// Starter packs on a real board: the roll kept in the loot, the preview panel opened by a tap, its open button
// dropping what fits at once, the rest saved in the pack, and the pack gone once it is empty.
#include "game/pieceviews/UISKPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/panels/UISKPacksLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using view_test_parts::AsMap;
using view_test_parts::Loot;

class PackBoard : public ::testing::Test {
 protected:
  struct Roll final : Rewards::Absent {
    explicit Roll(PackBoard& t) : t(t) {}
    std::vector<std::string> CalSKPackObjects(const SKPack& pack) override {
      t.rolledFor.push_back(pack.obid);
      return t.roll;
    }
    PackBoard& t;
  };
  void SetUp() override {
    b.views.run.manager->Init();
    ports::Install<Rewards>(std::make_unique<Roll>(*this));
  }
  UISKPack* PutPack(int x, int y) {
    auto* view = dynamic_cast<UISKPack*>(b.Put("SK1_PR", x, y));
    EXPECT_NE(view, nullptr) << "SK1_PR is made as a pack view";
    return view;
  }
  UISKPacksLogic* Panel() const {
    return dynamic_cast<UISKPacksLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UISKPacksLogic));
  }
  void OpenThroughThePanel(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
    UISKPacksLogic* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the tap opened the preview";
    b.Wait(0.6f);
    b.views.run.Tap(panel->m_OpenBtn->gameObject());
    b.Step();
    b.Wait(0.7f);  // the preview is put away
  }
  int Count(const std::string& obid) const {
    int n = 0;
    for (const auto& g : b.map()->grassList)
      if (auto* p = dynamic_cast<UIPiece*>(b.map()->GetPieceByGrass(g.get())); p && p->obid == obid) ++n;
    return n;
  }

  FingerBoard b{2, 2};
  std::vector<std::string> roll, rolledFor;
};

TEST_F(PackBoard, WhatFitsDropsAtOnceTheRestStaysSavedAndAnEmptiedPackGoes) {
  roll = {"A1", "A1", "A1", "B1", "B1"};
  b.Put("C1", 1, 1);  // two free tiles left
  UISKPack* pack = PutPack(0, 0);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(AsMap(pack->data->loots), (Loot{{"A1", 3}, {"B1", 2}})) << "the roll counted into the loot";
  ASSERT_NE(b.Saved(pack), nullptr);
  EXPECT_EQ(AsMap(b.Saved(pack)->loots), (Loot{{"A1", 3}, {"B1", 2}}));

  OpenThroughThePanel(0, 0);
  EXPECT_TRUE(!Panel() || Panel()->UIIsClose()) << "the open button closes the preview";
  EXPECT_EQ(Count("A1"), 2) << "opened at once: two placed";
  ASSERT_EQ(b.PieceOn(0, 0), pack) << "the pack stays";
  EXPECT_EQ(AsMap(pack->data->loots), (Loot{{"A1", 1}, {"B1", 2}}));
  EXPECT_EQ(AsMap(b.Saved(pack)->loots), (Loot{{"A1", 1}, {"B1", 2}})) << "the rest is saved";

  // Room for the rest: the pack empties and leaves its tile and record 0.4 s later.
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      if (UIPiece* p = b.PieceOn(x, y); p && p != pack) b.TileOf(p)->RemovePiece(true);
  b.Step();
  const int32_t index = pack->data->objectIndex;
  // Three free tiles for three pieces.
  OpenThroughThePanel(0, 0);
  EXPECT_EQ(Count("A1") + Count("B1"), 3);
  b.Wait(0.5f);
  EXPECT_EQ(b.PieceOn(0, 0), nullptr);
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(index), nullptr);
  EXPECT_THAT(rolledFor, ::testing::ElementsAre("SK1_PR")) << "rolled once";
}

TEST_F(PackBoard, APackWithoutARowHoldsNothingAndGoesWhenOpened) {
  ports::Install<Rewards>(std::make_unique<Rewards::Absent>());
  UISKPack* pack = PutPack(0, 0);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->data->loots.empty());
  OpenThroughThePanel(0, 0);
  b.Wait(0.5f);
  EXPECT_EQ(b.PieceOn(0, 0), nullptr);
}

}  // namespace
