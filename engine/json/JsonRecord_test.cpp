/*
 * Pins the exact text that records produce, what reading accepts or refuses, and the ordering
 * rules of OrderedMap that saved maps rely on. The tests write or read small sample records, or
 * plain containers and numbers, and compare text, members or error messages. Each test builds its
 * own values, so none depends on another having run. A change of field order, number format or
 * error wording shows up here as a failure.
 */
#include "engine/json/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <list>
#include <map>
#include <random>
#include <vector>

#include "engine/json/OrderedMap.h"

namespace engine::json {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// The gap before PLANT shows that the enum's number, 4, is saved and not its position in the list.
enum class Kind { UNKNOW = 0, BUILDING = 1, PLANT = 4 };
enum Source { Normal = 0, Merge = 2 };

using engine::OrderedMap;

struct Loot {
  std::string id;
  int count = 0;
  JSON_RECORD(Loot, id, count)
};

struct Piece {
  std::string obid;
  int objectIndex = 0;
  Kind dataType = Kind::UNKNOW;
  bool isBase = false;
  float x = 0;
  double startTime = 0;
  Source source = Normal;
  // This and buildingIndexs are the two ways to hold nothing, a null pointer and an empty
  // optional; both are written as null.
  std::shared_ptr<OrderedMap<std::string, int>> loots;
  std::optional<std::vector<int>> buildingIndexs;
  JSON_RECORD(Piece, obid, objectIndex, dataType, isBase, x, startTime, source, loots, buildingIndexs)
};

struct Board {
  // Integer keys become text in JSON, so piece 12 is stored under "12".
  OrderedMap<int, Piece> pieces;
  std::vector<Loot> lootList;
  int objectIndex = 0;
  JSON_RECORD(Board, pieces, lootList, objectIndex)
};

// A record whose constructor already fills things, like the game's newer save versions do.
class Settings {
 public:
  Settings() { tags.push_back("default"); }
  int version = 8;
  std::string language = "English";
  std::vector<std::string> tags;
  OrderedMap<std::string, int> switches{{"music", 1}, {"sound", 1}};
  Loot nested{"chest", 3};
  unsigned char volume = 200;

 private:
  int secret_ = 5;  // not listed: never written or read

