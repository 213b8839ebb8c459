/*
 * Paints a few sprites into a temporary folder and checks what the game's lookups find there, then
 * examines single tiles pixel by pixel. ArtCheckTest fills `art` with sprites and their uses; a
 * test removes or doubles sprites, paints, and compares the list that MissingSprites gives for the
 * unchanged uses. ArtTiles writes no files: it paints a tile in memory and probes chosen pixels,
 * averages or differences. Its limits are loose where shading may vary and exact where a pixel
 * must be full or clear.
 */
#include "tools/artgen/ArtCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/assets/Resources.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/render/Texture.h"
#include "game/panels/SpritesManager.h"
#include "tools/artgen/ArtPainter.h"

namespace {

using artgen::ArtSprite;
using artgen::ContentArt;

// A few catalogue entries of different families and a template's picture, painted into a folder that the
// resources read.
class ArtCheckTest : public ::testing::Test {
 protected:
  // Only collects; painting is left to each test, so that it can change `art.sprites` first.
  // `art.uses` stays as collected here, and that is how a removed sprite comes to be reported.
  void SetUp() override {
    artgen::AddCatalogue({PieceType{17000105, 1700, 3, 5, 5, "OB5_C"}, PieceType{18000204, 1800, 2, 4, 4, "HL4_B"},
                          PieceType{5000101, 500, 1, 1, 1, "CH1_A"}, PieceType{7200103, 720, 1, 3, 3, "Soft3"}},
                         art);
    artgen::AddTemplateNames("Prefabs/UI/X.prefab", R"({"components": [{"fields": {"sprite": "UI/Common/img_lock"}}]})",
                             art);
  }
  // Call it after Paint, since the resources are to read the painted files. `quiet` lives until
  // the return, so it spans the lookups.
  std::vector<std::string> Check() {
    engine::Resources::AddSearchFolder(folder.path());
    engine::testing::LogCapture quiet;
    return artgen::MissingSprites(art.uses);
  }
  // Returns void because ASSERT_ needs it. A failure leaves only this helper, and the calling test
  // goes on.
  void Paint() {
    std::string error;
    ASSERT_TRUE(artgen::PaintArt(art.sprites, folder.path(), error)) << error;
  }

