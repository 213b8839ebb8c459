/*
 * Drives the clock end to end against a fake time server on the loopback interface, with an App
 * whose frames the tests step by hand. The fixture points the server setting at the fake before
 * the first Instance call, because creation sends the request. Two kinds of time run here: the
 * worker and the sockets use real time, awaited with WaitFor, while the coroutine and the clock's
 * counting move with stepped frames. A test therefore waits for the worker first and then steps a
 * frame to have the answer applied.
 */
#include "game/startup/TimeManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/UdpSocket.h"
#include "engine/time/Time.h"
#include "game/foundation/GameClock.h"

namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr uint32_t kAnswerSeconds = 3'900'000'000u;  // 2023-08-02 21:20:00 UTC
constexpr double kAnswerUnix = 1'691'011'200;

// Polls in real time without stepping the app, so the clock's 3.0 s timeout does not advance
// meanwhile. The predicate is tested before the limit, so a condition that already holds succeeds
// without a sleep.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = 3000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A time server on 127.0.0.1 that answers only what the test tells it to.
class FakeNtpServer {
 public:
  FakeNtpServer() { EXPECT_TRUE(socket_->Open(engine::Endpoint::Loopback(0))); }
  ~FakeNtpServer() { socket_->Close(); }

  std::string address() const { return "127.0.0.1:" + std::to_string(socket_->localEndpoint().port()); }

  // The next client request, or false when none came in time.
  bool ReceiveRequest(int timeoutMs = 3000) {
    std::vector<uint8_t> data;
    engine::Endpoint from;
    // On a timeout request and client keep their earlier values. Answer and Send work from those
    // two, so a request has to come in first.
    if (!socket_->ReceiveFrom(data, from, nullptr, timeoutMs)) return false;
    request = data;
    client = from;
    return true;
  }

  std::vector<uint8_t> Answer(uint32_t seconds, uint32_t fraction = 0) const {
    std::vector<uint8_t> a(48, 0);
    a[0] = 0x24;  // version 4, mode 4 (server)
    a[1] = 2;     // stratum 2: a server synchronised from a primary one
    // Echoes the client's transmit timestamp, bytes 40 to 47, as the originate timestamp at 24 to
    // 31; the worker drops an answer without it.
    if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, a.begin() + 24);
    Put(a, 40, seconds);
    Put(a, 44, fraction);
    return a;
  }

  void Send(const std::vector<uint8_t>& datagram) { EXPECT_TRUE(socket_->SendTo(client, datagram)); }
  // The same bytes from another port of the same address.
  void SendFromAnotherPort(const std::vector<uint8_t>& datagram) {
    engine::UdpSocket other;
    ASSERT_TRUE(other.Open(engine::Endpoint::Loopback(0)));
    EXPECT_TRUE(other.SendTo(client, datagram));
  }

  static void Put(std::vector<uint8_t>& a, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) a[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  }

  std::vector<uint8_t> request;
  engine::Endpoint client;

 private:
  std::shared_ptr<engine::UdpSocket> socket_ = std::make_shared<engine::UdpSocket>();
};

class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
      // The worker logs warnings from its own thread while the test may be reading lines(), so
      // both sides lock.
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
    TimeManager::SetServerAddress(server.address());
  }
  void TearDown() override {
    // The listener uses mutex_ and lines_, which are destroyed before app, so it has to be gone by
    // then.
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsoleEnabled(true);
  }

  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  // Creates the clock and lets it set itself from `answer` once the worker has it.
  TimeManager* StartAndAnswer(uint32_t seconds, uint32_t fraction = 0) {
    // The order matters: Instance sends the request, the server needs its sender and timestamp to
    // answer, and the step after the worker's end lets the coroutine apply the result.
    auto* clock = TimeManager::Instance();
    EXPECT_TRUE(server.ReceiveRequest());
    server.Send(server.Answer(seconds, fraction));
    EXPECT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
    app.Step();
    return clock;
  }

  // Declared before app and so destroyed after it: the server's socket stays open while the app is
  // torn down.
  FakeNtpServer server;
  engine::App app;

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

