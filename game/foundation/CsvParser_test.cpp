/*
 * Feeds small tables held in strings through CsvParser and compares the resulting records, log
 * warnings, exceptions and written text with literal expectations. Load wraps a string in a stream
 * for the typed loader; Warnings collects log lines while it lives, so a test creates it before
 * the call it watches. OptionRow keeps cells as text, TypedRow exercises conversion, and
 * DerivedRow exercises base-class members and writing. The write tests use the temporary folder
 * under names carrying the process id, so test processes running side by side do not share files.
 */
#include "game/foundation/CsvParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "game/foundation/Define.h"
#include "game/foundation/LogCapture.h"

namespace {

// Every member is text, so a cell arrives unconverted and can be compared as the splitter left it.
struct OptionRow {
  std::string key, type, value, segment, priority;
  static void Reflect(reflection::TypeBuilder<OptionRow>& t) {
    t.Field("key", &OptionRow::key)
        .Field("type", &OptionRow::type)
        .Field("value", &OptionRow::value)
        .Field("segment", &OptionRow::segment)
        .Field("priority", &OptionRow::priority);
  }
};

// Typed members, a property with its own field of the same name, and a member only the reader can see.
class TypedRow {
 public:
  int count = 0;
  float scale = 0;
  bool enabled = false;
  Define::Currency currency = Define::Currency::UNKNOW;
  std::string level;
  int hidden() const { return hidden_; }
  const std::string& levelSet() const { return propertyLevel_; }
  // The "prop:" prefix shows that a value came through the setter and not by a direct write to a
  // field.
  void SetLevel(std::string v) { propertyLevel_ = "prop:" + v; }

  // "level" and "Level" differ only in case, so one column must reach both the field and the
  // property. hidden_ is registered as NonPublic and has no setter, so only the reader can fill
  // it.
  static void Reflect(reflection::TypeBuilder<TypedRow>& t) {
    t.Field("count", &TypedRow::count)
        .Field("scale", &TypedRow::scale)
        .Field("enabled", &TypedRow::enabled)
        .Field("currency", &TypedRow::currency)
        .Field("level", &TypedRow::level)
        .Field("hidden_", &TypedRow::hidden_, reflection::Access::NonPublic)
        .Property("Level", &TypedRow::levelSet, &TypedRow::SetLevel);
  }

 private:
  int hidden_ = 0;
  std::string propertyLevel_;
};

// The warnings written while it lives.
struct Warnings : LogCapture {
  Warnings() : LogCapture(engine::LogLevel::Warning) {}
};

// Strict is the default here, unlike in LoadObjects, which has none; a test that expects no
// warnings for short lines must pass false.
template <class T>
std::vector<T> Load(const std::string& text, bool strict = true) {
  std::istringstream in(text);
  return CsvParser::LoadObjects<T>(in, strict);
}

using Cells = std::vector<std::string>;

TEST(CsvParserSplit, CellsOfALine) {
  struct Case {
    const char* line;
    Cells cells;
  };
  // The comma after a cell is optional in the grammar: in "a"b,c the closing quote ends the first
  // cell and b starts a second, giving three cells from one comma.
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "", "c"}},
      {"a,b,", {"a", "b"}},  // no empty last cell
      {",a", {"", "a"}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"\"say \"\"hi\"\"\",z", {"say \"\"hi\"\"", "z"}},  // doubled quotes stay doubled
      {"\"\",z", {"\"\"", "z"}},                          // an empty quoted cell is two quote characters
      {" a , b ", {" a ", " b "}},                        // blanks stay
      {"\"open,b", {"\"open", "b"}},                      // no closing quote: a plain cell
      {"\"a\"b,c", {"a", "b", "c"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvParser::SplitLine(c.line), c.cells) << c.line;
}

TEST(CsvParserSplit, AgreesWithTheCellPatternOnEveryShortLine) {
  // The cell pattern written out as a regular expression; the splitter is its linear-time equivalent.
  const std::regex pattern(R"re((?:((?=[,\r\n]))|"((?:[^"]|"")+)"|([^,\r\n]+)),?)re");
  // The fixed seed makes each run try the same lines, so a failure can be repeated.
  std::mt19937 rng(42);
  // Comma, quote and blank are the characters with special rules; the letter stands for ordinary
  // text. With so few choices, short lines often hit odd quote sequences.
  const char alphabet[] = {'a', ',', '"', ' '};
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    // Lengths run from 0 to 8, so the empty line is covered too.
    int length = static_cast<int>(rng() % 9);
    for (int i = 0; i < length; ++i) line += alphabet[rng() % 4];
    Cells expected;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      // Group 2 is the inside of a quoted cell and group 3 a plain one. When neither matched, the
      // look-ahead found a comma at once, which is an empty cell. For "a,,c" that happens at the
      // second comma; after "a," nothing is left to look at, so no last cell appears.
      expected.push_back(m[2].matched ? m[2].str() : m[3].matched ? m[3].str() : std::string());
    }
    // Stops at the first difference; the brackets make leading and trailing blanks visible in the
    // message.
    ASSERT_EQ(CsvParser::SplitLine(line), expected) << "[" << line << "]";
  }
}