  // Declared first, so the app is built before the folder and the art and destroyed after them.
  engine::App app;
  engine::testing::TempFolder folder;
  ContentArt art;
};

TEST_F(ArtCheckTest, PaintedArtAnswersEveryLookupAtPieceSize) {
  Paint();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  auto sprite = SpritesManager::Instance()->GetSpriteById("OB5_C");
  ASSERT_NE(sprite, nullptr);
  // The name is checked as well as the hit: the key OB5_C is answered by a sprite with another
  // name, OB_C2.
  EXPECT_EQ(sprite->name(), "OB_C2");
  EXPECT_EQ(sprite->rect().width, artgen::kTileSize);
  // Ties the picture's pixels to its size on the board: a 64 pixel tile, for instance, needs 50
  // pixels per unit, as 64 * 100 / 50 = 128.
  EXPECT_FLOAT_EQ(sprite->rect().width * 100 / sprite->pixelsPerUnit(), 128) << "native size: a board tile";
  // Compared by name, since a missing land sprite would come back as the default one and not as
  // null.
  EXPECT_EQ(SpritesManager::Instance()->GetLandSpriteById("HL4_B")->name(), "OB_B3");
}

TEST_F(ArtCheckTest, ListsNamesTheArtLacksOrHoldsTwice) {
  // One sprite left out, and a chest (looked up over every folder) drawn in two folders.
  art.sprites.erase(std::remove_if(art.sprites.begin(), art.sprites.end(),
                                   [](const ArtSprite& s) { return s.name == "Soft3"; }),
                    art.sprites.end());
  // A copy, not a reference, because the push_back below may move the vector's elements.
  ArtSprite twice = *std::find_if(art.sprites.begin(), art.sprites.end(),
                                  [](const ArtSprite& s) { return s.name == "CH1_A"; });
  // The same name now stands in two folders, and a lookup over every folder does not settle on
  // either, so the chest is reported just like the sprite that is gone.
  twice.folder = "Textures/UI";
  art.sprites.push_back(twice);
  Paint();
  EXPECT_EQ(Check(), (std::vector<std::string>{"catalogue 5000101: CH1_A", "catalogue 7200103: Soft3"}))
      << "each use once, in content order";
}

TEST_F(ArtCheckTest, ATemplatePictureMissingIsListed) {
  // Drops the sprites that are files of their own and keeps those on sheets. The catalogue's uses
  // are still answered, so the template's picture is the one line expected.
  art.sprites.erase(std::remove_if(art.sprites.begin(), art.sprites.end(), [](const ArtSprite& s) { return !s.sheet; }),
                    art.sprites.end());
  Paint();
  EXPECT_EQ(Check(), std::vector<std::string>{"template Prefabs/UI/X.prefab: UI/Common/img_lock"});
}

TEST_F(ArtCheckTest, TheSameSpritesGiveTheSameBytesAndARepaintDropsStaleFiles) {
  Paint();
  // A second folder painted from the same sprites; the loop below compares the two file by file
  // under the same relative path.
  engine::testing::TempFolder again;
  std::string error;
  ASSERT_TRUE(artgen::PaintArt(art.sprites, again.path(), error)) << error;
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
    if (!e.is_regular_file()) continue;
    ++files;
    const auto rel = std::filesystem::relative(e.path(), folder.path());
    EXPECT_EQ(engine::testing::TempFolder::Read(e.path()), engine::testing::TempFolder::Read(again.path() / rel))
        << rel;
  }
  // Without this floor an empty folder would pass the loop above with nothing compared.
  EXPECT_GE(files, 4);

  const auto templatePicture = folder.path() / "UI/Common/img_lock.png";
  ASSERT_TRUE(std::filesystem::exists(templatePicture));
  art.sprites.erase(std::remove_if(art.sprites.begin(), art.sprites.end(), [](const ArtSprite& s) { return !s.sheet; }),
                    art.sprites.end());
  // Painted into the same folder as before: the picture no longer in the list has to go, while the
  // sheet has to stay.
  Paint();
  EXPECT_FALSE(std::filesystem::exists(templatePicture));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Textures/Building/placeholder_0.sheet"));
}

// Pictures by kind: ground edge to edge, fog translucent and told apart, pieces told apart by kind, the level a
// badge in the corner, and the sprite's name nowhere.
class ArtTiles : public ::testing::Test {
 protected:
  // A failed paint is reported with its error but does not stop the test, as a function that
  // returns a value cannot use ASSERT_.
  std::shared_ptr<engine::Texture> Tile(const ArtSprite& s) {
    std::string error;
    const auto px = artgen::PaintTile(s, error);
    EXPECT_FALSE(px.empty()) << error;
    return engine::Texture::FromPixels(artgen::kTileSize, artgen::kTileSize, px);
  }
  // The painter's bytes as they come, for tests that ask for exact equality or any difference at
  // all.
  static std::vector<uint8_t> Raw(const ArtSprite& s) {
    std::string error;
    return artgen::PaintTile(s, error);
  }
  // Sums the differences of the four channels, so it runs from 0 to 4: opaque black against opaque
  // white gives 3.
  static float Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
  }
  // Pixels that differ between two pictures, and whether all lie in the lower right corner.
  static std::pair<int, bool> Changed(const engine::Texture& a, const engine::Texture& b, int corner) {
    // The 0.01 limit passes over tiny differences: two byte steps in one channel come to about
    // 0.008 and are ignored, three to about 0.012 and count. With `corner` 0 no pixel lies in the
    // corner, so the flag is true only for equal pictures; such callers use the count alone.
    int n = 0;
    bool inCorner = true;
    for (int y = 0; y < artgen::kTileSize; ++y)
      for (int x = 0; x < artgen::kTileSize; ++x)
        if (Distance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.01f) {
          ++n;
          inCorner = inCorner && x >= artgen::kTileSize - corner && y >= artgen::kTileSize - corner;
        }
    return {n, inCorner};
  }
  // The colour is weighted by alpha, so clear pixels do not darken it, while alpha is averaged
  // over the whole tile. A tile half opaque red and half clear gives red 1 and alpha 0.5. At least
  // one pixel must not be fully clear, or the colour divides by zero.
  static engine::Color Mean(const engine::Texture& t) {
    engine::Color m{0, 0, 0, 0};
    for (int y = 0; y < artgen::kTileSize; ++y)
      for (int x = 0; x < artgen::kTileSize; ++x) {
        const engine::Color c = t.GetPixel(x, y);
        m.r += c.r * c.a, m.g += c.g * c.a, m.b += c.b * c.a, m.a += c.a;
      }
    return {m.r / m.a, m.g / m.a, m.b / m.a, m.a / (artgen::kTileSize * artgen::kTileSize)};
  }
  engine::App app;
};