// No frame is stepped between the worker's end and the checks on the unset clock, which shows that
// the worker itself sets nothing.
TEST_F(TimeManagerTest, ServerAnswerSetsTheClockOnTheMainThread) {
  auto* clock = TimeManager::Instance();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  clock->OnTimeInitialized.AddListener([&] { ranOn.push_back(std::this_thread::get_id()); });
  clock->OnTimeInitialized.AddListener([&] { ranOn.push_back(std::this_thread::get_id()); });

  ASSERT_TRUE(server.ReceiveRequest());
  ASSERT_EQ(server.request.size(), 48u);
  EXPECT_EQ(server.request[0], 0x23) << "version 4, client mode";
  server.Send(server.Answer(kAnswerSeconds));
  ASSERT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
  EXPECT_FALSE(clock->IsTimeInitialized()) << "the worker only stores the answer; the main thread sets the clock";
  EXPECT_NE(GameClock::NowUnixSeconds(), kAnswerUnix) << "device time until the clock is set";
  EXPECT_TRUE(ranOn.empty());

  app.Step();
  ASSERT_TRUE(clock->IsTimeInitialized());
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>{mainThread, mainThread}));
  EXPECT_EQ(clock->Timestamp(), kAnswerUnix);
  EXPECT_EQ(clock->Milliseconds(), kAnswerUnix * 1000);
  EXPECT_EQ(clock->Date(), (engine::DateTime{2023, 8, 2, 21, 20, 0}));
  EXPECT_EQ(GameClock::NowUnixSeconds(), kAnswerUnix) << "the game's now follows the network clock";

  bool lateRan = false;
  clock->OnTimeInitialized.AddListener([&] { lateRan = true; });
  // The base was set in the frame just stepped, so 2.5 s later the floor gives 2 whole seconds.
  // The late handler stays silent because the flag was already true when it was added.
  app.RunFor(2.5);
  EXPECT_EQ(clock->Timestamp(), kAnswerUnix + 2) << "counts on with the engine's real time";
  EXPECT_EQ(ranOn.size(), 2u);
  EXPECT_FALSE(lateRan);
}