TEST(CsvParserLoad, HeaderNamesMatchMembersAndCommentedColumnsKeepTheirPlace) {
  // #note occupies position 2, so value reads cell 3, "d". If commented columns were dropped from
  // the count, it would read "c".
  auto rows = Load<OptionRow>("Key, type ,#note,value\na,b,c,d\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "a");
  EXPECT_EQ(rows[0].type, "b");
  EXPECT_EQ(rows[0].value, "d");
  EXPECT_EQ(rows[0].segment, "");
}

TEST(CsvParserLoad, RowsCellsAndLineEndings) {
  Warnings warnings;
  // Mixes all three line endings: "\r\n", "\n" and a lone "\r" after v3. The comma inside the
  // quoted "a,b" must not shift the cells after it.
  auto rows = Load<OptionRow>("key,type,value\r\nk1,,v1\r\n\"a,b\",\"x\"\"y\",plain\n\n#k3,t3,v3\rlast,t,v");
  ASSERT_EQ(rows.size(), 4u);  // the empty line sets nothing; a line starting with # is still data
  EXPECT_EQ(rows[0].key, "k1");
  EXPECT_EQ(rows[0].type, "");
  EXPECT_EQ(rows[0].value, "v1");
  EXPECT_EQ(rows[1].key, "a,b");
  EXPECT_EQ(rows[1].type, "x\"\"y");
  EXPECT_EQ(rows[2].key, "#k3");
  EXPECT_EQ(rows[3].value, "v");
  EXPECT_EQ(warnings.Lines().size(), 3u);  // the empty line lacks all three columns
}

TEST(CsvParserLoad, StrictModeWarnsOncePerMissingColumn) {
  {
    Warnings warnings;
    // The line splits into two cells for four columns, so value and segment are each reported,
    // with the same text.
    auto rows = Load<OptionRow>("key,type,value,segment\na,b,\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].type, "b");  // the columns that are there are still set
    EXPECT_EQ(warnings.Lines(), (std::vector<std::string>(2, "CsvUtil: error parsing line 'a,b,': not enough fields")));
  }
  {
    Warnings warnings;
    Load<OptionRow>("key,type,value\na,b,\n", /*strict=*/false);
    EXPECT_TRUE(warnings.Lines().empty());
  }
}

TEST(CsvParserLoad, CellsConvertToTheMembersTypes) {
  // Covers blanks around a number, an exponent (-2e2 is -200), hexadecimal (0x1F is 31), true and
  // false in any case, and a currency given by name in either case or by its number, 6 for
  // CRYSTAL.
  auto rows = Load<TypedRow>(
      "COUNT,scale,enabled,currency,level,hidden_\n"
      " 12 ,1.25,true,COIN,gold,7\n"
      "-3,-2e2,FALSE,crystal,,0\n"
      "0x1F,0,True,6,x,1\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].count, 12);
  EXPECT_FLOAT_EQ(rows[0].scale, 1.25f);
  EXPECT_TRUE(rows[0].enabled);
  EXPECT_EQ(rows[0].currency, Define::Currency::COIN);
  EXPECT_EQ(rows[0].level, "gold");
  EXPECT_EQ(rows[0].levelSet(), "prop:gold");  // the property and the field of that name both take it
  EXPECT_EQ(rows[0].hidden(), 7);
  EXPECT_EQ(rows[1].count, -3);
  EXPECT_FLOAT_EQ(rows[1].scale, -200.0f);
  EXPECT_EQ(rows[1].currency, Define::Currency::CRYSTAL);
  EXPECT_EQ(rows[2].count, 31);
  EXPECT_EQ(rows[2].currency, Define::Currency::CRYSTAL);
}

// Tables as a failing disk or a hostile download leaves them.
TEST(CsvParserLoad, DamagedTables) {
  struct Case {
    const char* name;
    std::string text;
    bool throws;  // std::out_of_range
    size_t rows;
    std::string firstKey;
  };
  // A mark alone still counts as a header line, so it loads zero rows where empty text would
  // throw. In these literals \xBF swallows any hex digits that follow: a key starting with a digit
  // or a to f would need the literal split in two.
  const Case cases[] = {
      {"byte-order mark before the header", "\xEF\xBB\xBFkey,type\nk1,t1\n", false, 1, "k1"},
      {"byte-order mark and nothing else", "\xEF\xBB\xBF", false, 0, ""},
      {"mark inside a later line is data", "key\n\xEF\xBB\xBFk\n", false, 1, "\xEF\xBB\xBFk"},
  };
  for (const Case& c : cases) {
    auto rows = Load<OptionRow>(c.text);
    ASSERT_EQ(rows.size(), c.rows) << c.name;
    if (c.rows) {
      EXPECT_EQ(rows[0].key, c.firstKey) << c.name;
    }
  }
  // The first two are one past either end of the 32-bit range. The other two fit in 64 bits, so
  // parsing into a wider integer without a range check would let them through.
  for (const char* cell : {"2147483648", "-2147483649", "99999999999999", "-9223372036854775808"}) {
    EXPECT_THROW(Load<TypedRow>(std::string("currency\n") + cell + "\n"), std::out_of_range)
        << cell << " is past the enum's 32-bit range";
  }
  // The largest 32-bit number is accepted although no member has it: numeric cells are limited by
  // range, not by the declared members.
  EXPECT_EQ(Load<TypedRow>("currency\n2147483647\n").at(0).currency, static_cast<Define::Currency>(2147483647));

  // A repeated header name keeps its first place and its last position, however many columns there are.
  std::string header;
  // Each name appears twice, 2500 columns apart: c0 at 0 and 2500, c2499 at 2499 and 4999. The
  // result therefore has 2500 entries holding the later positions.
  for (int i = 0; i < 5000; ++i) header += (i ? ",c" : "c") + std::to_string(i % 2500);
  auto columns = CsvParser::ReadHeader("\xEF\xBB\xBF" + header);
  ASSERT_EQ(columns.size(), 2500u);
  EXPECT_EQ(columns[0], (std::pair<std::string, int>{"c0", 2500}));
  EXPECT_EQ(columns[2499], (std::pair<std::string, int>{"c2499", 4999}));
}

TEST(CsvParserLoad, StrictWarningsOfOneLoadAreCapped) {
  Warnings warnings;
  std::string text = "key,type,value\n";
  for (int i = 0; i < 100; ++i) text += "k,t\n";  // each line lacks one column
  EXPECT_EQ(Load<OptionRow>(text).size(), 100u);
  auto lines = warnings.Lines();
  // 100 short lines give 100 warnings: 20 are logged and one closing line counts the other 80.
  ASSERT_EQ(lines.size(), CsvParser::kMaxWarningsPerLoad + 1);
  EXPECT_EQ(lines.back(), "CsvUtil: 80 more 'not enough fields' warnings in this table were left out");

  // LoadObjects keeps its counter in a local variable, so an earlier load that reached the cap
  // does not silence this one.
  Warnings next;
  Load<OptionRow>("key,type,value\nk,t\n");
  EXPECT_EQ(next.Lines().size(), 1u) << "the count starts again for each load";
}

TEST(CsvParserLoad, BadCellsAndInputsThrow) {
  EXPECT_THROW(Load<TypedRow>("count\n12a\n"), std::invalid_argument);
  // The second column is needed to get an empty count cell: a line with no text at all has no
  // cells.
  EXPECT_THROW(Load<TypedRow>("count,level\n,a\n"), std::invalid_argument);  // an empty cell is no number
  EXPECT_THROW(Load<TypedRow>("count\n99999999999\n"), std::out_of_range);
  EXPECT_THROW(Load<TypedRow>("enabled\nyes\n"), std::invalid_argument);
  EXPECT_THROW(Load<TypedRow>("currency\nGOLD\n"), std::invalid_argument);
  // The quotes keep 1,5 together as one cell, so it is the number conversion that refuses the
  // comma.
  EXPECT_THROW(Load<TypedRow>("scale\n\"1,5\"\n"), std::invalid_argument);
  EXPECT_THROW(Load<OptionRow>(""), std::invalid_argument);
  EXPECT_THROW(CsvParser::LoadObjects<OptionRow>(std::filesystem::path("/nonexistent/options.csv"), true),
               std::filesystem::filesystem_error);
  // A header without rows is a valid, empty table; only a missing header throws.
  EXPECT_TRUE(Load<OptionRow>("key,type\n").empty());
}

struct Tip {
  std::string id;
  int weight = 0;
  JSON_RECORD(Tip, id, weight)
};

TEST(CsvParserLoad, JsonRecordsNeedNoExtraDescription) {
  // The unknown column is passed over without an error.
  auto rows = Load<Tip>("ID,Weight,unknown\nhello,3,x\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "hello");
  EXPECT_EQ(rows[0].weight, 3);
}

TEST(CsvParserObject, NameValueLines) {
  Warnings warnings;
  OptionRow row;
  // A comment line and an unknown name are passed over silently, while a line with fewer than two
  // cells warns, the blank one included. The name in " type " is trimmed before matching.
  std::istringstream in("# a comment\nkey,main\n type ,int\nlonely\nunknown,1\n\nvalue,\"1,2\"\n");
  CsvParser::LoadObject(in, row);
  EXPECT_EQ(row.key, "main");
  EXPECT_EQ(row.type, "int");
  EXPECT_EQ(row.value, "1,2");
  EXPECT_EQ(warnings.Lines(), (std::vector<std::string>{"CsvUtil: ignoring line 'lonely': not enough fields",
                                                        "CsvUtil: ignoring line '': not enough fields"}));
}

struct BaseRow {
  std::string id;
  static void Reflect(reflection::TypeBuilder<BaseRow>& t) { t.Field("id", &BaseRow::id); }
};
// Its virtual destructor and member take up room ahead of BaseRow inside DerivedRow. Using the
// object's own address as a BaseRow address would then touch the wrong bytes, so the base offset
// must be applied.
struct Padding {
  virtual ~Padding() = default;
  int pad = 0;
};
struct DerivedRow : Padding, BaseRow {
  float price = 0;
  int secret = 0;
  // The base is registered first, yet writing puts price before id, because a type's own public
  // fields come before those of its bases.
  static void Reflect(reflection::TypeBuilder<DerivedRow>& t) {
    t.Base<BaseRow>()
        .Field("price", &DerivedRow::price)
        .Field("secret", &DerivedRow::secret, reflection::Access::NonPublic);
  }
};

TEST(CsvParserWrite, PublicFieldsQuotedWhenTheyHoldCommasOrSemicolons) {
  DerivedRow a;
  a.id = "x;y";
  a.price = 1.5f;
  DerivedRow b;
  b.id = "say \"hi\", then";
  b.price = 0.1f;
  std::ostringstream one;
  CsvParser::SaveObject(a, one);
  // secret is missing because it is NonPublic.
  EXPECT_EQ(one.str(), "price,1.5\nid,\"x;y\"");
  std::ostringstream many;
  const DerivedRow rows[] = {a, b};
  // The span is spelled out because the template cannot deduce T from a plain array.
  CsvParser::SaveObjects(std::span<const DerivedRow>(rows), many);
  EXPECT_EQ(many.str(), "price,id\n1.5,\"x;y\"\n0.1,\"say \"hi\", then\"");

  // Read back through the base part of an object whose base does not sit at its start.
  auto back = Load<DerivedRow>("id,price,secret\nabc,2.5,9\n");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].id, "abc");
  // NonPublic fields are left out when writing but still filled when reading.
  EXPECT_EQ(back[0].secret, 9);

  std::filesystem::path file = std::filesystem::temp_directory_path() / ("csv_append_" + std::to_string(::getpid()));
  CsvParser::SaveObjects(std::span<const DerivedRow>(rows, 1), file);
  // The first save ends without a line break and the append starts with one, so the file equals
  // both rows saved in one call.
  CsvParser::SaveObjectsWithoutHeader(std::span<const DerivedRow>(rows + 1, 1), file);
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "price,id\n1.5,\"x;y\"\n0.1,\"say \"hi\", then\"");
  std::filesystem::remove(file);
}

TEST(CsvParserWrite, AFailedWriteThrowsAndChangesNothing) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("csv_fail_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left.
  fs::remove_all(root);
  fs::create_directories(root / "taken" / "inside");
  std::ofstream(root / "plain") << "a file where a folder should be";
  const DerivedRow rows[] = {DerivedRow{}};
  // Neither target can be written: the first has a plain file where its folder should be, and the
  // second is itself a folder with something in it.
  for (const fs::path& target : {root / "plain" / "rows.csv", root / "taken"}) {
    try {
      CsvParser::SaveObjects(std::span<const DerivedRow>(rows), target);
      // Records the failure without leaving the loop, so the second target is still tried.
      ADD_FAILURE() << target << ": no failure reported";
    } catch (const fs::filesystem_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("Cannot write " + target.string())) << e.what();
    }
    EXPECT_THROW(CsvParser::SaveObjectsWithoutHeader(std::span<const DerivedRow>(rows), target), fs::filesystem_error);
  }
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(root)) left.push_back(fs::relative(e.path(), root).string());
  // Directory iteration has no set order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"plain", "taken", "taken/inside"})) << "no temporary is left";
  fs::remove_all(root);
}

}  // namespace
