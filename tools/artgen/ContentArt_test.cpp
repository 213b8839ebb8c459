/*
 * Runs the collector's functions over small hand-written rows, then over the repository's real
 * content folder, and inspects the two lists they fill: the sprites to draw and the lookups to
 * check. Tests start from an empty ContentArt and let calls add to it, so within one test an
 * earlier call can decide where a shared sprite is placed. The small cases pin the naming rules
 * one source at a time. The later ones pin what holds for the whole content: unique names, errors
 * that name their file, and undrawn names reported with their source.
 */
#include "tools/artgen/ContentArt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/testing/TempFolder.h"

namespace {

using artgen::ArtSprite;
using artgen::ContentArt;
using artgen::Lookup;

// Matches on the name alone and returns the first hit, so the folder has to be checked separately.
// The pointer goes into `art.sprites` and may dangle once another call adds a sprite; look it up
// again after each Add call.
const ArtSprite* Sprite(const ContentArt& art, const std::string& name) {
  for (const ArtSprite& s : art.sprites)
    if (s.name == name) return &s;
  return nullptr;
}

// Lookup and key must both match: a name asked for by the board and by an island is two separate
// uses, and one does not stand in for the other.
bool Uses(const ContentArt& art, Lookup lookup, const std::string& key) {
  for (const auto& use : art.uses)
    if (use.lookup == lookup && use.key == key) return true;
  return false;
}

// Each catalogue name as the main board and an event island look it up, and where its picture goes.
TEST(ContentArtNames, CatalogueEntriesGetTheSpritesTheStoreLooksUp) {
  struct Case {
    const char* obid;
    int category, level;
    const char* board;  // the sprite the main board shows; empty when it shows none
    const char* land;   // the sprite an event island shows
    const char* folder;
    int drawnLevel;
  };
  // The first row traced: OB5_C at level 5 is shown on the main board as OB_C2, drawn at level 2,
  // while an island shows it under its own name. HL4_B becomes OB_B3 in both places, yet HL1_C
  // keeps its name in both. Names without a digit, such as AM, take their level from the row, here
  // 10.
  const Case cases[] = {
      {"OB5_C", 1700, 5, "OB_C2", "OB5_C", "Textures/Building", 2},
      {"OB2_TT", 1700, 2, "OB_A2", "OB2_TT", "Textures/Building", 2},
      {"OB3_B", 1700, 3, "OB_B2", "OB3_B", "Textures/Building", 2},
      {"HL4_B", 1800, 4, "OB_B3", "OB_B3", "Textures/Building", 3},
      {"HL1_C", 1800, 1, "HL1_C", "HL1_C", "Textures/Building", 1},
      {"HLD2_MN", 3001, 2, "", "HLD2_MN", "Textures/Building", 2},  // no board form: an island piece only
      {"A3", 100, 3, "A3", "A3", "Textures/Building", 3},
      {"AM", 100, 10, "AM", "AM", "Textures/Building", 10},
      {"NPC_D3", 300, 3, "NPC_D3", "NPC_D3", "Textures/Character", 3},
      {"PR_A4", 1300, 4, "PR_A4", "PR_A4", "Textures/Plant", 4},
      {"Soft3", 720, 3, "Soft3", "Soft3", "Textures/Currency", 3},
      {"Boost_CR1", 900, 1, "Boost_CR1", "Boost_CR1", "Textures/Currency", 1},
      {"RC_A", 1100, 1, "RC_A", "RC_A", "Textures/food", 1},
      {"SN_A3", 102, 3, "SN_A3", "SN_A3", "Textures/SN", 3},
      {"CH1_A", 500, 1, "CH1_A", "CH1_A", "Textures/Event", 1},  // chests are looked up over every folder
      {"E1_OB1_A", 1701, 1, "E1_OB1_A", "E1_OB1_A", "Textures/Event", 1},
  };
  for (const Case& c : cases) {
    // A new collection for each row, since sprites accumulate and a row could otherwise pass on
    // what an earlier one had added.
    ContentArt art;
    // Category 1700 gives id 17000101. The tail stays 101 whatever the level, which is passed in
    // its own fields.
    artgen::AddCatalogue({PieceType{c.category * 10000 + 101, c.category, 1, c.level, c.level, c.obid}}, art);
    const std::string board = c.board;
    // A piece without a board form must leave no board use at all; a recorded one would make the
    // art check look for a picture the board never shows.
    if (board.empty()) {
      EXPECT_FALSE(Uses(art, Lookup::Board, c.obid)) << c.obid;
    } else {
      // The use keeps the obid as the content writes it, OB5_C, while the sprite list holds the
      // resolved name, OB_C2. The key is what the game passes to its lookup, so the two differ by
      // design.
      EXPECT_TRUE(Uses(art, Lookup::Board, c.obid)) << c.obid;
      const ArtSprite* s = Sprite(art, board);
      // ASSERT leaves the whole test, not just this row, because the lines below dereference the
      // pointer.
      ASSERT_NE(s, nullptr) << c.obid;
      EXPECT_EQ(s->folder, c.folder) << c.obid;
      EXPECT_EQ(s->level, c.drawnLevel) << c.obid;
      EXPECT_TRUE(s->sheet);
    }
    EXPECT_TRUE(Uses(art, Lookup::Land, c.obid)) << c.obid;
    const ArtSprite* land = Sprite(art, c.land);
    ASSERT_NE(land, nullptr) << c.obid;
    // The level is compared only for the board's sprite: in the OB5_C row the drawn level 2
    // belongs to OB_C2, not to the island's OB5_C.
    EXPECT_EQ(land->folder, c.folder) << c.obid;
  }
}

// The task list shows a character's quest by its portrait; other pieces have none.
TEST(ContentArtNames, ACharacterGetsThePortraitTheTaskListLooksUp) {
  ContentArt art;
  artgen::AddCatalogue({PieceType{3000101, 300, 1, 1, 1, "NPC_B"}, PieceType{1000103, 100, 1, 3, 3, "A3"}}, art);
  const ArtSprite* portrait = Sprite(art, "NPC_B_Icon");
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->folder, "Textures/Character");
  // The portrait is also recorded as a use, so the art check asks for it and not only the painter.
  EXPECT_TRUE(Uses(art, Lookup::Board, "NPC_B_Icon"));
  EXPECT_EQ(Sprite(art, "A3_Icon"), nullptr);
}

