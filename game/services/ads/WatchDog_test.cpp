#include "game/services/ads/WatchDog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "game/foundation/SdkGameSaveData.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

class WatchDogTest : public testing::AdsTest {
 protected:
  // Asks the switch once and waits for either end.
  void Ask() {
    WatchDog::Instance()->CheckDog({}, [this] { ++answered; }, [this](const std::string& e) { errors.push_back(e); });
    ASSERT_TRUE(RunUntil([&] { return answered + static_cast<int>(errors.size()) > 0; }));
  }
  int answered = 0;
  std::vector<std::string> errors;
};

// One run per answer: the answer holds for the run.
struct SwitchRun {
  explicit SwitchRun(const char* answer) {
    served.Write("watch/cat.php", answer);
    AdServer::SetAddress(server.Url(""));
    engine::PlayerPrefs::Open(folder / engine::PlayerPrefs::kFileName);
    WatchDog::Instance()->CheckDog({}, [this] { ++answered; }, [this](const std::string&) { ++failed; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answered + failed == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      app.Step();
    }
  }
  engine::testing::TempFolder folder, served;
  engine::testing::HttpTestServer server{served.path()};
  engine::App app;
  engine::testing::LogCapture log;
  int answered = 0, failed = 0;
};

TEST(WatchDogAnswers, DecideAdsAndConsent) {
  struct Case {
    const char* answer;
    bool ok, isDog, isTeu;
  };
  const Case cases[] = {
      {R"({"is_hit": 0, "is_teu": 0})", true, false, false},
      {R"({"is_hit": 1, "is_teu": 0})", true, true, false},
      {R"({"is_hit": 0, "is_teu": 1})", true, false, true},
      {R"({"is_hit": 0})", false, false, false},  // is_hit as answered, but no callback
      {R"({"is_hit": "0", "is_teu": 0})", false, true, false},
      {"<html>", false, true, false},
  };
  for (const auto& c : cases) {
    SwitchRun run(c.answer);
    WatchDog* dog = WatchDog::Instance();
    EXPECT_EQ(run.answered, c.ok ? 1 : 0) << c.answer;
    EXPECT_EQ(run.failed, c.ok ? 0 : 1) << c.answer;
    EXPECT_EQ(dog->isInit(), c.ok) << c.answer;
    EXPECT_EQ(dog->isDog(), c.isDog) << c.answer;
    EXPECT_EQ(dog->isTeu(), c.isTeu) << c.answer;
  }
}

TEST_F(WatchDogTest, TheRequestNamesTheAppAndALaterCheckAsksNoMore) {
  served.Write("watch/cat.php", R"({"is_hit": 0, "is_teu": 0})");
  auto& server = Serve();
  Ask();
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/watch/cat.php");
  bool again = false;
  WatchDog::Instance()->CheckDog({}, [&] { again = true; });
  EXPECT_TRUE(again) << "at once, once answered";
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WatchDogTest, ThreeRetriesThenTheLayerStaysWithoutAds) {
  auto& server = Serve();
  server.SetFault("/watch/cat.php", {.status = 500});
  Ask();
  EXPECT_EQ(server.RequestCount("/watch/cat.php"), 4);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("500"), std::string::npos) << errors[0];
  EXPECT_TRUE(WatchDog::Instance()->isDog());
  EXPECT_FALSE(WatchDog::Instance()->isInit());
}

TEST_F(WatchDogTest, WithoutAServerAddressTheDesktopAnswersAdsAllowedAndConsentDue) {
  auto& server = Serve();
  AdServer::SetAddress("");
  WatchDog::Instance()->CheckDog({}, [this] { ++answered; }, [this](const std::string& e) { errors.push_back(e); });
  EXPECT_EQ(answered, 0) << "never inside the call that asked";
  app.Step();
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(WatchDog::Instance()->isInit());
  EXPECT_FALSE(WatchDog::Instance()->isDog());
  EXPECT_TRUE(WatchDog::Instance()->isTeu());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WatchDogTest, AdsTurnedOffStartNothingAndAskNoSwitch) {
  LocalConfiguration();
  AdServer::SetAddress("");
  auto* canvas = engine::GameObject::Create("UIRoot");
  // The setting, once made, holds for the run over the environment: the cases without it come first.
  struct Case {
    const char* env;  // MERGE_ISLANDS_ADS, null: unset
    std::optional<bool> set;
    bool on;
  } cases[] = {{nullptr, std::nullopt, true}, {"off", std::nullopt, false}, {"0", std::nullopt, false},
               {"on", std::nullopt, true},    {"off", true, true},        {nullptr, false, false}};
  for (const Case& c : cases) {
    if (c.env) setenv("MERGE_ISLANDS_ADS", c.env, 1);
    else unsetenv("MERGE_ISLANDS_ADS");
    if (c.set) AdLogicManager::SetAdsOn(*c.set);
    EXPECT_EQ(AdLogicManager::adsOn(), c.on) << (c.env ? c.env : "unset") << " " << c.set.value_or(-1);
  }
  unsetenv("MERGE_ISLANDS_ADS");
  AdLogicManager::SetAdsOn(false);
  EXPECT_FALSE(AdLogicManager::Instance()->InitAds(canvas->transform()));
  app.RunFrames(3);
  EXPECT_FALSE(WatchDog::Instance()->isInit()) << "the switch is not asked";
  EXPECT_EQ(AdSdk::Instance()->adConfig(), nullptr);
  EXPECT_FALSE(AdLogicManager::Instance()->ShowGDPRDialog(canvas->transform()));
  AdLogicManager::SetAdsOn(true);
}