 public:
  int secret() const { return secret_; }
  JSON_RECORD(Settings, version, language, tags, switches, nested, volume)
};

// Its fields use the JsonFields overloads declared beside the engine's value types, which are
// found through the namespace of those types.
struct Ship {
  Vector3 position{1.5f, -2, 0.1f};
  std::vector<Vector2> path{{0, 1}};
  Color tint;
  JSON_RECORD(Ship, position, path, tint)
};

struct Row {
  int id = 0;
  std::string name;
  friend auto JsonFields(const Row*) {
    // The alias matters only for reading, and only when no exact "name" is present; writing uses
    // "name".
    return std::tuple{Field("Id", &Row::id), Field("name", &Row::name).Alias("Name")};
  }
};

// Key 12 is inserted before 3 and coin before apple, so a writer that sorted keys would fail here.
// The second piece sets only obid, which shows how defaults are written.
TEST(JsonWrite, RecordsAreCompactInDeclarationOrderWithEnumsAsNumbers) {
  Board board;
  Piece& p = board.pieces[12];
  p.obid = "BuildingA_3";
  p.objectIndex = 12;
  p.dataType = Kind::PLANT;
  p.isBase = true;
  p.x = 0.1f;
  p.startTime = 1700000000;
  p.source = Merge;
  p.loots = std::make_shared<OrderedMap<std::string, int>>();
  (*p.loots)["coin"] = 3;
  (*p.loots)["apple"] = 1;
  board.pieces[3].obid = "Tree_1";
  board.lootList.push_back({"gem", 2});
  board.objectIndex = 12;

  EXPECT_EQ(ToText(board),
            R"({"pieces":{"12":{"obid":"BuildingA_3","objectIndex":12,"dataType":4,"isBase":true,"x":0.1,)"
            R"("startTime":1700000000.0,"source":2,"loots":{"coin":3,"apple":1},"buildingIndexs":null},)"
            R"("3":{"obid":"Tree_1","objectIndex":0,"dataType":0,"isBase":false,"x":0.0,"startTime":0.0,)"
            R"("source":0,"loots":null,"buildingIndexs":null}},"lootList":[{"id":"gem","count":2}],)"
            R"("objectIndex":12})");
}

TEST(JsonWrite, NothingAtTheTopIsNull) {
  EXPECT_EQ(ToText(std::optional<Loot>{}), "null");
  EXPECT_EQ(ToText(std::shared_ptr<Loot>{}), "null");
  EXPECT_EQ(ToText(nullptr), "null");
  EXPECT_EQ(ToText(std::vector<int>{1, 2}), "[1,2]");
  EXPECT_EQ(ToText(std::string("2024-01-02 03:04:05")), R"("2024-01-02 03:04:05")");
}

TEST(JsonWrite, StringsAreEscapedAndIllFormedUtf8IsReplaced) {
  EXPECT_EQ(ToText(std::string("a\"b\\c\n\t\x01 é 中")), R"("a\"b\\c\n\t\u0001 é 中")");
  // A lone continuation byte, a surrogate and a truncated sequence would make the record unreadable as JSON:
  // each maximal ill-formed subpart becomes one U+FFFD, and a replacement character already there stays.
  std::string bad = "x\x80y\xED\xA0\x80\xEF\xBF\xBD\xE4\xB8";
  std::string text = ToText(bad);
  const std::string r = "\xEF\xBF\xBD";
  // After y come three replacements for the surrogate, since ED cannot be followed by A0 and each
  // byte counts alone, then the U+FFFD that was already there, then one for the truncated E4 B8:
  // five in a row.
  EXPECT_EQ(text, "\"x" + r + "y" + r + r + r + r + r + "\"");
  std::string back;
  EXPECT_TRUE(TryFromText(text, back));
}

// The exponent form starts at 1e15 and below 1e-5, which is why 16777216 is written out and 1e20
// is not. The digits are the fewest that identify the value at its width, so one third needs eight
// as a float.
TEST(JsonWrite, FloatsAreShortestAtTheirOwnWidthWithADigitAfterThePoint) {
  struct Case {
    float f;
    const char* text;
  };
  for (auto [f, text] : std::vector<Case>{{0.1f, "0.1"},
                                          {1.0f, "1.0"},
                                          {-2.5f, "-2.5"},
                                          {100.0f, "100.0"},
                                          {1.0f / 3, "0.33333334"},
                                          {16777216.0f, "16777216.0"},
                                          {1e20f, "1.0e+20"},
                                          {1.5e-7f, "1.5e-07"},
                                          {-0.0f, "-0.0"}}) {
    EXPECT_EQ(ToText(f), text) << text;
  }
  EXPECT_EQ(ToText(0.1), "0.1");
  // The float nearest 0.1 is not the double nearest 0.1, so widening it first brings out the extra
  // digits.
  EXPECT_EQ(ToText(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(ToText(1e300), "1.0e+300");
  EXPECT_EQ(ToText(std::numeric_limits<float>::quiet_NaN()), R"("NaN")");
  EXPECT_EQ(ToText(-std::numeric_limits<double>::infinity()), R"("-Infinity")");
}

// Random bit patterns spread over both signs and the whole range of exponents; the fixed seed
// makes a failure repeatable.
TEST(JsonRoundTrip, FloatsComeBackBitForBit) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = static_cast<uint32_t>(rng());
    float f = std::bit_cast<float>(bits);
    uint64_t wide = (static_cast<uint64_t>(rng()) << 32) | rng();
    double d = std::bit_cast<double>(wide);
    // NaN is written as one word, which drops its sign and payload bits, so it cannot come back
    // bit for bit.
    if (std::isnan(f) || std::isnan(d)) continue;
    float f2 = 1;
    double d2 = 1;
    ASSERT_TRUE(TryFromText(ToText(f), f2));
    ASSERT_TRUE(TryFromText(ToText(d), d2));
    // Comparing bits rather than values tells -0.0 from 0.0, which compare equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(f2), bits) << ToText(f);
    ASSERT_EQ(std::bit_cast<uint64_t>(d2), wide) << ToText(d);
  }
  // Infinity takes the quoted form, and random bits would hardly ever produce it.
  float inf = 0;
  ASSERT_TRUE(TryFromText(ToText(std::numeric_limits<float>::infinity()), inf));
  EXPECT_EQ(inf, std::numeric_limits<float>::infinity());
}

TEST(JsonRoundTrip, BoardComesBackEqual) {
  Board board;
  // Neither ascending nor descending, so the order check below fails if the map or the reader
  // sorts.
  for (int i : {7, 2, 9}) {
    Piece& p = board.pieces[i];
    p.obid = "Piece" + std::to_string(i);
    p.objectIndex = i;
    p.dataType = Kind::BUILDING;
    p.x = i * 0.7f;
    p.buildingIndexs = std::vector<int>{i, i + 1};
  }
  board.pieces[2].loots = std::make_shared<OrderedMap<std::string, int>>();
  (*board.pieces[2].loots)["z"] = 1;
  (*board.pieces[2].loots)["a"] = 2;

  Board back;
  ASSERT_TRUE(TryFromText(ToText(board), back));
  // Equal text stands in for record equality; the members checked below guard against both texts
  // having lost the same thing.
  EXPECT_EQ(ToText(back), ToText(board));
  std::vector<int> order;
  for (auto& [k, v] : back.pieces) order.push_back(k);
  EXPECT_THAT(order, ElementsAre(7, 2, 9));
  EXPECT_THAT(*back.pieces[2].loots, ElementsAre(Pair("z", 1), Pair("a", 2)));
  EXPECT_EQ(back.pieces[9].dataType, Kind::BUILDING);
  EXPECT_EQ(back.pieces[9].x, 9 * 0.7f);
  EXPECT_FALSE(back.pieces[7].loots);
}

TEST(JsonRead, OlderAndNewerTextsFillWhatTheyCan) {
  Settings s;
  // No "version" (older save), an unknown "removedField", a language of another case.
  ASSERT_TRUE(TryFromText(R"({"removedField":[1,{"a":2}],"language":"French","volume":7})", s));
  EXPECT_EQ(s.version, 8);
  EXPECT_EQ(s.language, "French");
  EXPECT_EQ(s.volume, 7);
  EXPECT_EQ(s.nested.id, "chest");
  EXPECT_EQ(s.secret(), 5);
}

// A list grows at its end, while a map key already present is assigned and keeps its place: sound
// turns to 0 but stays between music and the new vibrate. nested is read field by field into the
// existing record, so its id survives a text that gives only count.
TEST(JsonRead, ConstructorCollectionsAreFilledInPlace) {
  Settings s;
  ASSERT_TRUE(TryFromText(R"({"tags":["saved"],"switches":{"sound":0,"vibrate":1},"nested":{"count":9}})", s));
  EXPECT_THAT(s.tags, ElementsAre("default", "saved"));
  EXPECT_THAT(s.switches, ElementsAre(Pair("music", 1), Pair("sound", 0), Pair("vibrate", 1)));
  EXPECT_EQ(s.nested.id, "chest");
  EXPECT_EQ(s.nested.count, 9);
}

TEST(JsonRead, LenientValues) {
  Settings s;
  // Null where nothing can be held keeps the value; numbers as text and text as numbers are taken.
  ASSERT_TRUE(TryFromText(R"({"version":"12","language":3.5,"tags":null,"nested":null})", s));
  EXPECT_EQ(s.version, 12);
  EXPECT_EQ(s.language, "3.5");
  EXPECT_THAT(s.tags, ElementsAre("default"));
  EXPECT_EQ(s.nested.count, 3);

  Piece p;
  // Set first, so that the null in the text has something to clear.
  p.loots = std::make_shared<OrderedMap<std::string, int>>();
  ASSERT_TRUE(TryFromText(R"({"loots":null,"buildingIndexs":[4],"objectIndex":5.0,"x":"0.25"})", p));
  EXPECT_FALSE(p.loots);
  EXPECT_THAT(*p.buildingIndexs, ElementsAre(4));
  EXPECT_EQ(p.objectIndex, 5);
  EXPECT_EQ(p.x, 0.25f);
}

TEST(JsonRead, NamesAliasesAndCase) {
  Row row;
  ASSERT_TRUE(TryFromText(R"({"Id":4,"Name":"old"})", row));
  EXPECT_EQ(row.id, 4);
  EXPECT_EQ(row.name, "old");
  EXPECT_EQ(ToText(row), R"({"Id":4,"name":"old"})");

  Loot loot;
  // Without the option these keys match nothing, and the read still succeeds because unknown keys
  // are ignored.
  ASSERT_TRUE(TryFromText(R"({"ID":"a","Count":2})", loot));
  EXPECT_EQ(loot.id, "");
  ASSERT_TRUE(TryFromText(R"({"ID":"a","Count":2,"count":3})", loot, {.caseInsensitiveKeys = true}));
  EXPECT_EQ(loot.id, "a");
  EXPECT_EQ(loot.count, 3);  // an exact match wins over one ignoring case
}

// An empty where matches any message, as the wording for bad syntax comes from the JSON library.
// Otherwise the path joins fields, map keys and list positions counted from 0, so lootList.1 is
// the second item. A bad key such as x1 appears in its own path because it is converted inside the
// same try as its value.
TEST(JsonRead, FailuresNameWhereTheyHappened) {
  struct Case {
    const char* text;
    const char* where;
  };
  for (auto [text, where] : std::vector<Case>{
           {"{", ""},
           {"", ""},
           {R"({"pieces":{"12":{"objectIndex":"twelve"}}})", "pieces.12.objectIndex: expected an integer"},
           {R"({"pieces":{"x1":{}}})", "pieces.x1: map key \"x1\""},
           {R"({"pieces":{"1":{"objectIndex":3000000000}}})", "pieces.1.objectIndex: expected an integer in range"},
           {R"({"pieces":{"1":{"objectIndex":1.5}}})", "pieces.1.objectIndex"},
           {R"({"pieces":{"1":{"isBase":1}}})", "pieces.1.isBase: expected true or false"},
           {R"({"lootList":[{"id":"a"},{"count":[]}]})", "lootList.1.count"},
           {R"({"lootList":{}})", "lootList: expected an array"},
           {R"([1,2])", "expected an object"},
       }) {
    // A new board for each case, since a failed read may leave it partly filled.
    Board board;
    ReadResult result = TryFromText(text, board);
    EXPECT_FALSE(result.ok) << text;
    EXPECT_THAT(result.error, HasSubstr(where)) << text;
  }
  Board board;
  EXPECT_THROW(FromText("{", board), ReadError);
}

TEST(JsonRead, OtherContainersAndTopLevelValues) {
  std::map<int, std::list<std::string>> m;
  ASSERT_TRUE(TryFromText(R"({"3":["a"],"-1":["b","c"]})", m));
  // std::map sorts its keys, so -1 comes out first although the text began with 3.
  EXPECT_EQ(ToText(m), R"({"-1":["b","c"],"3":["a"]})");

  std::array<int, 3> fixed{};
  ASSERT_TRUE(TryFromText("[1,2,3]", fixed));
  EXPECT_THAT(fixed, ElementsAre(1, 2, 3));
  // A std::array must match in count, and the mismatch is raised before any element is assigned.
  EXPECT_FALSE(TryFromText("[1,2]", fixed));

  Json raw;
  ASSERT_TRUE(TryFromText(R"({"b":1,"a":[true]})", raw));
  EXPECT_EQ(ToText(raw), R"({"b":1,"a":[true]})");

  Ship ship;
  EXPECT_EQ(ToText(ship), R"({"position":{"x":1.5,"y":-2.0,"z":0.1},"path":[{"x":0.0,"y":1.0}],)"
                          R"("tint":{"r":0.0,"g":0.0,"b":0.0,"a":1.0}})");
  // Only y is given, so x and z keep the values from the initialiser.
  ASSERT_TRUE(TryFromText(R"({"position":{"y":7}})", ship));
  EXPECT_EQ(ship.position, Vector3(1.5f, 7, 0.1f));

  // An empty pointer gets a new Loot before the fields are read into it.
  std::unique_ptr<Loot> owned;
  ASSERT_TRUE(TryFromText(R"({"id":"x"})", owned));
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->id, "x");
}

