/*
 * Runs manifest and bundle downloads end to end against a local HTTP server, then checks the
 * update folder, the player preferences and the batch's callbacks. The fixture starts the asset
 * manager on a manifest with one shipped bundle. A test then serves bundles, may set a fault for a
 * path, puts a manifest naming those bundles in force, and steps frames until the batch is done.
 * Bundles are served before the manifest is built, because its entries carry their length and CRC.
 * The looped tests share preferences and request counts between cases, so they delete the patch's
 * key and compare count differences.
 */
#include "game/startup/assets/Downloads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/testing/StepUntil.h"
#include "engine/net/testing/HttpTestServer.h"
#include "game/startup/assets/Assets.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace Parcelo {
namespace {

namespace fs = std::filesystem;
using engine::testing::HttpTestServer;

// Bytes that stay as large once a bundle deflates them.
std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  // The xorshift steps below need a state other than zero, because zero would map to itself and
  // give a run of zero bytes. A fixed seed makes the bytes the same on every run.
  uint32_t state = 2463534242u;
  for (char& ch : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Keeps only the low 8 bits of the state.
    ch = static_cast<char>(state);
  }
  return bytes;
}

// Held before the asset fixture, so its App (and the connections it keeps alive) ends before the server.
struct BundleServer {
  engine::testing::TempFolder www;
  // Built from the path of www, so www has to be declared first; in reverse order, the folder is
  // then removed after the server has ended.
  HttpTestServer server{www.path()};
  // The destructor body runs before the members are destroyed, so the server is still alive for
  // this call.
  ~BundleServer() { server.Release(); }
};

// A built-in manifest with one shipped bundle, and a bundle server whose "Desktop" folder the test fills.
class DownloadsTest : public BundleServer, public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Serve writes bundles into this folder and the tests ask for them as "/Desktop/<name>".
    fs::create_directories(www.path() / "Desktop");
    Assets::downloadURL() = server.Url("/");
    shipped.ver = "1.0.0";
    // The bundle has to be in the manifest before the manifest is written, and both before Start
    // reads it.
    AddBundle(shipped, "base.bundle", "Assets/Base", {{"a.txt", "shipped"}});
    WriteBuiltInManifest(shipped);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a manager that
    // did not start.
    ASSERT_EQ(Start(), "");
  }

  // Writes a bundle of `entries` onto the server and gives its manifest entry.
  BundleRef Serve(const std::string& name, const std::map<std::string, std::string>& entries) {
    std::string folder = (www.path() / "Desktop").string() + "/";
    return WriteBundle(folder, name, entries, 0);
  }
  // The served bytes of a bundle, as the server sends them.
  std::string Served(const std::string& name) { return www.Read(www / ("Desktop/" + name)); }
  // Reads the same folder that updateFolder() names, but through the test's root.
  std::string Installed(const std::string& name) { return root.Read(root / ("data/Bundles/" + name)); }

  // A manifest in force whose patch "level2" holds `bundles`.
  void PutInForce(const std::vector<BundleRef>& bundles, const std::string& ver = "1.1.0") {
    // Starts from a copy of the shipped manifest, so bundles put in force by an earlier call do
    // not pile up.
    Versions v = shipped;
    v.ver = ver;
    Patch patch{"level2", {}};
    for (BundleRef b : bundles) {
      // The id is the bundle's index in the list. The shipped bundle has 0, so the first one added
      // here gets 1, and the patch refers to it by that number.
      b.id = static_cast<int32_t>(v.bundles.size());
      patch.files.push_back(b.id);
      v.bundles.push_back(b);
    }
    v.patches.push_back(patch);
    // Lookups are built once the lists are complete and before the manifest is copied into force.
    v.BuildLookups();
    Assets::currentVersions() = v;
  }

  struct Outcome {
    // Counts rather than flags, so a callback that fires twice fails the test.
    int finished = 0;
    int failed = 0;
    std::string error;
  };
  // Starts the patch batch and steps frames until it reports.
  Outcome RunPatch(const std::function<void(Downloader&)>& tune = {}) {
    Outcome outcome;
    std::shared_ptr<Downloader> batch;
    EXPECT_TRUE(Assets::DownloadAll({"level2"}, batch));
    // EXPECT does not stop the function, so a missing batch returns zero counts and fails the
    // caller's checks instead of being dereferenced.
    if (!batch) return outcome;
    // Keeps retries quick. It is set before tune runs, so a test can still choose another delay.
    batch->retryDelaySeconds = 0.01;
    if (tune) tune(*batch);
    // Set after tune, so a handler for finish or failure given there would be replaced.
    batch->onFinished = [&] { ++outcome.finished; };
    batch->onFailed = [&](const std::string& error) {
      ++outcome.failed;
      outcome.error = error;
    };
    batch->Start();
    EXPECT_TRUE(engine::testing::StepUntil(app, [&] { return batch->isDone(); }));
    app.Step();  // the manager drops the done batch
    return outcome;
  }

  // The Range header of each request for the path, in the order the server lists them; a request
  // without the header gives an empty string.
  std::vector<std::string> RangesAsked(const std::string& path) const {
    std::vector<std::string> ranges;
    for (const auto& r : server.requests())
      if (r.path == path) ranges.push_back(r.Header("Range"));
    return ranges;
  }

  Versions shipped;
};

