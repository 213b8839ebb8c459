/*
 * Runs the localization calls against in-memory tables and a preference file in a temporary
 * folder. AppRun stands for one run of the program: building it opens the preferences and installs
 * a loader that counts its calls, and a second AppRun over the same folder shows what was
 * remembered. The damaged-table and missing-loader tests build the App themselves, since they need
 * another loader or none. LogCapture collects the log lines whose number the tests check.
 */
#include "engine/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;
using L = LocalizationManager;

// The last row has a null French text and no German, Portuguese, Simplified or Taiwan text: the
// two ways a text can be missing.
constexpr std::string_view kTable = R"([
  {"Key": "common.button.free", "English": "Free", "French": "Gratuit", "German": "Gratis",
   "Portuguese": "Grátis", "Simplified": "免费", "Taiwan": "免費"},
  {"Key": "window.event.endtime", "English": "Ends in", "French": "Se termine dans", "German": "Endet in",
   "Portuguese": "Termina em", "Simplified": "剩余时间", "Taiwan": "剩餘時間"},
  {"Key": "only.english", "English": "Only in English", "French": null}
])";


// One run of the app over a data folder that outlives it.
struct AppRun {
  explicit AppRun(const TempFolder& data, std::string table = std::string(kTable)) {
    PlayerPrefs::Open(data / "prefs.sqlite");
    // The loader keeps this, so an AppRun has to stay where it was built for as long as lookups
    // may call it.
    L::SetTableLoader([this, table](std::string_view name) {
      ++loads;
      EXPECT_EQ(name, "Localization");
      return table;
    });
  }
  // Members are built before the constructor body runs, so the App already exists when the
  // preferences are opened and the loader is installed.
  App app;
  int loads = 0;
};

struct LanguageCase {
  const char* language;
  const char* free;
  const char* endTime;
};

class EachLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(EachLanguage, TextsComeInTheCurrentLanguageAndInEnglishOnRequest) {
  const LanguageCase& c = GetParam();
  TempFolder data;
  AppRun run(data);
  ASSERT_TRUE(L::SetCurrentLanguage(c.language));
  EXPECT_EQ(L::CurrentLanguage(), c.language);
  EXPECT_EQ(L::GetTranslation("common.button.free"), c.free);
  EXPECT_EQ(L::GetTranslation("window.event.endtime"), c.endTime);
  EXPECT_EQ(L::GetTranslation("window.event.endtime", "English"), "Ends in") << "analytics asks for English";
  EXPECT_EQ(L::GetTranslation("common.button.free", c.language), c.free);
  EXPECT_FALSE(L::IsRightToLeft(c.language));
  EXPECT_EQ(L::FixForDisplay(c.endTime), c.endTime);
  // The four lookups above, in the current language and by name, share one load because a row
  // holds the texts of all six languages.
  EXPECT_EQ(run.loads, 1) << "the table is read once per run";
}