// A mine is drawn over its block of four and shows its level in its stars: its pictures carry no level badge.
TEST(ContentArtNames, AMinesPicturesCarryNoLevelBadge) {
  ContentArt art;
  artgen::AddCatalogue({PieceType{19000101, 1900, 1, 1, 1, "MN_A1Fake,MN_A"}, PieceType{1000103, 100, 1, 3, 3, "A3"}},
                       art);
  int mines = 0;
  for (const ArtSprite& sprite : art.sprites)
    if (sprite.name.rfind("MN_", 0) == 0) {
      ++mines;
      EXPECT_FALSE(sprite.badge) << sprite.name;
    }
  // Without this count the loop would pass when no mine sprite was collected at all.
  EXPECT_GT(mines, 0);
  ASSERT_NE(Sprite(art, "A3"), nullptr);
  // An ordinary building beside the mine keeps its badge, so switching badges off for everything
  // would fail here.
  EXPECT_TRUE(Sprite(art, "A3")->badge);
}

TEST(ContentArtNames, EachNameOfATwoNameEntryAndEachSharedSpriteOnce) {
  ContentArt art;
  artgen::AddCatalogue({PieceType{19000101, 1900, 1, 1, 1, "MN_A1Fake,MN_A"},
                        PieceType{17000105, 1700, 1, 5, 5, "OB5_C"}, PieceType{17000106, 1700, 1, 6, 6, "OB6_C"}},
                       art);
  EXPECT_TRUE(Uses(art, Lookup::Board, "MN_A1Fake"));
  EXPECT_TRUE(Uses(art, Lookup::Board, "MN_A"));
  // The joined text must be split before anything is stored; it is never a sprite name itself.
  EXPECT_EQ(Sprite(art, "MN_A1Fake,MN_A"), nullptr);
  ASSERT_NE(Sprite(art, "MN_A"), nullptr);
  EXPECT_EQ(Sprite(art, "MN_A")->folder, "Textures/Building");
  std::map<std::string, int> count;
  for (const ArtSprite& s : art.sprites) ++count[s.name];
  // Indexing the map yields 0 for an absent name, so comparing with 1 catches a missing picture as
  // well as a doubled one.
  EXPECT_EQ(count["OB_C2"], 1) << "OB5_C and OB6_C share one picture";
}