// 0x80000000 over 2^32 - 1 is slightly above one half, so the floor lands on 500000 microseconds,
// or 500 ms. 0xFFFFFFFF is exactly one whole second, hence the + 1.
TEST_F(TimeManagerTest, FractionIsOverTwoToTheThirtyTwoMinusOne) {
  auto* clock = StartAndAnswer(kAnswerSeconds, 0x80000000u);
  EXPECT_EQ(clock->Milliseconds(), kAnswerUnix * 1000 + 500);
  EXPECT_EQ(TimeManager::NtpTimeToUnixUs(kAnswerSeconds, 0xFFFFFFFFu), (1'691'011'200LL + 1) * 1'000'000);
}

struct EraCase {
  const char* name;
  uint32_t seconds;  // as the server sends them
  double unix;
  engine::DateTime date;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes.
void PrintTo(const EraCase& c, std::ostream* os) { *os << c.name; }

class TimeManagerEra : public TimeManagerTest, public ::testing::WithParamInterface<EraCase> {};

TEST_P(TimeManagerEra, AnswersAroundThe2036WrapReadInTheirEra) {
  const EraCase& c = GetParam();
  auto* clock = StartAndAnswer(c.seconds);
  ASSERT_TRUE(clock->IsTimeInitialized());
  EXPECT_EQ(clock->Timestamp(), c.unix);
  EXPECT_EQ(clock->Date(), c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TimeManagerEra,
    ::testing::Values(EraCase{"JustBeforeTheWrap", 0xFFFFFFFFu, 2'085'978'495, {2036, 2, 7, 6, 28, 15}},
                      EraCase{"AfterTheWrap", 1000u, 2'085'979'496, {2036, 2, 7, 6, 44, 56}}),
    [](const auto& info) { return std::string(info.param.name); });

// NtpTimeToUnixUs is static and keeps no state, so this needs neither fixture nor app. 0x80000000
// is 2147483648, and less 2208988800 that is -61505152.
TEST(TimeManagerEraBounds, TheSignBitOfTheSecondsPicksTheEra) {
  struct Case {
    uint32_t seconds;
    int64_t unix;
  } cases[] = {
      {0x80000000u, -61'505'152},     // 1968-01-20 03:14:08, the earliest time read
      {kAnswerSeconds, 1'691'011'200},
      {0u, 2'085'978'496},            // 2036-02-07 06:28:16, the wrap
      {0x7FFFFFFFu, 4'233'462'143},   // 2104-02-26 09:42:23, the latest
  };
  for (const Case& c : cases) EXPECT_EQ(TimeManager::NtpTimeToUnixUs(c.seconds, 0), c.unix * 1'000'000) << c.seconds;
}

TEST_F(TimeManagerTest, ForgedAnswersAreIgnoredUntilTheRealOne) {
  auto* clock = TimeManager::Instance();
  ASSERT_TRUE(server.ReceiveRequest());

  // Each forgery carries its own time, so a forgery that got through shows in the result.
  auto wrongOriginate = server.Answer(3'800'000'001u);
  wrongOriginate[31] ^= 0x01;
  auto clientMode = server.Answer(3'800'000'002u);
  clientMode[0] = 0x23;
  auto zeroTransmit = server.Answer(0, 0);
  auto shortAnswer = server.Answer(3'800'000'004u);
  shortAnswer.resize(47);
  server.Send(wrongOriginate);
  server.Send(clientMode);
  server.Send(zeroTransmit);
  server.Send(shortAnswer);
  // Well-formed answers from a server that has no good time to give.
  struct Header {
    // 0xE4 is binary 11 100 100, so just the leap indicator differs from the 0x24 of a good
    // answer; 0x04 likewise changes just the version. A refusal thus points to one check.
    uint8_t first;  // leap indicator, version, mode
    uint8_t stratum;
  } unusable[] = {
      {0xE4, 2},   // leap indicator 3: not synchronised
      {0x24, 0},   // kiss-o'-death
      {0x24, 16},  // unsynchronised stratum
      {0x24, 255},
      {0x04, 2},   // version 0
  };
  uint32_t seconds = 3'800'000'010u;
  for (const Header& h : unusable) {
    auto answer = server.Answer(seconds++);
    answer[0] = h.first;
    answer[1] = h.stratum;
    server.Send(answer);
  }
  server.SendFromAnotherPort(server.Answer(3'800'000'005u));

  // Give the worker time to read them all; it keeps waiting.
  for (int i = 0; i < 50; ++i) {
    // Fifty rounds take at least 100 ms of real time but move the engine by 0.05 s, far from the
    // 3.0 s timeout.
    std::this_thread::sleep_for(2ms);
    app.Step(0.001f);
  }
  EXPECT_TRUE(clock->IsRequestRunning());
  EXPECT_FALSE(clock->IsTimeInitialized());

  server.Send(server.Answer(kAnswerSeconds));
  ASSERT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
  app.Step();
  ASSERT_TRUE(clock->IsTimeInitialized());
  // The forged times lie about 100000000 s, some three years, before the real one, so a tolerance
  // of 1 s still tells them apart.
  EXPECT_NEAR(clock->Timestamp(), kAnswerUnix, 1);
}

TEST_F(TimeManagerTest, NoAnswerFallsBackToDeviceTimeAfterThreeSeconds) {
  auto* clock = TimeManager::Instance();
  int errors = 0;
  int initialized = 0;
  clock->OnTimeRequestError.AddListener([&] { ++errors; });
  clock->OnTimeInitialized.AddListener([&] { ++initialized; });
  ASSERT_TRUE(server.ReceiveRequest());
  server.Send(std::vector<uint8_t>(47, 0));  // a short datagram only

  // A default frame is 1/60 s, so 179 frames stay below the timeout and the 180th reaches it. The
  // wait loop compares with a strict less-than, so reaching 3.0 s is enough to end it.
  app.RunFrames(179);  // 2.98 s
  EXPECT_FALSE(clock->IsTimeInitialized());
  app.Step();  // 3.0 s
  ASSERT_TRUE(clock->IsTimeInitialized());
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(errors, 1);
  const double device =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(clock->Timestamp(), device, 2);
  EXPECT_THAT(lines(), Contains("NTP is using device time."));

  // The fallback closed the socket: the worker ends, and an answer now is never read.
  ASSERT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
  EXPECT_THAT(lines(), Contains("Cannot get time via NTP: socket closed"));
  server.Send(server.Answer(kAnswerSeconds));
  app.RunFor(1.0);
  // RunFor moves engine time, not the device clock, so the check uses the earlier device reading
  // plus 1. Had the late answer been taken, the clock would show 2023.
  EXPECT_NEAR(clock->Timestamp(), device + 1, 2);
}

// A scripted run fixes the time a fallback takes, so its records are the same whenever it runs; the clock then
// counts on from there like any other. A real answer still wins over it.
TEST_F(TimeManagerTest, AFixedFallbackTimeIsTakenInsteadOfTheDevicesAndAnAnswerStillWins) {
  constexpr int64_t kFixed = 1798804800;  // 2027-01-01 12:00 UTC
  TimeManager::SetFallbackTime(kFixed);
  auto* clock = TimeManager::Instance();
  ASSERT_TRUE(server.ReceiveRequest());
  app.RunFrames(180);  // 3.0 s without an answer
  ASSERT_TRUE(clock->IsTimeInitialized());
  EXPECT_EQ(clock->Timestamp(), static_cast<double>(kFixed));
  EXPECT_EQ(GameClock::NowUnixSeconds(), kFixed);
  app.RunFor(10.0);
  EXPECT_EQ(clock->Timestamp(), static_cast<double>(kFixed + 10));
  ASSERT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
}

// With an answer present FinishRequest returns before it looks at the fallback value.
TEST_F(TimeManagerTest, AFixedFallbackTimeLeavesAnAnsweredClockAlone) {
  TimeManager::SetFallbackTime(int64_t{1798804800});
  auto* clock = StartAndAnswer(kAnswerSeconds);
  EXPECT_EQ(clock->Timestamp(), kAnswerUnix);
}

class TimeManagerBadSetting : public TimeManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TimeManagerBadSetting, RequestThatFailsOutrightFallsBackOnTheNextFrame) {
  TimeManager::SetServerAddress(GetParam());
  auto* clock = TimeManager::Instance();
  int errors = 0;
  clock->OnTimeRequestError.AddListener([&] { ++errors; });
  ASSERT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
  EXPECT_FALSE(clock->IsTimeInitialized());
  // One frame is enough: the cleared flag ends the coroutine's loop without waiting for the
  // timeout, and the empty data selects the fallback.
  app.Step();
  EXPECT_TRUE(clock->IsTimeInitialized());
  EXPECT_EQ(errors, 1);
  EXPECT_THAT(lines(), Contains(HasSubstr("Cannot get time via NTP: ")));
}

// 99999 is outside the port range, x is no number and "[::1" lacks its closing bracket;
// SplitAddress refuses these three, so no lookup is made for them.
INSTANTIATE_TEST_SUITE_P(Settings, TimeManagerBadSetting,
                         ::testing::Values("", "127.0.0.1:99999", "127.0.0.1:x", "[::1"));

TEST_F(TimeManagerTest, ResumeAsksAgainOnlyWhenTheUptimeWentBack) {
  auto* clock = StartAndAnswer(kAnswerSeconds);
  int initialized = 0;
  clock->OnTimeInitialized.AddListener([&] { ++initialized; });
  app.RunFor(2.0);
  clock->Timestamp();  // notes the uptime

  app.RunFor(1.0);
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_FALSE(clock->IsRequestRunning());
  EXPECT_FALSE(server.ReceiveRequest(50)) << "uptime grew: no new request";

  // As after the process was restored from a snapshot: the engine's uptime is behind the last read.
  engine::detail::TimeData().realtime = 0.5;
  // The last read was noted after more than 2 s of uptime, so 0.5 s counts as going back, and the
  // return to the foreground starts a new request.
  app.EnterBackground();
  app.ReturnToForeground();
  ASSERT_TRUE(server.ReceiveRequest());
  server.Send(server.Answer(kAnswerSeconds + 100));
  ASSERT_TRUE(WaitFor([clock] { return !clock->IsRequestRunning(); }));
  app.Step();
  EXPECT_NEAR(clock->Timestamp(), kAnswerUnix + 100, 1) << "the base moved";
  // The flag stayed true across the refresh, so SetIsTimeInitialized saw no change from false to
  // true and the handler added after the first setting did not run.
  EXPECT_EQ(initialized, 0) << "OnTimeInitialized is raised only for the first setting";
}

}  // namespace