TEST_F(DownloadsTest, TheServersManifestAndAPatchAreFetchedInstalledAndLoadedFromTheUpdateFolder) {
  BundleRef extra = Serve("extra.bundle", {{"b.txt", "patched content"}});
  // This local hides the fixture's HTTP server, so the test reaches the served folder through www
  // from here on.
  Versions server = shipped;
  server.ver = "1.2.0";
  extra.id = 1;
  server.bundles.push_back(extra);
  server.dirs.push_back("Assets/Extra");
  // Both numbers are 1 because the extra bundle and its folder each come second, after the shipped
  // ones.
  server.assets.push_back({"b.txt", 1, 1});
  server.patches.push_back({"level2", {1}});
  www.Write("Desktop/versions.bundle", server.ToJson());

  // Collecting the errors in a list shows both that the callback ran once and that its error was
  // empty.
  std::vector<std::string> completions;
  Assets::DownloadVersions([&](const std::string& error) { completions.push_back(error); });
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return !completions.empty(); }));
  EXPECT_EQ(completions, std::vector<std::string>{""});
  EXPECT_EQ(Assets::currentVersions()->ver, "1.2.0");
  EXPECT_EQ(engine::PlayerPrefs::GetString(Assets::KVersions), "1.2.0");

  // Stays at -1 unless onUpdate runs, which the check for at least 0 relies on.
  float lastProgress = -1;
  Outcome outcome = RunPatch([&](Downloader& batch) {
    // With a longer interval, a transfer this small could end before the first sample.
    batch.sampleTime = 0;
    batch.onUpdate = [&](int64_t position, int64_t size, float) {
      EXPECT_LE(position, size);
      lastProgress = batch.progress();
    };
  });
  EXPECT_EQ(outcome.finished, 1);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_GE(lastProgress, 0.0f) << "progress was reported";
  // Compared inside EXPECT_TRUE so that a mismatch does not print binary bundle bytes.
  EXPECT_TRUE(Installed("extra.bundle") == Served("extra.bundle"));
  // The CRC is stored under the full path of the installed file, while the patch's version is
  // stored under the bare patch name.
  EXPECT_EQ(engine::PlayerPrefs::GetString(updateFolder() + "extra.bundle"), extra.crc);
  EXPECT_EQ(engine::PlayerPrefs::GetString("level2"), "1.2.0");
  EXPECT_TRUE(Assets::Downloaders().empty());

  EXPECT_EQ(Assets::GetDataPath("extra.bundle"), updateFolder());
  auto request = Assets::LoadAsset("Assets/Extra/b.txt", engine::AssetKind::Text);
  ASSERT_NE(request->Get<engine::TextAsset>(), nullptr) << request->error();
  EXPECT_EQ(request->Get<engine::TextAsset>()->text(), "patched content");

  // The version stored for "level2" now equals the manifest's, so no batch is made and the pointer
  // stays null.
  std::shared_ptr<Downloader> again;
  EXPECT_FALSE(Assets::DownloadAll({"level2"}, again)) << "the patch is up to date";
  EXPECT_EQ(again, nullptr);
}