// Texts as a failing disk or a hostile download leaves them: each is a ReadError naming its fault, never a crash.
std::string Nested(size_t depth, std::string_view open, std::string_view close, std::string_view inner = "1") {
  // Repeats open, adds inner, then repeats close: depth 2 with square brackets gives [[1]].
  std::string text;
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// Depth is checked while parsing, before any field is looked at, so those errors carry no path
// even where the type is wrong too. The outer object counts as a level: with 511 arrays inside it
// the total is 512 and the text parses, failing only because lootList.0 is an array; with 512
// arrays the total is 513. The float cases exceed the largest float, about 3.4028e38, though a
// double holds them.
TEST(JsonRead, DamagedTextsAreReadErrors) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"arrays 100,000 deep where an integer goes",
       R"({"pieces":{"1":{"objectIndex":)" + Nested(100'000, "[", "]") + "}}}", "nested deeper than 512 levels"},
      {"objects 100,000 deep", Nested(100'000, R"({"a":)", "}"), "nested deeper than 512 levels"},
      {"unclosed arrays 100,000 deep", std::string(100'000, '['), "nested deeper than 512 levels"},
      {"one level past the limit", R"({"lootList":)" + Nested(kMaxJsonDepth, "[", "]") + "}",
       "nested deeper than 512 levels"},
      {"at the limit the type is what fails", R"({"lootList":)" + Nested(kMaxJsonDepth - 1, "[", "]") + "}",
       "lootList.0: expected an object"},
      {"float past its range", R"({"pieces":{"1":{"x":1e39}}})", "pieces.1.x: expected a number in range"},
      {"negative float past its range", R"({"pieces":{"1":{"x":-3.5e38}}})", "pieces.1.x: expected a number in range"},
      {"float past its range as text", R"({"pieces":{"1":{"x":"1e39"}}})", "pieces.1.x: expected a number in range"},
  };
  for (const Case& c : cases) {
    Board board;
    ReadResult result = TryFromText(c.text, board);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_THAT(result.error, HasSubstr(c.error)) << c.name;
  }
}

// The range check runs on the double before it is narrowed. 3.4028234e38 is slightly below the
// largest float and rounds to it, infinity is exempt because it is not finite, and 1e-50 lies
// below the smallest subnormal float, so it becomes 0.
TEST(JsonRead, NumbersAtTheEdgesOfTheirRangeStillRead) {
  Piece piece;
  ASSERT_TRUE(TryFromText(R"({"x":3.4028234e38,"startTime":1e300})", piece));
  EXPECT_EQ(piece.x, std::numeric_limits<float>::max());
  EXPECT_EQ(piece.startTime, 1e300);
  ASSERT_TRUE(TryFromText(R"({"x":"-Infinity"})", piece)) << "the written form of an infinite value";
  EXPECT_EQ(piece.x, -std::numeric_limits<float>::infinity());
  ASSERT_TRUE(TryFromText(R"({"x":1e-50})", piece)) << "too small to hold is zero, not out of range";
  EXPECT_EQ(piece.x, 0.0f);
}

TEST(OrderedMap, KeepsInsertionOrderThroughEraseAndReplace) {
  OrderedMap<std::string, int> m{{"c", 1}, {"a", 2}, {"b", 3}};
  m["a"] = 20;
  m["d"] = 4;
  // c is the first entry, so erasing it shifts all the others, and lookups have to find them at
  // their new places.
  EXPECT_EQ(m.erase("c"), 1u);
  EXPECT_EQ(m.erase("zz"), 0u);
  EXPECT_THAT(m, ElementsAre(Pair("a", 20), Pair("b", 3), Pair("d", 4)));
  EXPECT_EQ(m.at("d"), 4) << "lookups follow the entries that moved up";
  EXPECT_EQ(m.find("b")->second, 3);
  EXPECT_FALSE(m.contains("c"));
  EXPECT_THROW(m.at("c"), std::out_of_range);
  m["c"] = 5;
  EXPECT_THAT(m, ElementsAre(Pair("a", 20), Pair("b", 3), Pair("d", 4), Pair("c", 5))) << "a returning key goes last";

  OrderedMap<std::string, int> copy;
  copy = m;
  // Emptying the source would break the copy's lookups if they still leaned on the source's index.
  m.clear();
  EXPECT_EQ(copy.at("c"), 5) << "a copy has its own index";
  EXPECT_EQ(copy.size(), 4u);
}

// 7919 shares no factor with 2000, so (i * 7919) % 2000 gives each number below 2000 exactly once
// in scattered order: k0, k1919, k1838 and so on.
TEST(OrderedMap, ManyKeysReadInTheirTextOrderAndRepeatsTakeTheLast) {
  std::string text = "{";
  for (int i = 0; i < 2000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string((i * 7919) % 2000) + "\":" + std::to_string(i);
  // A repeated key: its value becomes -1, but the entry stays where k5 first appeared, which the
  // position check in the loop confirms.
  text += R"(,"k5":-1})";
  OrderedMap<std::string, int> m;
  ASSERT_TRUE(TryFromText(text, m));
  ASSERT_EQ(m.size(), 2000u);
  size_t i = 0;
  for (const auto& [key, value] : m) {
    if (key == "k5") {
      EXPECT_EQ(value, -1);
    } else {
      // Each remaining value is the i that made its key, so the key can be worked out from it
      // again.
      EXPECT_EQ(key, "k" + std::to_string((value * 7919) % 2000));
    }
    EXPECT_EQ(key, "k" + std::to_string((i++ * 7919) % 2000)) << "text order";
  }
}

}  // namespace
}  // namespace engine::json