TEST(ContentArtNames, TablesAndTemplatesNameTheirSprites) {
  ContentArt art;
  // Goes first on purpose: OB1_A places OB_A1 in the building folder, and the table that names
  // OB_A1 next must leave it there.
  artgen::AddCatalogue({PieceType{17000101, 1700, 1, 1, 1, "OB1_A"}}, art);
  artgen::AddTableNames("Icon", R"([{"SpriteName": "OB_A1", "X": 0}, {"SpriteName": "Mana3"},
                                    {"SpriteName": ""}, {"Other": "NotASprite"}])", art);
  // The path splits at its last slash: "UI/Common/img_lock" gives folder "UI/Common" and name
  // "img_lock". "bare" has no slash, hence no folder, and adds no sprite.
  artgen::AddTemplateNames("Prefabs/UI/UIShop.prefab", R"({"name": "UIShop", "children": [{"components": [
      {"type": "Image", "fields": {"sprite": "UI/Common/img_lock"}},
      {"type": "Image", "fields": {"sprite": "bare"}}]}]})", art);

  EXPECT_TRUE(Uses(art, Lookup::Board, "OB_A1"));
  EXPECT_EQ(Sprite(art, "OB_A1")->folder, "Textures/Building") << "the catalogue placed it first";
  ASSERT_NE(Sprite(art, "Mana3"), nullptr);
  EXPECT_EQ(Sprite(art, "Mana3")->folder, "Textures/Currency");
  EXPECT_EQ(Sprite(art, "Mana3")->level, 3);
  // The member's name decides, not its value: "Other" does not hold "Sprite", so its text is
  // ignored.
  EXPECT_FALSE(Uses(art, Lookup::Board, "NotASprite"));
  EXPECT_FALSE(Uses(art, Lookup::Board, ""));

  // The shop's rows name their pictures "Icon"; each is drawn as what it sells.
  artgen::AddTableNames("Shop", R"([{"Icon": "icon_Energy3"}, {"Icon": "icon_Crystals1"},
                                    {"Icon": "icon_EventEnergy2"}, {"Icon": "icon_Worker1"}])", art);
  const std::pair<const char*, artgen::Picture> shop[] = {{"icon_Energy3", artgen::Picture::Energy},
                                                          {"icon_Crystals1", artgen::Picture::Crystal},
                                                          {"icon_EventEnergy2", artgen::Picture::EventEnergy},
                                                          {"icon_Worker1", artgen::Picture::Worker}};
  for (const auto& [name, picture] : shop) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Uses(art, Lookup::Board, name));
    ASSERT_NE(Sprite(art, name), nullptr);
    EXPECT_EQ(Sprite(art, name)->picture, picture);
  }

  EXPECT_TRUE(Uses(art, Lookup::Template, "UI/Common/img_lock"));
  const ArtSprite* lock = Sprite(art, "img_lock");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->folder, "UI/Common");
  // A template's picture stands on its own instead of being packed into the folder's sheets.
  EXPECT_FALSE(lock->sheet);
  EXPECT_EQ(Sprite(art, "bare"), nullptr);
}