TEST_F(ArtTiles, GroundFillsItsCellAndTheTwoCellsAreTwoShades) {
  const auto a = Tile({"Textures/UI", "main_tile_grass_1", artgen::Picture::Ground, 0, 1, false});
  const auto b = Tile({"Textures/UI", "main_tile_grass_2", artgen::Picture::Ground, 0, 2, false});
  // Walks all four borders at once, top, bottom, left and right. ASSERT stops at the first gap
  // instead of reporting each pixel of an empty edge.
  for (int i = 0; i < artgen::kTileSize; ++i)
    for (auto [x, y] : {std::pair{i, 0}, {i, artgen::kTileSize - 1}, {0, i}, {artgen::kTileSize - 1, i}})
      ASSERT_EQ(a->GetPixel(x, y).a, 1.0f) << "edge to edge, so cells meet without a gap: " << x << "," << y;
  // The limit is about eight byte steps summed over the channels: enough to tell neighbouring
  // cells apart, with both still the same green.
  EXPECT_GT(Distance(Mean(*a), Mean(*b)), 0.03f);
  const engine::Color grass = Mean(*a);
  EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b) << "green";
}

TEST_F(ArtTiles, LockedCloudIsThickAndTheUnlockedMistLetsTheGroundThrough) {
  const auto cloud = Tile({"Textures/UI", "main_fog_cloud_1", artgen::Picture::Cloud, 0, 1, false});
  const auto mist = Tile({"Textures/UI", "main_fog_veil", artgen::Picture::Mist, 0, 0, false});
  const int mid = artgen::kTileSize / 2;
  EXPECT_GT(cloud->GetPixel(mid, mid).a, 0.8f);
  EXPECT_LT(cloud->GetPixel(0, 0).a, 0.5f) << "a soft edge";
  // Unlike the cloud, the mist has no thin edge: a corner, the middle and a point on the right
  // border all keep to the same range of alpha.
  for (auto [x, y] : {std::pair{0, 0}, {mid, mid}, {artgen::kTileSize - 1, 3}}) {
    EXPECT_GT(mist->GetPixel(x, y).a, 0.3f);
    EXPECT_LT(mist->GetPixel(x, y).a, 0.8f) << "the ground shows through";
  }
  EXPECT_NE(Raw({"Textures/UI", "main_fog_cloud_2", artgen::Picture::Cloud, 0, 2, false}),
            Raw({"Textures/UI", "main_fog_cloud_1", artgen::Picture::Cloud, 0, 1, false}))
      << "the three clouds differ";
}

