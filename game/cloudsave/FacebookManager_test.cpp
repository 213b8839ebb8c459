// The social login's flows in one run of the economy, over the real login stand-in and the local cloud store: what
// is stored, what is announced, and what the player is told.
#include "game/cloudsave/FacebookManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/testing/StepUntil.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/services/cloud/LoginService.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataStorage.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

using engine::testing::CloudStoreServer;

// Fixture that plays each login against a local cloud and records what the player and the
// listeners get. SetUp prepares the first run and NewRun prepares each later one, so a single test
// can walk through many cases without one leaking into the next.
class SocialLogin : public ::testing::Test {
 public:
  void SetUp() override {
    engine::LocalizationManager::SetTableLoader([](std::string_view name) { return economy_testing::ContentTable(name); });
    Listen();
  }
  // This run's listeners: the tips shown and the logins announced.
  void Listen() {
    tips.clear();
    successes = 0;
    GameEvent::SHOW_TIP.AddListener([this](const std::string& t) { tips.push_back(t); });
    PubSub::AddListener(EventDefine::FACEBOOK_LOGIN_SUCCESS, this, &SocialLogin::Succeeded);
  }
  // Copies the stored id at the moment of the event. Reading it only at the end of the test could
  // not tell an id stored before the announcement from one stored after it.
  void Succeeded() {
    ++successes;
    idWhenAnnounced = DataUser::Instance()->GetFacebookUserId();
  }
  // A fresh run whose login service has not started yet.
  void NewRun() {
    run.Restart();
    engine::LocalizationManager::SetTableLoader([](std::string_view name) { return economy_testing::ContentTable(name); });
    Listen();
    // Clears the id so that an "alice" left by an earlier case cannot satisfy the next one's
    // expectation.
    DataUser::Instance()->SetFacebookUserId("");
  }
  void Initialise() {
    FacebookManager::Instance()->Init();
    // A failed ASSERT returns from Initialise only; the test that called it carries on with its
    // next line.
    ASSERT_TRUE(engine::testing::StepUntil(*run.app, [] { return engine::LoginService::IsInitialized(); }));
  }
  // Frames until the service's answer has been handled.
  void Settle() {
    // Stops at the first of three things: a login, a tip, or 400 passes. The last bound matters
    // for an answer that brings neither, which would otherwise loop forever. The sleep gives other
    // threads real time, as Step is only told that a frame has passed.
    for (int i = 0; i < 400 && !engine::LoginService::IsLoggedIn() && tips.empty(); ++i) {
      run.app->Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.app->RunFrames(5);
  }
  std::string Stored() const { return DataUser::Instance()->GetFacebookUserId(); }
  std::string FailTip() const { return GameManager::GetTranslation(FacebookManager::kConnectFailTip); }

  engine::testing::LocalCloud cloud{"alice"};
  economy_testing::EconomyRun run;
  std::vector<std::string> tips;
  int successes = 0;
  std::string idWhenAnnounced;
};

TEST_F(SocialLogin, EachLoginFlowStoresAnnouncesOrTellsAsItShould) {
  ASSERT_FALSE(FailTip().empty());
  struct Case {
    const char* name;
    bool initialiseFirst;
    std::function<void(SocialLogin&)> arrange;
    const char* stored;  // the id in the player record after it
    bool tip;            // "tips.connect.fail" shown
  };
  // Builds an arrange step that makes the server name the given user in one login answer. The
  // inner lambda holds its own copy of the string because it runs long after this call has
  // returned.
  auto loginAnswers = [](std::string user) {
    return [user](SocialLogin& t) {
      CloudStoreServer::Fault fault;
      fault.loginUser = user;
      fault.times = 1;
      t.cloud.server->SetFault("/login", fault);
    };
  };
  // The first row calls Login without Initialise, so the login has to outlast the service's start.
  // The last two rows sit on either side of the length limit: 129 characters are refused with a
  // tip, 128 are stored.
  const Case cases[] = {
      {"connect before the service has initialised: logs in once it has", false, [](SocialLogin&) {}, "alice", false},
      {"a login once initialised", true, [](SocialLogin&) {}, "alice", false},
      {"cancelled by the player", true, [](SocialLogin&) { engine::LoginService::CancelLogins(1); }, "", true},
      {"failed at the service",
       true,
       [](SocialLogin& t) {
         CloudStoreServer::Fault fault;
         fault.status = 500;
         t.cloud.server->SetFault("/login", fault);
       },
       "", true},
      {"a token with an empty user id is ignored", true, loginAnswers(""), "", false},
      {"an id with a path's characters is refused", true, loginAnswers("../alice"), "", true},
      {"an id of 129 characters is refused", true, loginAnswers(std::string(129, 'a')), "", true},
      {"an id of 128 characters is taken", true, loginAnswers(std::string(128, 'a')), "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // Faults are cleared before the service starts, so the status 500 of one row cannot spoil the
    // rows after it.
    cloud.server->ClearFaults();
    if (c.initialiseFirst) Initialise();
    c.arrange(*this);
    // The login state is asked for only once the service has initialised; the && skips it in the
    // first row.
    EXPECT_FALSE(engine::LoginService::IsInitialized() && engine::LoginService::IsLoggedIn());
    FacebookManager::Instance()->Login(2);
    EXPECT_EQ(FacebookManager::Instance()->loginSource, 2);
    Settle();
    // The table holds plain literals, so the id of 128 letters is rebuilt here and its row is
    // recognised by the "128" in its name. The 129 row does not match and expects its empty
    // string.
    const std::string expected = std::string(c.name).find("128") != std::string::npos ? std::string(128, 'a') : c.stored;
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(successes, expected.empty() ? 0 : 1) << "announced once, with the id already stored";
    if (!expected.empty()) {
      EXPECT_EQ(idWhenAnnounced, expected);
      EXPECT_EQ(DataStorage::Instance()->GetResumeSource(), 2) << "the owed work knows where the login started";
    }
    // Compares the whole list, so a second tip or a different one fails as well as a missing one.
    EXPECT_EQ(tips, c.tip ? std::vector<std::string>{FailTip()} : std::vector<std::string>{});
    if (c.tip) {
      EXPECT_FALSE(engine::LoginService::IsLoggedIn()) << "a refused login leaves no token";
    }
  }
}

TEST_F(SocialLogin, ARefusedLogoutKeepsTheIdAndSkipsTheCompletion) {
  NewRun();
  Initialise();
  FacebookManager::Instance()->Login(1);
  Settle();
  ASSERT_EQ(Stored(), "alice");
  int completions = 0;
  // Only the next logout is refused, so the second call below succeeds on the same session and
  // shows that the refusal left it usable.
  engine::LoginService::RefuseLogouts(1);
  FacebookManager::Instance()->Logout([&] { ++completions; });
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tips, std::vector<std::string>{FailTip()});
  EXPECT_EQ(Stored(), "alice");
  EXPECT_TRUE(engine::LoginService::IsLoggedIn());
  FacebookManager::Instance()->Logout([&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tips.size(), 1u);
  EXPECT_FALSE(engine::LoginService::IsLoggedIn());
  FacebookManager::Instance()->Logout({});  // no completion given: nothing to call
}

TEST_F(SocialLogin, TheCloudSavePortAnswersTheIdAndStartsTheLoginOnlyWithAStore) {
  NewRun();
  cloudsave::InstallPorts();
  cloudsave::Init();
  CloudSave& port = ports::Use<CloudSave>();
  EXPECT_EQ(port.SocialLoginId(), "");
  // An empty answer means that the login was started; any other text is the refusal checked at the
  // end of this test.
  EXPECT_EQ(port.SocialLogin(), "");
  Settle();
  EXPECT_EQ(port.SocialLoginId(), "alice");
  EXPECT_EQ(FacebookManager::Instance()->loginSource, 1) << "the recovery prompt's source";
  for (const char* url : {"", "http://127.0.0.1:9/b/x/o/"}) {
    // Each round starts from the original settings, so only the store's address differs: first
    // empty, then plain http.
    engine::CloudSettings changed = cloud.settings;
    changed.cloudUrl = url;
    cloud.Apply(changed);
    EXPECT_NE(port.SocialLogin(), "") << "no login starts without an https store: " << url;
  }
}

}  // namespace