// An activity row's pictures: the event panels' and the token among the interface's pictures by the board's
// lookup, the island's fogs by the island's over every folder, its other island pictures among the interface's,
// and the exchange portrait at the portraits' size; a blank field names nothing.
TEST(ContentArtNames, AnActivityRowNamesItsPanelsFogsPortalAndPortrait) {
  ContentArt art;
  // The "Main" row has none of the picture fields and the second row leaves one blank; both must
  // pass without adding a use or an undrawn name.
  artgen::AddActivityNames(R"([{"Name": "Main"}, {"Name": "Isle", "ActivityBg": "img_event_isle_bg",
      "TokenImage": "img_token_isle", "Fog": "island_fog_dark", "FogAlpha": "island_fog_light",
      "PortalImage": "img_portal_isle", "DragableImg": "", "NPCIcon": "NPC_X"}])",
                           art);
  EXPECT_TRUE(Uses(art, Lookup::Board, "img_event_isle_bg"));
  EXPECT_TRUE(Uses(art, Lookup::Board, "img_token_isle"));
  EXPECT_TRUE(Uses(art, Lookup::Land, "island_fog_dark"));
  EXPECT_TRUE(Uses(art, Lookup::Land, "island_fog_light"));
  EXPECT_TRUE(Uses(art, Lookup::Land, "img_portal_isle"));
  EXPECT_EQ(Sprite(art, "img_portal_isle")->folder, "Textures/UI") << "where the island looks it up";
  EXPECT_EQ(Sprite(art, "island_fog_dark")->picture, artgen::Picture::Cloud);
  const ArtSprite* portrait = Sprite(art, "NPC_X_Icon");
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->picture, artgen::Picture::Character);
  // 600 pixels a side in place of the default 64.
  EXPECT_EQ(portrait->side, artgen::kPortraitSide);
  EXPECT_TRUE(Uses(art, Lookup::Board, "NPC_X_Icon"));
  EXPECT_FALSE(Uses(art, Lookup::Land, ""));
  EXPECT_EQ(art.undrawn, std::vector<std::string>{});
}

TEST(ContentArtNames, TheContentSetNamesEachSpriteOnceAndCoversItsTables) {
  ContentArt art;
  std::string error;
  ASSERT_TRUE(artgen::CollectContentArt(PROJECT_SOURCE_DIR "/content", art, error)) << error;
  std::set<std::string> names;
  // Folder and name together must be unique; the separator keeps two different pairs from joining
  // into the same text.
  for (const ArtSprite& s : art.sprites) EXPECT_TRUE(names.insert(s.folder + "|" + s.name).second) << s.name;
  std::set<std::string> sheetNames;
  for (const ArtSprite& s : art.sprites) {
    // Sheet sprites must be unique by name across folders too, because some lookups search every
    // folder by name alone. Template pictures are found by their full path, so they may repeat a
    // name.
    if (s.sheet) {
      EXPECT_TRUE(sheetNames.insert(s.name).second) << s.name << " is in two folders";
    }
  }
  for (const char* icon : {"OB_A1", "OB_C2", "HL1_A", "AM", "Soft3", "Mana3"}) {
    EXPECT_TRUE(Uses(art, Lookup::Board, icon)) << icon;
    EXPECT_NE(Sprite(art, icon), nullptr) << icon;
  }
  // A floor, not an exact count, so ordinary content changes do not break the test while a source
  // that stops being read may.
  EXPECT_GT(art.sprites.size(), 2000u);
}