// The tutorial's hand points with its fingertip where the hand template puts the hand's point, and the pressing
// hand is told apart from the open one.
TEST_F(ArtTiles, TheHandPointsItsFingerUpAndThePressingOneDiffers) {
  EXPECT_EQ(artgen::PictureOf("img_guide_hand", Define::PieceType::UNKNOW), artgen::Picture::Hand);
  EXPECT_EQ(artgen::PictureOf("img_guide_hand_press", Define::PieceType::UNKNOW), artgen::Picture::HandPress);
  const auto open = Tile({"Textures/UI", "img_guide_hand", artgen::Picture::Hand, 0, 0, false});
  const auto press = Tile({"Textures/UI", "img_guide_hand_press", artgen::Picture::HandPress, 0, 0, false});
  // Rows count from the top, so the fingertip at y 8 is above the palm at y 44. These points are
  // fixed pixels and must move with the drawing if the tile size or the hand changes.
  EXPECT_GT(open->GetPixel(26, 8).a, 0.9f) << "the fingertip";
  EXPECT_EQ(open->GetPixel(40, 8).a, 0) << "the finger stands alone above the fist";
  EXPECT_GT(open->GetPixel(32, 44).a, 0.9f) << "the palm";
  const engine::Color skin = open->GetPixel(32, 44);
  EXPECT_TRUE(skin.r > skin.g && skin.g > skin.b) << "skin coloured";
  EXPECT_GT(Distance(Mean(*open), Mean(*press)), 0.01f);
  // The same pixel in both pictures, 9 to the right of the fingertip and 2 below it: clear beside
  // the open hand, covered by the ring of the pressing one.
  EXPECT_EQ(open->GetPixel(35, 10).a, 0);
  EXPECT_GT(press->GetPixel(35, 10).a, 0.3f) << "the pressing hand's ring round the fingertip";
}

