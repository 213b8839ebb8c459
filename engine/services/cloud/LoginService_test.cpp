// The social-login stand-in against the local cloud store: its login and logout, the token kept sealed across
// runs, the identity it needs, and its small prompt.
#include "engine/services/cloud/LoginService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/testing/StepUntil.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/services/cloud/LoginPrompt.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 64 hexadecimal digits, the one length that Key() accepts.
constexpr const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

std::string Kept(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An App stands for one run of the game, and the tests create it themselves. The cloud is a member
// of the fixture, so it and its data folder outlive each App and a second one can find what the
// first left.
class LoginServiceTest : public ::testing::Test {
 protected:
  bool Until(App& app, const std::function<bool()>& done) { return engine::testing::StepUntil(app, done); }

  // Initialises the service in this run and logs in; the login's result.
  LoginResult InitAndLogIn(App& app) {
    // The callback sets a local by reference, which holds because the wait below does not leave
    // this function before the flag is set or the wait gives up.
    bool ready = false;
    LoginService::Init([&] { ready = true; });
    EXPECT_FALSE(ready) << "never inside the call";
    EXPECT_TRUE(Until(app, [&] { return ready; }));
    EXPECT_TRUE(LoginService::IsInitialized());
    return LogIn(app);
  }
  // Checks the promise about completions for each login made through it: no call before the login
  // function returns, then exactly one.
  LoginResult LogIn(App& app) {
    int calls = 0;
    LoginResult result;
    LoginService::LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { ++calls, result = r; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Until(app, [&] { return calls > 0; }));
    // Three more frames give a mistaken second completion the time to show up in the count.
    app.RunFrames(3);
    EXPECT_EQ(calls, 1);
    return result;
  }

  engine::testing::LocalCloud cloud_{"alice"};
};

TEST_F(LoginServiceTest, LogsInAsTheSettingsIdentityAndOut) {
  App app;
  // No Init has run yet, so the service refuses; the refusal still comes deferred, which LogIn
  // checks as well.
  EXPECT_NE(LogIn(app).error, "") << "not before initialisation";
  const LoginResult r = InitAndLogIn(app);
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.cancelled);
  EXPECT_TRUE(LoginService::IsLoggedIn());
  EXPECT_EQ(LoginService::CurrentUserId(), "alice");
  const auto sent = cloud_.server->requests();
  ASSERT_FALSE(sent.empty());
  // The last request the server saw is the login itself, so the success came from the store and
  // not from a kept token.
  EXPECT_EQ(sent.back().path, "/login");
  LoginService::LogOut();
  EXPECT_FALSE(LoginService::IsLoggedIn());
  EXPECT_EQ(LoginService::CurrentUserId(), "");
  EXPECT_EQ(LoginService::AccessToken(), "");
}