INSTANTIATE_TEST_SUITE_P(Six, EachLanguage,
                         ::testing::Values(LanguageCase{"English", "Free", "Ends in"},
                                           LanguageCase{"French", "Gratuit", "Se termine dans"},
                                           LanguageCase{"German", "Gratis", "Endet in"},
                                           LanguageCase{"Portuguese", "Grátis", "Termina em"},
                                           LanguageCase{"Simplified", "免费", "剩余时间"},
                                           LanguageCase{"Taiwan", "免費", "剩餘時間"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(Localization, MissingTextsAreEmpty) {
  TempFolder data;
  AppRun run(data);
  LogCapture errors;
  EXPECT_EQ(L::GetTranslation("no.such.key"), "");
  // ParseTable refuses a row with an empty key, so no table can hold a text for this one.
  EXPECT_EQ(L::GetTranslation(""), "");
  EXPECT_EQ(L::GetTranslation("only.english"), "Only in English");
  EXPECT_EQ(L::GetTranslation("only.english", "French"), "") << "a null text is no text";
  EXPECT_EQ(L::GetTranslation("only.english", "Taiwan"), "") << "nor is an absent one";
  EXPECT_EQ(L::GetTranslation("common.button.free", "Klingon"), "");
  EXPECT_EQ(L::GetTranslation("common.button.free", "english"), "") << "language names are exact";
  EXPECT_TRUE(errors.Lines().empty()) << "a missing text is not an error";
}

TEST(Localization, TheChosenLanguageIsRememberedAcrossRuns) {
  TempFolder data;
  {
    // The braces destroy this run before the next one opens the same folder, so the language has
    // to come back from the preferences.
    AppRun run(data);
    EXPECT_EQ(L::CurrentLanguage(), "English") << "the first run starts in English";
    ASSERT_TRUE(L::SetCurrentLanguage("Simplified"));
    EXPECT_EQ(L::GetTranslation("common.button.free"), "免费");
  }
  {
    AppRun run(data);
    EXPECT_EQ(L::CurrentLanguage(), "Simplified");
    EXPECT_EQ(L::GetTranslation("common.button.free"), "免费");
    LogCapture errors;
    EXPECT_FALSE(L::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(L::CurrentLanguage(), "Simplified") << "an unknown language changes nothing";
    ASSERT_TRUE(L::SetCurrentLanguage("German"));
  }
  {
    AppRun run(data);
    EXPECT_EQ(L::CurrentLanguage(), "German");
    // Written past SetCurrentLanguage, which would refuse the name, so that the next run finds a
    // stored name that is no language.
    PlayerPrefs::SetString(L::kLanguagePref, "Martian");
  }
  {
    AppRun run(data);
    EXPECT_EQ(L::CurrentLanguage(), "English") << "a stored name that is no language reads as the default";
  }
}

struct DamagedCase {
  const char* name;
  const char* table;  // null: the loader throws
};

class DamagedTable : public ::testing::TestWithParam<DamagedCase> {};

// A text nested far past any table: refused as it is read, never walked.
const std::string kDeepTable =
    R"([{"Key": "common.button.free", "English": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}]";

TEST_P(DamagedTable, IsLoggedOnceAndEveryLookupAnswersEmpty) {
  const DamagedCase& c = GetParam();
  TempFolder data;
  App app;
  PlayerPrefs::Open(data / "prefs.sqlite");
  LogCapture errors;
  int loads = 0;
  const char* table = c.table;
  L::SetTableLoader([&loads, table](std::string_view name) -> std::string {
    ++loads;
    // A null table is tested before the return, since a std::string cannot be made from a null
    // pointer.
    if (!table) throw std::runtime_error("no asset " + std::string(name));
    return table;
  });
  // Four lookups over two languages: changing the language does not clear the read flag, so the
  // loader is called once.
  for (const char* language : {"English", "Simplified"}) {
    L::SetCurrentLanguage(language);
    EXPECT_EQ(L::GetTranslation("common.button.free"), "");
    EXPECT_EQ(L::GetTranslation("window.event.endtime"), "");
  }
  EXPECT_EQ(loads, 1) << "a failed table is not asked for again";
  ASSERT_EQ(errors.Lines().size(), 1u) << "logged once";
  EXPECT_NE(errors.Lines()[0].find("Localization"), std::string::npos) << errors.Lines()[0];
}

// Two cases put a sound row before the bad one, and its text must not be found either. kDeepTable
// is a namespace-scope constant, so the pointer from c_str stays valid while the tests run.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTable,
    ::testing::Values(DamagedCase{"LoaderThrows", nullptr}, DamagedCase{"NotJson", "[{\"Key\": \"a\", "},
                      DamagedCase{"Empty", ""}, DamagedCase{"NotAList", R"({"Key": "common.button.free"})"},
                      DamagedCase{"RowWithoutKey",
                                  R"([{"Key": "common.button.free", "English": "Free"}, {"English": "x"}])"},
                      DamagedCase{"RowNotAnObject", R"([{"Key": "common.button.free", "English": "Free"}, 3])"},
                      DamagedCase{"TextNotAText", R"([{"Key": "common.button.free", "English": 5}])"},
                      DamagedCase{"NestedPastTheCap", kDeepTable.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// The first lookup logs the missing loader and marks the table as read, so the second, in another
// language, adds no line.
TEST(Localization, WithoutALoaderTheTablesAbsenceIsLoggedOnce) {
  TempFolder data;
  App app;
  PlayerPrefs::Open(data / "prefs.sqlite");
  LogCapture errors;
  EXPECT_EQ(L::GetTranslation("common.button.free"), "");
  EXPECT_EQ(L::GetTranslation("common.button.free", "French"), "");
  EXPECT_EQ(errors.Lines().size(), 1u);
}

TEST(Localization, ANewLoaderOrAReloadReadsTheTableAgain) {
  TempFolder data;
  AppRun run(data, R"([{"Key": "k", "English": "first"}])");
  EXPECT_EQ(L::GetTranslation("k"), "first");
  // Takes the place of the loader AppRun installed and drops the rows already read, so the next
  // lookup cannot answer "first".
  L::SetTableLoader([](std::string_view) { return std::string(R"([{"Key": "k", "English": "second"}])"); });
  EXPECT_EQ(L::GetTranslation("k"), "second");
  // The installed loader stays and is asked again, so the text is the same.
  L::ReloadTable();
  EXPECT_EQ(L::GetTranslation("k"), "second");
}

TEST(Localization, TheLanguagesAreTheSixTheGameNames) {
  // The order counts as well as the names: a language's place in this list picks its text in a
  // row's Texts.
  EXPECT_EQ(L::GetAllLanguages(),
            (std::vector<std::string>{"English", "French", "German", "Portuguese", "Simplified", "Taiwan"}));
}

}  // namespace
}  // namespace engine