// The interface's shapes the code and templates ask for by name, each drawn as what it is.
TEST_F(ArtTiles, TheInterfaceShapesAreDrawnAsWhatTheyAre) {
  using P = artgen::Picture;
  // The piece kind passed below is UNKNOW throughout, so the name alone decides. The last row pins
  // the fallback: a name of no known family is Other.
  const std::pair<const char*, P> kinds[] = {
      {"img_map_bubble_long", P::Bubble},       {"img_map_progress_green_left", P::Bar},
      {"img_progress_green_mini_middle", P::Bar}, {"img_progress_green", P::Bar},
      {"box_collection_basebox_yellow", P::Card}, {"img_tag_unchecked", P::Tab},
      {"img_red_point", P::Notice},             {"effect_burst", P::Burst},
      {"zz_unknown_frame", P::Other}};
  for (const auto& [name, picture] : kinds)
    EXPECT_EQ(artgen::PictureOf(name, Define::PieceType::UNKNOW), picture) << name;
  const int last = artgen::kTileSize - 1, mid = artgen::kTileSize / 2;

  // A bubble's tail hangs under its middle, pointing at its piece; beside the tail the ground shows.
  const auto bubble = Tile({"Textures/UI", "img_map_bubble_medium", P::Bubble, 0, 0});
  // The middle is body, and four rows above the foot only the tail is left: filled at the centre
  // column, clear at x 8.
  EXPECT_EQ(bubble->GetPixel(mid, mid).a, 1.0f);
  EXPECT_GT(bubble->GetPixel(mid, last - 4).a, 0.9f) << "the tail";
  EXPECT_EQ(bubble->GetPixel(8, last - 4).a, 0) << "beside the tail";
  const engine::Color paper = bubble->GetPixel(mid, mid);
  EXPECT_TRUE(paper.r > 0.95f && paper.g > 0.95f && paper.b > 0.95f) << "white, for its view's tint";

  // A bar's segments are green and rounded only at the bar's own ends.
  struct Segment {
    const char* name;
    bool roundLeft, roundRight;
  };
  for (const Segment& seg : {Segment{"img_map_progress_green_left", true, false},
                             Segment{"img_progress_green_mini_middle", false, false},
                             Segment{"img_map_progress_green_right", false, true},
                             Segment{"img_progress_green", true, true}}) {
    const auto bar = Tile({"Textures/UI", seg.name, P::Bar, 0, 0});
    const engine::Color body = bar->GetPixel(mid, artgen::kTileSize * 5 / 8);
    EXPECT_TRUE(body.a == 1.0f && body.g > body.r && body.g > body.b) << seg.name << ": green";
    // The corner is probed one pixel in, because column 0 is clear on a side that joins another
    // segment and would look round there. Each comparison holds both ways: for the left segment
    // (1,1) must be clear and the upper right corner filled, for the middle one both corners must
    // be filled.
    EXPECT_EQ(bar->GetPixel(1, 1).a == 0, seg.roundLeft) << seg.name << ": its upper left corner";
    EXPECT_EQ(bar->GetPixel(last - 1, 1).a == 0, seg.roundRight) << seg.name << ": its upper right corner";
    // The opposite of the corner test: a rounded left end reaches column 0 at mid height, a joined
    // one leaves it clear.
    EXPECT_EQ(bar->GetPixel(0, mid).a == 0, !seg.roundLeft) << seg.name << ": a pixel of gap to the step before";
  }

  // A tab is rounded at its top and meets its page along its foot; the chosen one stands out. A gift's card is
  // gold beside a plain one.
  const auto chosen = Tile({"Textures/UI", "img_tag_checked", P::Tab, 0, 0});
  const auto other = Tile({"Textures/UI", "img_tag_unchecked", P::Tab, 0, 0});
  // Probed three rows down and one column in, where only a rounded top leaves the tile clear; the
  // same column is full on the last row.
  EXPECT_EQ(chosen->GetPixel(1, 3).a, 0);
  EXPECT_EQ(chosen->GetPixel(1, last).a, 1.0f);
  EXPECT_GT(Distance(Mean(*chosen), Mean(*other)), 0.1f);
  const engine::Color gold = Mean(*Tile({"Textures/UI", "box_collection_basebox_yellow", P::Card, 0, 0}));
  const engine::Color plain = Mean(*Tile({"Textures/UI", "box_collection_basebox", P::Card, 0, 0}));
  // Red minus blue measures how yellow a card is: a neutral grey gives 0, and the gold card must
  // exceed the plain one by 0.2.
  EXPECT_GT(gold.r - gold.b, plain.r - plain.b + 0.2f);

  // The notice mark is a red disc in a white ring, its corners clear.
  const auto notice = Tile({"Textures/UI", "img_red_point", P::Notice, 0, 0, false});
  // The three samples go outwards: the disc a little off its centre, the ring near the top border,
  // then the empty corner.
  const engine::Color red = notice->GetPixel(mid + 6, mid + 6);
  EXPECT_TRUE(red.a == 1.0f && red.r > 0.8f && red.g < 0.3f) << "red";
  const engine::Color ring = notice->GetPixel(mid, 5);
  EXPECT_TRUE(ring.r > 0.9f && ring.g > 0.9f && ring.b > 0.9f) << "a white ring";
  EXPECT_EQ(notice->GetPixel(0, 0).a, 0);

  // The merge's flash is light over the piece: bright in its middle and nothing at its edges, so it is no square.
  const auto burst = Tile({"Textures/UI", "effect_burst", P::Burst, 0, 0, false});
  EXPECT_GT(burst->GetPixel(mid, mid).a, 0.9f);
  // Corners and middles of the sides. The limit allows a faint rest of the fade, up to alpha 7 of
  // 255, which a hard square edge would far exceed.
  for (auto [x, y] : {std::pair{0, 0}, {mid, 0}, {0, mid}, {last, last}, {last, mid}})
    EXPECT_LT(burst->GetPixel(x, y).a, 0.03f) << x << "," << y;
}