TEST_F(DownloadsTest, AManifestTransferErrorLeavesTheManifestInForce) {
  std::vector<std::string> completions;
  // Nothing was written as versions.bundle in this test, so the server has no manifest to send.
  Assets::DownloadVersions([&](const std::string& error) { completions.push_back(error); });
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return !completions.empty(); }));
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_NE(completions[0], "");
  EXPECT_EQ(Assets::currentVersions()->ver, "1.0.0");
}

TEST_F(DownloadsTest, ADroppedConnectionResumesWithARangeRequest) {
  BundleRef b = Serve("big.bundle", {{"big.bin", Noise(300000)}});
  // The fault applies to one request only, so the second can complete the file.
  server.SetFault("/Desktop/big.bundle", {.dropAfter = b.len / 2, .times = 1});
  PutInForce({b});

  Outcome outcome = RunPatch();
  EXPECT_EQ(outcome.finished, 1) << outcome.error;
  EXPECT_TRUE(Installed("big.bundle") == Served("big.bundle"));
  auto ranges = RangesAsked("/Desktop/big.bundle");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  // If the bundle were 300200 bytes long, the connection would drop after 150100 and the second
  // request would ask for "bytes=150100-".
  EXPECT_EQ(ranges[1], "bytes=" + std::to_string(b.len / 2) + "-");
}