// Goes through several runs over one token file: one writes it, one opens it with the same key,
// two try with other key settings, and the last meets a damaged file.
TEST_F(LoginServiceTest, TheKeptTokenIsSealedAndOpensOnlyWithItsKey) {
  engine::CloudSettings keyed = cloud_.settings;
  keyed.loginKeyHex = kKey;
  cloud_.Apply(keyed);
  std::string token;
  {
    // This App ends with its block, so the login that the next one finds can only have come from
    // the file.
    App app;
    ASSERT_EQ(InitAndLogIn(app).error, "");
    token = LoginService::AccessToken();
  }
  const fs::path file = cloud_.data() / "login_token.bin";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(Kept(file).find(token), std::string::npos) << "never in the clear";
  EXPECT_EQ(Kept(file).find("alice"), std::string::npos);
  {
    App app;
    bool ready = false;
    // No login follows this Init; being logged in afterwards is the work of LoadKept alone.
    LoginService::Init([&] { ready = true; });
    ASSERT_TRUE(Until(app, [&] { return ready; }));
    EXPECT_TRUE(LoginService::IsLoggedIn()) << "the next run keeps the login";
    EXPECT_EQ(LoginService::CurrentUserId(), "alice");
    EXPECT_EQ(LoginService::AccessToken(), token);
  }
  // The first of these differs from kKey in its first byte only, ff for 00, which is enough for
  // the GCM tag check to fail.
  for (const char* other : {"ff112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", ""}) {
    SCOPED_TRACE(other);
    keyed.loginKeyHex = other;
    cloud_.Apply(keyed);
    App app;
    bool ready = false;
    LoginService::Init([&] { ready = true; });
    ASSERT_TRUE(Until(app, [&] { return ready; }));
    EXPECT_FALSE(LoginService::IsLoggedIn()) << "another key, or none, opens nothing";
  }
  // Damaged: logged out, never a crash.
  keyed.loginKeyHex = kKey;
  cloud_.Apply(keyed);
  // Starts with the right magic but has 11 bytes where a sealed text has at least 31, so Open
  // turns it down before any decryption.
  std::ofstream(file, std::ios::binary) << "LT1 garbage";
  App app;
  bool ready = false;
  LoginService::Init([&] { ready = true; });
  ASSERT_TRUE(Until(app, [&] { return ready; }));
  EXPECT_FALSE(LoginService::IsLoggedIn());
  // This login seals a good file over the damaged one; the logout then has a file to remove.
  ASSERT_EQ(LogIn(app).error, "");
  LoginService::LogOut();
  EXPECT_FALSE(fs::exists(file)) << "a logout forgets the kept login";
}

// The login itself succeeds, but Keep returns early without a key and writes no file.
TEST_F(LoginServiceTest, WithoutAKeyNothingIsKept) {
  App app;
  ASSERT_EQ(InitAndLogIn(app).error, "");
  EXPECT_FALSE(fs::exists(cloud_.data() / "login_token.bin"));
}

TEST_F(LoginServiceTest, FailuresCancelsAndRefusedLogoutsAsTheServiceReportsThem) {
  App app;
  engine::CloudSettings none = cloud_.settings;
  // Without a configured identity the login goes on to the headless check, where it must fail
  // instead of opening a prompt.
  none.socialUser.clear();
  cloud_.Apply(none);
  LoginService::Init({});
  ASSERT_TRUE(Until(app, [] { return LoginService::IsInitialized(); }));
  // The flag is static and outlives this App, so its value is saved and put back for what runs
  // next.
  const bool wasHeadless = Application::isHeadless();
  Application::SetHeadless(true);
  const LoginResult headless = LogIn(app);
  Application::SetHeadless(wasHeadless);
  EXPECT_NE(headless.error.find("--social-user"), std::string::npos) << "headless, no identity: " << headless.error;
  EXPECT_FALSE(LoginService::IsLoggedIn());

  // Here the request is really sent and the store answers with status 400, which has to appear in
  // the error text.
  none.socialUser = "bad/id";
  cloud_.Apply(none);
  EXPECT_NE(LogIn(app).error.find("400"), std::string::npos) << "the store refuses an id it cannot name a path by";
  EXPECT_FALSE(LoginService::IsLoggedIn());

  none.socialUser = "alice";
  cloud_.Apply(none);
  // One planned cancel covers exactly one login: the next LogIn is cancelled without a request,
  // the one after it succeeds.
  LoginService::CancelLogins(1);
  const LoginResult cancelled = LogIn(app);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(LoginService::IsLoggedIn());
  ASSERT_EQ(LogIn(app).error, "");
  // The same for logouts: the first is refused and keeps the token, the second goes through.
  LoginService::RefuseLogouts(1);
  LoginService::LogOut();
  EXPECT_TRUE(LoginService::IsLoggedIn()) << "a refused logout keeps the login";
  LoginService::LogOut();
  EXPECT_FALSE(LoginService::IsLoggedIn());
}