TEST_F(WatchDogTest, StartGoesOnOnlyWithTheLocalConfigurationAndAnAllowingAnswer) {
  served.Write("watch/cat.php", R"({"is_hit": 0, "is_teu": 1})");
  auto& server = Serve();
  auto* canvas = engine::GameObject::Create("UIRoot");
  EXPECT_FALSE(AdLogicManager::Instance()->InitAds(canvas->transform())) << "no local configuration";
  EXPECT_EQ(server.requests().size(), 0u);

  LocalConfiguration();
  ASSERT_TRUE(AdLogicManager::Instance()->InitAds(canvas->transform()));
  ASSERT_TRUE(RunUntil([] { return WatchDog::Instance()->isInit(); }));
  app.Step();
  EXPECT_NE(AdSdk::Instance()->adConfig(), nullptr) << "the desktop runs the layer like a phone";

  int opened = 0;
  struct Consent final : ::CrossPromotion::Absent {
    explicit Consent(int* opened) : opened(opened) {}
    bool OpenConsentDialog(engine::Transform*) override { return ++*opened > 0; }
    int* opened;
  };
  ports::Install<::CrossPromotion>(std::make_unique<Consent>(&opened));
  EXPECT_TRUE(AdLogicManager::Instance()->ShowGDPRDialog(canvas->transform()));
  DataGDPRConfirm::Instance()->SetGDPRFirstShow(false);
  EXPECT_FALSE(AdLogicManager::Instance()->ShowGDPRDialog(canvas->transform()));
  EXPECT_EQ(opened, 1);
}

// What the first start shows waits while the consent is pending: from the ad start's question to the switch until
// the dialog it opened is answered; a switch that fails, or answers with no dialog due, holds nothing.
struct ConsentCase {
  const char* name;
  const char* answer;  // null: the switch fails
  bool dialog;
};
class ConsentPending : public WatchDogTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentPending, FromTheSwitchsQuestionUntilItsDialogIsAnswered) {
  struct Consent final : ::CrossPromotion::Absent {
    bool OpenConsentDialog(engine::Transform*) override { return true; }
  };
  const ConsentCase& c = GetParam();
  if (c.answer) served.Write("watch/cat.php", c.answer);
  auto& server = Serve();
  if (!c.answer) server.SetFault("/watch/cat.php", {.status = 500});
  LocalConfiguration();
  ports::Install<::CrossPromotion>(std::make_unique<Consent>());
  AdLogicManager* ads = AdLogicManager::Instance();
  EXPECT_FALSE(ads->ConsentPending()) << "nothing asked yet";
  ASSERT_TRUE(ads->InitAds(engine::GameObject::Create("UIRoot")->transform()));
  EXPECT_TRUE(ads->ConsentPending()) << "the switch is asked";
  ASSERT_TRUE(RunUntil([] { return !WatchDog::Instance()->asking(); }));
  EXPECT_EQ(ads->ConsentPending(), c.dialog) << "the dialog stands until it is answered";
  ads->ConsentAnswered();
  EXPECT_FALSE(ads->ConsentPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentPending,
                         ::testing::Values(ConsentCase{"ConsentDue", R"({"is_hit": 0, "is_teu": 1})", true},
                                           ConsentCase{"NoConsentDue", R"({"is_hit": 0, "is_teu": 0})", false},
                                           ConsentCase{"SwitchFails", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchDogTest, ConsentIsNotGivenUntilThePlayerAnswers) {
  EXPECT_TRUE(DataGDPRConfirm::Instance()->GetGDPRFirstShow());
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRAgreeState());
  DataGDPRConfirm::Instance()->SetGDPRAgreeState(true);
  EXPECT_EQ(GameSaveData::Instance()->GetData(DataGDPRConfirm::kKey), R"({"firstShow":true,"agree":true})");
  EXPECT_FALSE(RateController::Instance()->rated());
  RateController::Instance()->SetIsRated(true);
  EXPECT_EQ(GameSaveData::Instance()->GetData(RateController::kKey), R"({"askedRateTime":0,"isRated":true})");
}

}  // namespace
}  // namespace ZenkorSDK