TEST(ContentArtNames, AnUnreadableTableOrCodeListNamesItsFile) {
  struct Case {
    const char* file;
    const char* text;
  };
  // Two kinds of failure: a table cut off in the middle of its JSON, and a code list that parses
  // but is an array where an object is expected.
  for (const Case& c :
       {Case{"tables/Broken.json", "[{\"SpriteName\": "}, Case{artgen::kCodeNamesFile, "[\"img_a\"]"}}) {
    engine::testing::TempFolder content;
    // A valid empty list goes in first, since the code's names are read before the tables and
    // their absence is itself an error. The second case then overwrites it.
    content.Write(artgen::kCodeNamesFile, "{}");
    content.Write(c.file, c.text);
    ContentArt art;
    std::string error;
    EXPECT_FALSE(artgen::CollectContentArt(content.path(), art, error)) << c.file;
    EXPECT_NE(error.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << error;
  }
  engine::testing::TempFolder bare;
  ContentArt art;
  std::string error;
  EXPECT_FALSE(artgen::CollectContentArt(bare.path(), art, error)) << "a content without the code's list";
  EXPECT_NE(error.find("CodeSprites.json"), std::string::npos) << error;
}

// The shipped content asks only for pictures some rule draws, the code's names among them; a copy of it that names
// a sprite no rule draws, from a template, a table or the code's list, lists that name with where it is named.
TEST(ContentArtNames, EveryNameTheContentUsesIsDrawnAndOneNothingDrawsIsListed) {
  const std::filesystem::path shipped = PROJECT_SOURCE_DIR "/content";
  {
    ContentArt art;
    std::string error;
    ASSERT_TRUE(artgen::CollectContentArt(shipped, art, error)) << error;
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // offending names.
    EXPECT_EQ(art.undrawn, std::vector<std::string>{});
    for (const char* name : {"img_map_bubble_medium", "img_progress_green", "img_tag_checked"}) {
      EXPECT_TRUE(Uses(art, Lookup::Board, name)) << name;
      EXPECT_NE(Sprite(art, name), nullptr) << name;
    }
    // The event island's shop finds its price and energy pictures through the island's lookup.
    for (const char* name : {"img_coin", "img_diamond", "img_energy_event"}) EXPECT_TRUE(Uses(art, Lookup::Land, name)) << name;
  }
  struct Case {
    const char* file;
    std::string text;
    std::string line;
  };
  // Each expected line shows its source's form: a template by its path under the templates folder,
  // a table by its file name without extension, a code name by the reason given in the list. The
  // last case replaces the whole list, and its drawable img_progress_green must not be reported.
  const Case cases[] = {
      {"templates/Prefabs/UI/UIOdd.prefab", R"({"components": [{"fields": {"sprite": "Textures/UI/zz_odd_frame"}}]})",
       "template Prefabs/UI/UIOdd.prefab: Textures/UI/zz_odd_frame"},
      {"tables/OddIcons.json", R"([{"Id": 1, "SpriteName": "zz_odd_icon"}])", "table OddIcons: zz_odd_icon"},
      {artgen::kCodeNamesFile, R"({"img_progress_green": "a bar", "zz_odd_button": "the odd panel"})",
       "code the odd panel: zz_odd_button"},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, so the shipped folder stays untouched and one odd name
    // cannot show up in the next case's list.
    engine::testing::TempFolder copy;
    std::filesystem::copy(shipped, copy.path(), std::filesystem::copy_options::recursive);
    copy.Write(c.file, c.text);
    ContentArt art;
    std::string error;
    // An undrawn name is not a collection error: the call still succeeds and leaves it to the
    // caller to fail on a non-empty `undrawn`.
    ASSERT_TRUE(artgen::CollectContentArt(copy.path(), art, error)) << error;
    EXPECT_EQ(art.undrawn, std::vector<std::string>{c.line}) << c.file;
    // A name listed as undrawn must also stay out of the sprites, or the painter would be handed a
    // picture it has no rule for.
    for (const ArtSprite& s : art.sprites) EXPECT_EQ(s.name.find("zz_odd"), std::string::npos) << "drawn: " << s.name;
  }
}

}  // namespace
