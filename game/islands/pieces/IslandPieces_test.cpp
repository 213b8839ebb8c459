// The island piece kinds over the real catalogue: which kind each category makes, the merge answers of each kind,
// and what each takes back from a saved piece.
#include "game/islands/pieces/IslandPieces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/App.h"
#include "game/catalogue/PieceTypesManager.h"

namespace {

class IslandPieces : public ::testing::Test {
 protected:
  void SetUp() override { PieceTypesManager::Instance()->Init(); }

  static PieceType Entry(const std::string& obid) {
    const PieceTypePtr entry = PieceTypesManager::Instance()->GetPieceTypeByObid(obid);
    if (!entry) ADD_FAILURE() << obid << " is not in the catalogue";
    return entry ? *entry : PieceType{};
  }
  static std::unique_ptr<PieceData> Made(const std::string& obid) { return islands::NewPieceData(Entry(obid)); }

  engine::App app;
};

std::string KindName(const PieceData* data) {
  if (!data) return "none";
  const std::type_index kind = typeid(*data);
  const std::pair<std::type_index, const char*> names[] = {
      {typeid(PieceData), "PieceData"},       {typeid(EventBuildingData), "EventBuildingData"},
      {typeid(NPCData), "NPCData"},           {typeid(ChestData), "ChestData"},
      {typeid(CurrencyData), "CurrencyData"}, {typeid(EnergyData), "EnergyData"},
      {typeid(BoostCRData), "BoostCRData"},   {typeid(ObstaclePieceData), "ObstaclePieceData"},
      {typeid(EventSpecialData), "EventSpecialData"}};
  for (const auto& [type, name] : names)
    if (type == kind) return name;
  return "another kind";
}

// Every category of the kind table; the entries are made by hand where the catalogue has none of a category.
TEST_F(IslandPieces, EachCategoryMakesItsKind) {
  struct Case {
    int category, type;
    const char* kind;
  };
  const Case cases[] = {
      {101, 0, "EventBuildingData"}, {300, 1, "NPCData"},         {500, 1, "ChestData"},
      {540, 0, "ChestData"},         {541, 0, "ChestData"},       {542, 0, "ChestData"},
      {549, 90, "ChestData"},        {550, 0, "ChestData"},       {551, 0, "ChestData"},
      {510, 1, "none"},              {700, 1, "CurrencyData"},    {710, 1, "CurrencyData"},
      {720, 1, "CurrencyData"},      {730, 1, "EnergyData"},      {900, 1, "BoostCRData"},
      {900, 2, "none"},              {900, 3, "none"},            {1700, 1, "ObstaclePieceData"},
      {1701, 0, "ObstaclePieceData"}, {2200, 1, "EventSpecialData"}, {2300, 1, "EventSpecialData"},
      {100, 1, "PieceData"},         {1800, 1, "PieceData"},      {520, 0, "PieceData"},
  };
  for (const Case& c : cases) {
    const PieceType entry{.id = c.category * 10000 + c.type * 100 + 1, .categoryId = c.category, .typeId = c.type,
                          .level = 1, .realLevel = 1, .obid = "X" + std::to_string(c.category)};
    const std::unique_ptr<PieceData> data = islands::NewPieceData(entry);
    EXPECT_EQ(KindName(data.get()), c.kind) << "category " << c.category << " type " << c.type;
    if (!data) continue;
    EXPECT_EQ(data->pieceType.id, entry.id);
    EXPECT_EQ(data->level, 1) << "the merge search reads the model's level";
    EXPECT_EQ(data->obid, entry.obid);
  }
  EXPECT_EQ(dynamic_cast<ObstaclePieceData&>(*Made("E1_OB1_A")).isDragable, false);
  EXPECT_FALSE(ChestData(Entry("CH_Free")).isMerge) << "a chest of category 520 made by hand does not merge";
  EXPECT_TRUE(ChestData(Entry("E1_CH1_A")).isMerge);
}

// Maximum level, mergeable at its own level and at its maximum, per kind; no kind merges where the catalogue has
// no next level.
TEST_F(IslandPieces, MergeAnswersPerKind) {
  struct Case {
    const char* obid;
    int maxLevel;
    bool mergeable, atMax;
  };
  const Case cases[] = {
      {"E1_A2", 16, true, false},          // event building
      {"E1_A3Fake", 16, false, false},     // its placeholder never merges
      {"E1_A9", 16, false, true},          // top of the line
      {"NPC_A", 1, true, false},           // character, catalogue maximum 1
      {"NPC_A1", 1, false, true},
      {"E1_CH1_A", 3, true, false},        // chest
      {"E1_CH3_A", 3, false, true},
      {"E_CH_Super", 3, true, false},      // category 550's family runs on to CH3_TR
      {"Soft2", 8, true, false},           // currency
      {"Soft8", 8, false, true},
      {"IslandEnergy1", 0, false, false},  // energy never merges
      {"Boost_CR1", 4, true, false},
      {"Boost_CR3", 4, true, false},
      {"Boost_CR", 4, false, true},        // the crystal booster at level 4
      {"E1_OB1_A", 0, false, false},       // obstacles never merge
      {"OB3_A", 0, false, false},
      {"ES_SP_A1", 8, true, false},        // event special
      {"ES_SP_A8", 8, false, true},
      {"A1", 0, true, false},              // a plain piece of level 1
      {"A7", 0, false, false},             // a plain piece at the top of its chain: no level 13 to merge into
      {"AM", 0, false, false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<PieceData> data = Made(c.obid);
    ASSERT_TRUE(data) << c.obid;
    EXPECT_EQ(data->GetMaxLevel(), c.maxLevel) << c.obid;
    EXPECT_EQ(data->IsMergeableLevel(data->level), c.mergeable) << c.obid;
    EXPECT_EQ(data->IsMaxLevel(), c.atMax) << c.obid;
  }
  // A plain piece of level 0 is at its maximum and does not merge.
  PieceData zero;
  zero.SetPieceType({.id = 1000100, .categoryId = 100, .typeId = 1, .level = 0, .obid = "A0"});
  EXPECT_TRUE(zero.IsMaxLevel());
  EXPECT_FALSE(zero.IsMergeableLevel(0));
  // A building answers for the level it is asked about.
  const std::unique_ptr<PieceData> building = Made("E1_A2");
  EXPECT_FALSE(building->IsMergeableLevel(16));
  EXPECT_TRUE(building->IsMergeableLevel(15));
}

TEST_F(IslandPieces, SamenessPerKind) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Boost_CR", "Soft2", true},      // the level-4 booster joins any other piece
      {"Boost_CR", "E1_OB2_A", true},
      {"Boost_CR", "Boost_CR", false},  // but not another level-4 booster
      {"Boost_CR", "Boost_CR2", false},
      {"Boost_CR2", "Boost_CR2", true},
      {"Boost_CR2", "Boost_CR3", false},
      {"Boost_CR2", "Soft2", false},
      {"E1_OB2_A", "E1_OB2_B", true},  // obstacles: category and level, not type
      {"E1_OB2_A", "E1_OB3_A", false},
      {"E1_OB2_A", "OB2_A", false},     // another category
      {"E1_A2", "E1_A2", true},
      {"E1_A3Fake", "E1_A3Fake", false},
      {"E1_A2", "E2_A2", false},
      {"E1_CH1_A", "E1_CH1_A", true},
      {"CH_Free", "CH_Free", true},     // a plain piece (category 520 makes no chest data)
      {"Soft2", "Soft2", true},
      {"Soft2", "Soft3", false},
      {"NPC_A", "NPC_A", true},
      {"ES_SP_A2", "ES_SP_A2", true},
      {"A1", "A1", true},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<PieceData> a = Made(c.a), b = Made(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    EXPECT_EQ(a->IsSame(*b), c.same) << c.a << " with " << c.b;
  }
  // Kinds that compare classes: a plain piece of a currency's or chest's entry is not the same to them, while the
  // plain piece compares entries whatever the class.
  for (const char* obid : {"Soft2", "E1_CH1_A"}) {
    PieceData plain;
    plain.SetPieceType(Entry(obid));
    const std::unique_ptr<PieceData> kind = Made(obid);
    EXPECT_FALSE(kind->IsSame(plain)) << obid;
    EXPECT_TRUE(plain.IsSame(*kind)) << obid;
  }
  ChestData closed(Entry("E1_CH1_A"));
  closed.isMerge = false;
  EXPECT_FALSE(Made("E1_CH1_A")->IsSame(closed));
  EXPECT_FALSE(closed.IsSame(*Made("E1_CH1_A")));
  MergeObject mainBoardPiece;
  EXPECT_FALSE(Made("A1")->IsSame(mainBoardPiece)) << "a main-board model is no island piece";
}

TEST_F(IslandPieces, APlaceholderTurnsRealOneLevelUpAndKeepsItsObjectId) {
  auto building = std::unique_ptr<EventBuildingData>(dynamic_cast<EventBuildingData*>(Made("E1_A3Fake").release()));
  ASSERT_TRUE(building);
  EXPECT_TRUE(building->isFake);
  EXPECT_EQ(building->GetRealObid(), "E1_A3");
  building->SetNotFake();
  EXPECT_FALSE(building->isFake);
  EXPECT_EQ(building->pieceType.obid, "E1_A3");
  EXPECT_EQ(building->level, 4);
  EXPECT_EQ(building->obid, "E1_A3Fake");
  EXPECT_TRUE(building->IsMergeableLevel(building->level));
  building->SetNotFake();
  EXPECT_EQ(building->pieceType.obid, "E1_A3") << "a real building stays as it is";
}

// What each kind takes back from a saved piece; the creation source is never brought back.
TEST_F(IslandPieces, EachKindTakesBackItsOwnSavedFields) {
  ObstaclePieceData saved;
  saved.newCreatePiece = false;
  saved.objectIndex = 42;
  saved.startTime = 1000;
  saved.castTime = 60;
  saved.cutTimes = 2;
  saved.loots["Soft1"] = 3;
  saved.createPieceSource = CreatePieceSource::Merge;
  struct Case {
    const char* obid;
    bool times, cast, loots, cuts;
  };
  const Case cases[] = {
      {"E1_A2", true, true, false, false},     {"NPC_A", false, false, true, false},
      {"E1_CH1_A", false, false, true, false}, {"E1_OB1_A", true, false, true, true},
      {"ES_SP_A1", false, false, true, false}, {"Soft2", false, false, false, false},
      {"IslandEnergy1", false, false, false, false}, {"Boost_CR1", false, false, false, false},
      {"A1", false, false, false, false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<PieceData> data = Made(c.obid);
    data->TakeBack(saved);
    EXPECT_FALSE(data->newCreatePiece) << c.obid;
    EXPECT_EQ(data->objectIndex, 42) << c.obid;
    EXPECT_EQ(data->createPieceSource, CreatePieceSource::Normal) << c.obid;
    EXPECT_EQ(data->startTime, c.times ? 1000 : 0) << c.obid;
    EXPECT_EQ(data->castTime, c.cast ? 60 : 0) << c.obid;
    EXPECT_EQ(data->loots.size(), c.loots ? 1u : 0u) << c.obid;
    if (auto* obstacle = dynamic_cast<ObstaclePieceData*>(data.get())) {
      EXPECT_EQ(obstacle->cutTimes, c.cuts ? 2 : 0);
    }
  }
}

// Without a running event an obstacle has no template, so no cut row: nothing to pay, nothing paid.
TEST_F(IslandPieces, AnObstacleWithoutACutRowCostsNothing) {
  auto obstacle = Made("E1_OB1_A");
  auto& data = dynamic_cast<ObstaclePieceData&>(*obstacle);
  EXPECT_EQ(data.GetObstacleConfig(1), nullptr);
  EXPECT_EQ(data.GetObstacleEnergyCost(), 0);
  EXPECT_TRUE(data.GetObstacleStepReward().empty());
}

}  // namespace