// Drives the prompt directly, without the login service, finding its widgets by the names that Ask
// gives them; renaming one there breaks this test.
TEST_F(LoginServiceTest, ThePromptAnswersOnceWithTheTypedIdOrNothing) {
  Screen::SetResolution(1080, 1920);
  App app;
  std::vector<std::string> answers;
  LoginPrompt::Ask([&](const std::string& user) { answers.push_back(user); });
  GameObject* prompt = LoginPrompt::Open();
  ASSERT_NE(prompt, nullptr);
  app.RunFrames(2);
  prompt->transform()->Find("UserField")->gameObject()->GetComponent<InputField>()->SetText("bob_2");
  Button* login = prompt->transform()->Find("LoginBtn")->gameObject()->GetComponent<Button>();
  login->Press();
  // No frame has to run in between, as the press calls the callback itself.
  EXPECT_EQ(answers, std::vector<std::string>{"bob_2"});
  EXPECT_EQ(LoginPrompt::Open(), nullptr);
  // The first press already took the callback out of the prompt's state, so this one reaches Close
  // with nothing left to answer.
  login->Press();
  EXPECT_EQ(answers.size(), 1u) << "once";
  LoginPrompt::Ask([&](const std::string& user) { answers.push_back(user); });
  // Ask works again after a finished prompt, and Cancel gives an empty text, which the login
  // service takes as a cancelled login.
  LoginPrompt::Open()->transform()->Find("CancelBtn")->gameObject()->GetComponent<Button>()->Press();
  EXPECT_EQ(answers, (std::vector<std::string>{"bob_2", ""}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The device's own sign-in: no social login, each caller answered once (two asking together share one sign-in),
// a token for the run only that reads the device's gift file through `AsDevice` and never the social login's paths.
TEST(DeviceSignIn, SignsTheDeviceInOnceForItsCallersAndReachesItsOwnFileOnly) {
  engine::testing::LocalCloud cloud("alice");
  App app;
  // Placed in the store beforehand, so the download further down has a file of this device to
  // fetch.
  ASSERT_TRUE(cloud.server->Write("user_compensate/dev_9.json", "[]"));
  int answers = 0;
  // The second call comes while the first one's request is running, so it joins the waiting list
  // instead of sending its own.
  for (int i = 0; i < 2; ++i)
    LoginService::SignInDevice("dev_9", [&](const LoginResult& r) {
      EXPECT_EQ(r.error, "");
      ++answers;
    });
  EXPECT_EQ(answers, 0) << "never inside the call";
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return answers == 2; }));
  app.RunFrames(3);
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(LoginService::IsLoggedIn()) << "no social login";
  ASSERT_FALSE(LoginService::DeviceToken().empty());
  size_t signIns = 0;
  // Adds 1 for each request whose path matches; a total of 1 shows that both callers shared one
  // sign-in.
  for (const auto& r : cloud.server->requests()) signIns += r.path == "/login/device";
  EXPECT_EQ(signIns, 1u);

  const CloudObject bucket = CloudStorage::Bucket(cloud.settings.cloudUrl);
  const fs::path target = cloud.data() / "gifts.json";
  int done = 0;
  CloudResult own, other;
  bucket.Child("user_compensate/dev_9.json").AsDevice().DownloadFile(target.string(), [&](const CloudResult& r) {
    own = r;
    ++done;
  });
  // Asks for a user's save with the device token. It gets a target of its own, so this download
  // cannot disturb the file checked for the other one.
  bucket.Child("user_game_data/fb_alice.bin").AsDevice().DownloadFile(target.string() + ".x", [&](const CloudResult& r) {
    other = r;
    ++done;
  });
  // The two downloads may end in either order, so the wait is for both, and each result has its
  // own variable.
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return done == 2; }));
  EXPECT_TRUE(own.ok()) << own.error;
  EXPECT_EQ(Kept(target), "[]");
  EXPECT_EQ(other.errorCode, cloud_error::kNotAuthorized) << "a user's save is not the device's";
  EXPECT_FALSE(fs::exists(cloud.data() / "login_token.bin")) << "the device token is the run's only";
}

}  // namespace
}  // namespace engine