// The update folder holds a good copy of an older bundle; the new one arrives wrong every time.
TEST_F(DownloadsTest, AFileThatFailsItsCheckNeverReplacesTheBundleInUse) {
  struct Case {
    const char* name;
    VerifyBy verifyBy;
    // With 1, the manifest expects one byte more than the server sends.
    int64_t lengthChange;  // the manifest's length against the served one
    HttpTestServer::Fault fault;
    const char* error;  // empty: the file is installed
  };
  const Case cases[] = {
      {"wrong CRC", VerifyBy::CRC, 0, {.corruptAt = 5}, "file hash check failed"},
      {"wrong length", VerifyBy::CRC, 1, {}, "file length check failed"},
      {"wrong CRC unchecked by size", VerifyBy::Size, 0, {.corruptAt = 5}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's fault before the old bundle is served.
    server.SetFault("/Desktop/b.bundle", {});
    BundleRef old = Serve("b.bundle", {{"b.txt", "old"}});
    fs::copy_file(www.path() / "Desktop/b.bundle", updateFolder() + "b.bundle", fs::copy_options::overwrite_existing);
    // Together with the copied file, this stored CRC makes the old bundle look properly installed.
    engine::PlayerPrefs::SetString(updateFolder() + "b.bundle", old.crc);
    // A version left by an earlier run of the patch would make DownloadAll report nothing to do.
    engine::PlayerPrefs::DeleteKey("level2");
    const std::string oldBytes = Installed("b.bundle");

    // The case name is part of the content, so the new bundle differs from the old one and from
    // those of the other cases.
    BundleRef fresh = Serve("b.bundle", {{"b.txt", std::string("new ") + c.name}});
    fresh.len += c.lengthChange;
    server.SetFault("/Desktop/b.bundle", c.fault);
    PutInForce({fresh});
    Assets::verifyBy() = c.verifyBy;
    // Counts keep growing over the cases, so each case measures from here.
    const int before = server.RequestCount("/Desktop/b.bundle");

    Outcome outcome = RunPatch([](Downloader& batch) { batch.maxRetries = 1; });
    // Tests the first character: an empty string means that the install is expected to succeed.
    if (*c.error) {
      EXPECT_EQ(outcome.failed, 1);
      EXPECT_EQ(outcome.finished, 0);
      EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
      EXPECT_TRUE(Installed("b.bundle") == oldBytes);
      EXPECT_EQ(engine::PlayerPrefs::GetString(updateFolder() + "b.bundle"), old.crc);
      // The patch must not be marked with the new version, or the next run would skip it.
      EXPECT_NE(engine::PlayerPrefs::GetString("level2"), "1.1.0");
      EXPECT_EQ(server.RequestCount("/Desktop/b.bundle") - before, 2) << "one try and one retry";
      auto ranges = RangesAsked("/Desktop/b.bundle");
      EXPECT_EQ(ranges.back(), "") << "a file that failed its check is fetched again from the start";
    } else {
      EXPECT_EQ(outcome.finished, 1) << outcome.error;
      // Checked against the old bytes and not the served file, because the corrupted byte is
      // accepted when only the size is verified.
      EXPECT_FALSE(Installed("b.bundle") == oldBytes);
    }
    // Looks for the new bundle's CRC in the names of the files in the cache folder.
    for (const auto& entry : fs::directory_iterator(engine::Application::temporaryCachePath()))
      EXPECT_EQ(entry.path().filename().string().find(fresh.crc), std::string::npos)
          << "no temporary file is left behind: " << entry.path();
  }
}

TEST_F(DownloadsTest, FailedTriesAreBoundedThenTheBatchReportsOnce) {
  struct Case {
    const char* name;
    HttpTestServer::Fault fault;
    double timeoutSeconds;
    // Tries after the first, so 2 allows three requests and 0 allows one.
    int maxRetries;
  };
  const Case cases[] = {
      {"server error", {.status = 503}, 20.0, 2},
      {"missing file", {.status = 404}, 20.0, 0},
      {"stalled transfer", {.stallAfter = 10}, 0.3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses the same version, so the patch must not count as installed.
    engine::PlayerPrefs::DeleteKey("level2");
    BundleRef b = Serve("b.bundle", {{"b.txt", "content"}});
    server.SetFault("/Desktop/b.bundle", c.fault);
    PutInForce({b});
    const int before = server.RequestCount("/Desktop/b.bundle");

    Outcome outcome = RunPatch([&](Downloader& batch) {
      batch.maxRetries = c.maxRetries;
      // The short limit of 0.3 seconds ends the stalled transfer; the other cases are answered by
      // a status and do not wait for theirs.
      batch.timeoutSeconds = c.timeoutSeconds;
    });
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.finished, 0);
    EXPECT_NE(outcome.error.find("Error downloading [" + Assets::GetDownloadURL("b.bundle") + "]"),
              std::string::npos)
        << outcome.error;
    // The server error case gives 2 + 1 = 3 requests, the missing file 0 + 1 = 1, and the stalled
    // transfer 1 + 1 = 2.
    EXPECT_EQ(server.RequestCount("/Desktop/b.bundle") - before, c.maxRetries + 1);
    EXPECT_FALSE(fs::exists(updateFolder() + "b.bundle"));
    EXPECT_TRUE(Assets::Downloaders().empty());
  }
}

TEST_F(DownloadsTest, ALostNetworkPausesTheBatchAndItsReturnFinishesIt) {
  BundleRef b = Serve("b.bundle", {{"b.bin", Noise(100000)}});
  // The first request stalls after 1000 bytes, which keeps the batch in mid-transfer when the
  // network goes.
  server.SetFault("/Desktop/b.bundle", {.stallAfter = 1000, .times = 1});
  PutInForce({b});
  engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  NetworkMonitor::Instance().UnPause();
  // Gives the monitor time to see the local network first, so that the loss below is a change.
  app.RunFor(1.0);

  std::shared_ptr<Downloader> batch;
  ASSERT_TRUE(Assets::DownloadAll({"level2"}, batch));
  int finished = 0;
  batch->onFinished = [&] { ++finished; };
  batch->Start();
  // The network may go only after the request has reached the server; otherwise the stall would
  // not be in play.
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return server.RequestCount("/Desktop/b.bundle") == 1; }));

  engine::Reachability::Override(engine::NetworkReachability::NotReachable);
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return batch->paused(); }));
  server.Release();
  // A second of frames shows that the paused batch neither finishes nor gives up.
  app.RunFor(1.0);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(batch->isDone());

  // The network comes back as a different kind from the one lost, and the batch must go on all the
  // same.
  engine::Reachability::Override(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return batch->isDone(); }));
  // The override is shared by the whole process, so it is cleared for the tests that follow.
  engine::Reachability::ClearOverride();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(Installed("b.bundle") == Served("b.bundle"));
}

