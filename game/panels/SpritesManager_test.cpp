#include "game/panels/SpritesManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/testing/LogCapture.h"
#include "game/catalogue/PieceTypesManager.h"

namespace {

using engine::LogLevel;
using engine::testing::LogCapture;

SpritesManager::SpritePtr Named(const std::string& name) {
  return engine::Sprite::Create(engine::Texture::Create(4, 4, name));
}

// A small sprite set: each folder's names; "Twin" sits in two folders, "Dup" twice in one.
class SpritesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    folders = {
        {"Textures/Building", {"A3", "AM", "MN_A", "OB_C2", "OB_B2", "OB_B4", "OB_A1", "OB_A2", "OB_F4", "OB_J4",
                               "HL1_C", "OB_C3", "OB_B3", "Twin"}},
        {"Textures/Character", {"NPC_A", "NPC_B2", "Worker1"}},
        {"Textures/Order", {"NPC_A"}},
        {"Textures/Plant", {"PR_A4", "PR_TreeA"}},
        {"Textures/Currency", {"Soft3", "Mana2", "SK_PR"}},
        {"Textures/UI", {"frame_top", "E1_fog", "Twin", "OnlyUi"}},
        {"Textures/food", {"RC_A3"}},
        {"Textures/SN", {"SN_A3"}},
        {"Textures/Event", {"CH1_A", "E1_A3", "E1_cloud", "Dup", "Dup", "CR_A1"}},
    };
    Load();
  }
  void Load() {
    store = SpritesManager::Instance();
    store->LoadSprites([this](std::string_view folder) {
      SpritesManager::Sprites out;
      for (const auto& name : folders[std::string(folder)]) {
        auto& made = made_[std::string(folder) + "/" + name];
        if (!made) made = Named(name);
        out.push_back(made);
      }
      return out;
    });
  }
  // The sprite loaded from `folder` under `name` (the first, for a doubled name).
  SpritesManager::SpritePtr From(const std::string& folder, const std::string& name) {
    return made_["Textures/" + folder + "/" + name];
  }
  static std::string NameOf(const SpritesManager::SpritePtr& sprite) { return sprite ? sprite->name() : "(none)"; }

  std::map<std::string, std::vector<std::string>> folders;
  SpritesManager* store = nullptr;

 private:
  std::map<std::string, SpritesManager::SpritePtr> made_;
};

TEST_F(SpritesManagerTest, LoadKeepsEightGroupsAndEveryFolderInTheWholeList) {
  EXPECT_EQ(store->allSprites().size(), 35u);
  EXPECT_EQ(store->GetSprite("sprite_ui", "frame_top"), From("UI", "frame_top"));
  EXPECT_EQ(store->GetSprite("sprite_order_character", "NPC_A"), From("Order", "NPC_A"));
  // The event folder is no group.
  EXPECT_EQ(store->GetSprite("", "E1_A3"), nullptr);
  const auto fallback = store->GetDefaultSprite();
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->rect().width, 200);
  EXPECT_EQ(fallback->rect().height, 200);
  EXPECT_FLOAT_EQ(fallback->pivot().x, 0.5f);
}

TEST_F(SpritesManagerTest, NameMatchNeedsExactlyOneSprite) {
  LogCapture log;
  EXPECT_EQ(store->GetSprite("sprite_building", "Twin"), From("Building", "Twin"));  // once in its group
  EXPECT_EQ(store->GetSprite("sprite_building", "twin"), nullptr);                   // case-sensitive
  EXPECT_EQ(store->GetSprite("no_such_group", "A3"), nullptr);
  EXPECT_EQ(store->GetLandSpriteByName("Dup"), store->GetDefaultSprite());
  EXPECT_EQ(store->GetLandSpriteByName("Twin"), From("UI", "Twin"));  // two in the whole list: the UI group's
  bool unknown = false;
  for (const auto& line : log.Lines()) unknown |= line.find("sprite unknow :A3") != std::string::npos;
  EXPECT_TRUE(unknown);
}

struct BoardCase {
  const char* obid;
  const char* shows;  // "" for no sprite
};

TEST_F(SpritesManagerTest, BoardIdsShowTheSpriteOfTheirKind) {
  const BoardCase cases[] = {
      {"A3", "A3"},         {"AM", "AM"},         {"MN_A", "MN_A"},     {"NPC_A", "NPC_A"},  // character, not order
      {"NPC_B2", "NPC_B2"}, {"PR_A4", "PR_A4"},   {"Soft3", "Soft3"},   {"SK_PR", "SK_PR"},
      {"RC_A3", "RC_A3"},   {"SN_A3", "SN_A3"},   {"OB5_C", "OB_C2"},   {"OB3_B", "OB_B2"},
      {"OB9_B", "OB_B4"},   {"OB1_TT", "OB_A1"},  {"OB2_TT", "OB_A2"},  {"OB10_F", "OB_F4"},
      {"OB12_J", "OB_J4"},  {"HL1_C", "HL1_C"},   {"HL2_C", "OB_C2"},   {"HL4_C", "OB_C3"},
      {"CH1_A", "CH1_A"},   {"Worker1", "Worker1"}, {"frame_top", "frame_top"},  // no kind: every folder
      {"A4", ""},
  };
  LogCapture log;
  for (const BoardCase& c : cases) EXPECT_EQ(NameOf(store->GetSpriteById(c.obid)), *c.shows ? c.shows : "(none)") << c.obid;
}