// The event island's own pictures: its ground and bridge cells, its two fogs, its portal and event panels, its
// token and its energy, and its pieces drawn as the main board's kinds.
TEST_F(ArtTiles, TheEventIslandsNamesAreDrawnAsWhatTheyAre) {
  using P = artgen::Picture;
  using K = Define::PieceType;
  // Some rows are there as pairs. IslandEnergy2 stands twice because its name must win over the
  // kind, with CURRENCY as with UNKNOW; E1_A3 and E1_A3Fake show that the ending changes the
  // picture; the E1_ names of rock and chest must be recognised behind their prefix.
  const std::tuple<const char*, K, P> kinds[] = {
      {"island_ground_1", K::UNKNOW, P::Ground},         {"island_ground_bridge", K::UNKNOW, P::Bridge},
      {"island_fog_dark", K::UNKNOW, P::Cloud},          {"island_fog_dark_cell", K::UNKNOW, P::Cloud},
      {"island_fog_light", K::UNKNOW, P::Mist},          {"img_portal_tutorial", K::UNKNOW, P::Portal},
      {"img_event_tutorial_bg", K::UNKNOW, P::Portal},   {"img_token_tutorial", K::UNKNOW, P::Token},
      {"IslandEnergy2", K::UNKNOW, P::EventEnergy},      {"IslandEnergy2", K::CURRENCY, P::EventEnergy},
      {"E1_A3", K::UNKNOW, P::House},                    {"E1_A3Fake", K::UNKNOW, P::Building},
      {"E1_OB2_A", K::UNKNOW, P::Rock},                  {"E1_CH1_A", K::UNKNOW, P::Chest},
      {"img_island_drag", K::UNKNOW, P::Lock}};
  for (const auto& [name, kind, picture] : kinds) EXPECT_EQ(artgen::PictureOf(name, kind), picture) << name;
  // A bridge is planks over water, not grass.
  const auto bridge = Tile({"Textures/Event", "island_ground_bridge", P::Bridge, 0, 0, false});
  const auto ground = Tile({"Textures/Event", "island_ground_1", P::Ground, 0, 0, false});
  const engine::Color plank = Mean(*bridge), grass = Mean(*ground);
  EXPECT_GT(plank.r, plank.g) << "wood brown";
  EXPECT_GT(grass.g, grass.r) << "grass green";
  EXPECT_GT(bridge->GetPixel(artgen::kTileSize / 2, artgen::kTileSize / 2).a, 0.99f) << "edge to edge, no hole";
}

// The settings panel's plates take the colour their name says, and a switch that is off is struck through in red.
TEST_F(ArtTiles, TheSettingsPlatesAndSwitchesAreDrawnAsWhatTheySay) {
  using P = artgen::Picture;
  // Colour and size words in a button's name do not change its picture, which is Plate for all
  // four, while on and off are separate pictures.
  const std::pair<const char*, P> kinds[] = {{"btn_green_small", P::Plate},  {"btn_red_long1", P::Plate},
                                             {"btn_gray_medium", P::Plate},  {"btn_blue_long1", P::Plate},
                                             {"icon_music_on", P::Music},    {"icon_music_off", P::MusicOff},
                                             {"icon_voice_on", P::Sound},    {"icon_voice_off", P::SoundOff}};
  for (const auto& [name, picture] : kinds) EXPECT_EQ(artgen::PictureOf(name, Define::PieceType::UNKNOW), picture) << name;
  // The three sprites share the Plate picture and differ in name only, so the painter has to take
  // the colour from the name.
  const engine::Color green = Mean(*Tile({"Textures/UI", "btn_green_small", P::Plate, 0, 0, false}));
  const engine::Color red = Mean(*Tile({"Textures/UI", "btn_red_small", P::Plate, 0, 0, false}));
  const engine::Color blue = Mean(*Tile({"Textures/UI", "btn_blue_long1", P::Plate, 0, 0, false}));
  EXPECT_GT(green.g, green.r);
  EXPECT_GT(red.r, red.g);
  EXPECT_GT(blue.b, blue.r);
  const auto on = Tile({"Textures/UI", "icon_music_on", P::Music, 0, 0, false});
  const auto off = Tile({"Textures/UI", "icon_music_off", P::MusicOff, 0, 0, false});
  const int mid = artgen::kTileSize / 2;
  const engine::Color strike = off->GetPixel(mid, mid);
  EXPECT_GT(strike.r, 0.8f);
  EXPECT_LT(strike.g, 0.3f) << "a red stroke across the middle";
  // The stroke must come from the off picture: the same pixel of the plain note has another red
  // value.
  EXPECT_NE(on->GetPixel(mid, mid).r, strike.r);
}