// The monitor samples on the scene's clock, which starts again with each scene: a scene loaded after a long
// first one must not leave it deaf until the new clock catches up with the old one.
TEST_F(DownloadsTest, AfterASceneLoadTheMonitorStillHearsTheNetworkGoAndComeBack) {
  engine::Reachability::Override(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  app.RunFor(1.0);
  ASSERT_EQ(NetworkMonitor::Instance().reachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  app.RunFor(20.0);  // a long first scene
  engine::SceneManager::RegisterScene("NextScene", [] {});
  engine::SceneManager::LoadScene("NextScene");
  app.Step();  // the load completes: the scene's clock starts again
  engine::Reachability::Override(engine::NetworkReachability::NotReachable);
  // About one second of the new clock against more than twenty of the old: a monitor still
  // comparing with the old time would keep reporting the local network.
  app.RunFor(1.0);
  EXPECT_EQ(NetworkMonitor::Instance().reachability(), engine::NetworkReachability::NotReachable);
  engine::Reachability::Override(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  app.RunFor(1.0);
  EXPECT_EQ(NetworkMonitor::Instance().reachability(), engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  engine::Reachability::ClearOverride();
}

TEST_F(DownloadsTest, BatchesTakeOnlyNewBundlesOnce) {
  BundleRef a = Serve("a.bundle", {{"a.txt", "a"}});
  BundleRef c = Serve("c.bundle", {{"c.txt", "c"}});
  Versions v = shipped;
  v.ver = "2.0.0";
  a.id = 1;
  c.id = 2;
  v.bundles.push_back(a);
  v.bundles.push_back(c);
  // The patches overlap on purpose: p1 and p2 together name 0, 1, 1 and 2. Leaving out shipped
  // bundle 0 and the repeated 1 gives a and c.
  v.patches.push_back({"p1", {0, 1}});
  v.patches.push_back({"p2", {1, 2}});
  v.patches.push_back({"done", {2}});
  v.BuildLookups();
  Assets::currentVersions() = v;
  // Makes "done" current, though its bundle still has to come with p2.
  engine::PlayerPrefs::SetString("done", "2.0.0");

  std::shared_ptr<Downloader> batch;
  EXPECT_FALSE(Assets::DownloadAll({"done"}, batch)) << "a patch stored at the current version";
  EXPECT_FALSE(Assets::DownloadAll({}, batch));
  ASSERT_TRUE(Assets::DownloadAll({"p1", "p2"}, batch));
  std::vector<std::string> files;
  for (const auto& d : batch->downloads()) files.push_back(fs::path(d->filename).filename().string());
  EXPECT_EQ(files, (std::vector<std::string>{"a.bundle", "c.bundle"})) << "the shipped bundle is left out";
  EXPECT_EQ(batch->size(), a.len + c.len);

  std::shared_ptr<Downloader> all;
  // Without names the call covers the manifest's patches, and again yields each new bundle once.
  ASSERT_TRUE(Assets::DownloadAll(all));
  EXPECT_EQ(all->downloads().size(), 2u);
}

TEST(DownloaderTexts, SizesAndSpeedsRead) {
  struct Case {
    int64_t bytes;
    const char* size;
    const char* speed;
  };
  // The size drops the fraction of a unit and the speed keeps it: 1536 / 1024 reads 1.00KB as a
  // size and 1.50KB/s as a speed. A negative count stays in bytes.
  const Case cases[] = {
      {512, "512.00B", "512.00B/s"},
      {1536, "1.00KB", "1.50KB/s"},
      {1048576, "1.00MB", "1.00MB/s"},
      {-5, "-5.00B", "-5.00B/s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Downloader::GetDisplaySize(c.bytes), c.size) << c.bytes;
    EXPECT_EQ(Downloader::GetDisplaySpeed(static_cast<float>(c.bytes)), c.speed) << c.bytes;
  }
}

}  // namespace
}  // namespace Parcelo