TEST_F(SpritesManagerTest, BoardMissesNeverThrowAndLogEveryTime) {
  LogCapture warnings(LogLevel::Warning);
  EXPECT_EQ(store->GetSpriteById("A9"), nullptr);
  EXPECT_EQ(store->GetSpriteById("A9"), nullptr);
  EXPECT_EQ(warnings.Lines(), (std::vector<std::string>{"picture \"A9\" does not exist", "picture \"A9\" does not exist"}));
}

TEST_F(SpritesManagerTest, AmbiguousOrMisshapenIdsLogAndGiveNone) {
  folders["Textures/Event"].push_back("CH1_A");  // a chest sprite twice over all folders
  Load();
  LogCapture log;
  LogCapture errors(LogLevel::Error);
  LogCapture warnings(LogLevel::Warning);
  EXPECT_NO_THROW(EXPECT_EQ(store->GetSpriteById("CH1_A"), nullptr));
  EXPECT_NO_THROW(EXPECT_EQ(store->GetSpriteById("HLx_A"), nullptr));  // a resource without a level
  EXPECT_EQ(errors.Lines(), (std::vector<std::string>{"picture \"CH1_A\" does not exist"}));
  EXPECT_EQ(warnings.Lines(), (std::vector<std::string>{"picture \"HLx_A\" does not exist"}));
}

TEST_F(SpritesManagerTest, FoundSpritesAreCachedPerLookupFamily) {
  // The order panel's "NPC_A" and the board's "NPC_A" are different pictures, whichever is asked first.
  EXPECT_EQ(store->GetSpriteOrderById("NPC_A"), From("Order", "NPC_A"));
  EXPECT_EQ(store->GetSpriteById("NPC_A"), From("Character", "NPC_A"));
  EXPECT_EQ(store->GetSpriteOrderById("NPC_A"), From("Order", "NPC_A"));

  // A name looked up by bare name is not what the island id lookup answers for that text.
  EXPECT_EQ(store->GetLandSpriteByName("OnlyUi"), From("UI", "OnlyUi"));
  EXPECT_EQ(store->GetLandSpriteById("OnlyUi"), From("UI", "OnlyUi"));
  EXPECT_EQ(store->GetLandSpriteByName("Twin"), From("UI", "Twin"));
  LogCapture log;
  EXPECT_EQ(store->GetLandSpriteById("Twin"), From("UI", "Twin"));
}

TEST_F(SpritesManagerTest, CacheHoldsOnlyFoundSprites) {
  LogCapture log;
  EXPECT_EQ(store->GetSpriteById("A7"), nullptr);
  folders["Textures/Building"].push_back("A7");
  Load();
  EXPECT_EQ(NameOf(store->GetSpriteById("A7")), "A7");
}

TEST_F(SpritesManagerTest, IslandIdsGoThroughTheCatalogue) {
  LogCapture log;
  // A catalogue entry searches every folder.
  EXPECT_EQ(store->GetLandSpriteById("E1_A3"), From("Event", "E1_A3"));
  EXPECT_EQ(store->GetLandSpriteById("CR_A1"), From("Event", "CR_A1"));
  // Fog and cloud names search every folder even without an entry; other names only the interface group.
  EXPECT_EQ(store->GetLandSpriteById("E1_cloud"), From("Event", "E1_cloud"));
  EXPECT_EQ(store->GetLandSpriteById("E1_fog"), From("UI", "E1_fog"));
  EXPECT_EQ(store->GetLandSpriteById("RC_A3"), store->GetDefaultSprite());  // in the food group, not the UI's
  // A resource entry shows its level's sprite: HL4_B is level 4, so OB_B3.
  EXPECT_EQ(store->GetLandSpriteById("HL4_B"), From("Building", "OB_B3"));
  EXPECT_EQ(store->GetLandSpriteById("nowhere"), store->GetDefaultSprite());
  EXPECT_EQ(store->GetLandSpriteById("nowhere"), store->GetDefaultSprite());
}

TEST_F(SpritesManagerTest, TypedLookups) {
  using B = Define::BuildingType;
  EXPECT_EQ(NameOf(store->GetPieceSprite(B::A)), "AM");
  EXPECT_EQ(NameOf(store->GetPieceSprite(B::A, 3)), "A3");
  EXPECT_EQ(NameOf(store->GetPieceSprite(Define::Character::B, 2)), "NPC_B2");
  EXPECT_EQ(NameOf(store->GetPieceSprite(Define::Character::WORKER_1)), "Worker1");
  EXPECT_EQ(NameOf(store->GetPieceSprite(Define::PlantType::A, 4)), "PR_A4");
  EXPECT_EQ(NameOf(store->GetPieceSprite(Define::Currency::COIN, 3)), "Soft3");
  EXPECT_EQ(NameOf(store->GetPieceSprite(Define::Currency::MANA, 2)), "Mana2");
  EXPECT_EQ(NameOf(store->GetOBPlantSprite("PR_TreeA")), "PR_TreeA");
  EXPECT_EQ(NameOf(store->GetObstacleSprite(B::C, 7)), "OB_C3");
  EXPECT_EQ(NameOf(store->GetResourceSprite(B::C, 1)), "HL1_C");
  LogCapture log;
  EXPECT_EQ(store->GetPieceSprite(Define::Currency::EXP, 1), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