// The red worker on the board is a figure of its own, not the main screen's worker icon.
TEST_F(ArtTiles, TheRedWorkersFigureIsNotTheWorkerIcon) {
  using P = artgen::Picture;
  // Both names contain "worker", so the red one must be told apart before the general name
  // matches.
  EXPECT_EQ(artgen::PictureOf("img_red_worker", Define::PieceType::UNKNOW), P::RedWorker);
  EXPECT_EQ(artgen::PictureOf("img_worker", Define::PieceType::UNKNOW), P::Worker);
  const auto red = Tile({"Textures/UI", "img_red_worker", P::RedWorker, 0, 0, false});
  const auto worker = Tile({"Textures/UI", "img_worker", P::Worker, 0, 0, false});
  // An eighth of the tile must differ, which for a 64 pixel tile would be 512 of 4096 pixels, so a
  // few changed details are not enough.
  EXPECT_GT(Changed(*red, *worker, 0).first, artgen::kTileSize * artgen::kTileSize / 8);
}

TEST_F(ArtTiles, KindsDifferTheLevelIsABadgeAndTheNameIsNotDrawn) {
  using P = artgen::Picture;
  // The sprite the rest is measured against; the copies below change one field each, so a
  // difference can be put down to that field.
  const ArtSprite house{"Textures/Building", "A2", P::House, 11, 2};
  const auto h = Tile(house);
  EXPECT_EQ(h->GetPixel(0, artgen::kTileSize - 1).a, 0) << "a piece leaves its cell's corners to the ground";
  // Folder and name differ here too, but the number and the level stay the same, and the check on
  // the renamed house shows that the name adds nothing to the picture.
  for (const ArtSprite& other : {ArtSprite{"Textures/Plant", "PR_A2", P::Plant, 11, 2},
                                 ArtSprite{"Textures/Currency", "Soft2", P::Coins, 11, 2},
                                 ArtSprite{"Textures/Event", "CH2_A", P::Chest, 11, 2},
                                 ArtSprite{"Textures/Building", "OB_A2", P::Rock, 11, 2}})
    EXPECT_GT(Changed(*h, *Tile(other), 0).first, artgen::kTileSize * artgen::kTileSize / 8) << other.name;

  ArtSprite renamed = house;
  renamed.name = "Z9";
  EXPECT_EQ(Raw(renamed), Raw(house)) << "nothing of the name is drawn";

  // The badge: a dark disc in the lower right corner, its figure light; later levels draw richer pictures.
  auto badgePixels = [](const engine::Texture& t) {
    int n = 0;
    for (int y = artgen::kTileSize - 24; y < artgen::kTileSize; ++y)
      for (int x = artgen::kTileSize - 24; x < artgen::kTileSize; ++x)
        if (Distance(t.GetPixel(x, y), engine::Color::FromBytes(52, 58, 92, 255)) < 0.05f) ++n;
    return n;
  };
  // Level 0 has no figure to show and so no badge, the same result as switching `badge` off on a
  // sprite of level 2.
  ArtSprite levelless = house, richer = house;
  levelless.level = 0;
  richer.level = 8;
  EXPECT_GT(badgePixels(*h), 80);
  EXPECT_LT(badgePixels(*Tile(levelless)), 10);
  EXPECT_GT(Changed(*h, *Tile(richer), 0).first, artgen::kTileSize * artgen::kTileSize / 8);
  ArtSprite unbadged = house;
  unbadged.badge = false;
  EXPECT_LT(badgePixels(*Tile(unbadged)), 10) << "a sprite without its badge";
}

}  // namespace
