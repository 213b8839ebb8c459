/*
 * Checks the local client against real files and the web client against a test server, including
 * addresses each must turn down. Web requests advance while the app steps frames, so those tests
 * go through Finish before they read results; local and refused requests must be done at once.
 */
#include "engine/assets/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/core/testing/StepUntil.h"

namespace engine {
namespace {

TEST(LocalFileClient, ServesLocalAddressesOnly) {
  struct Case {
    const char* url;
    const char* path;
  } cases[] = {
      {"/data/Bundles/versions.bundle", "/data/Bundles/versions.bundle"},
      {"file:///data/x.bundle", "/data/x.bundle"},
      {"file:///C:/Game/x.bundle", "C:/Game/x.bundle"},
      {"https://cdn.example/x.bundle", ""},
      {"jar:file:///app.apk!/assets/x", ""},
  };
  // The URL is printed on failure to tell which row of the table broke.
  for (const auto& c : cases) EXPECT_EQ(LocalFileClient::PathOf(c.url), c.path) << c.url;

  LocalFileClient client;
  EXPECT_EQ(client.Get("http://127.0.0.1:1/x"), nullptr);
  // The process id keeps test runs at the same time from sharing the file.
  auto file = std::filesystem::temp_directory_path() / ("webclient_" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << "body";
  auto ok = client.Get("file://" + file.string());
  // ASSERT stops the test here, since the lines below would dereference a null request.
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->isDone());
  EXPECT_EQ(ok->error(), "");
  EXPECT_EQ(std::string(ok->data().begin(), ok->data().end()), "body");
  std::filesystem::remove(file);
  auto missing = client.Get(file.string());
  // A missing file still yields a request, unlike the web address above, which yields null.
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->isDone());
  EXPECT_NE(missing->error(), "");
}

// Steps frames until the request ends; the limit only guards against a hang.
void Finish(App& app, WebRequest& request) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(testing::StepUntil(app, [&] { return request.isDone(); }));
}

TEST(HttpWebClient, FetchesWebAndLocalAddressesAndRefusesOthers) {
  testing::TempFolder folder;
  // The explicit length 7 keeps the bytes after the embedded zero and counts the literal's closing
  // zero; without it the string would stop after 4 bytes.
  const auto picture = folder.Write("www/pic.bin", std::string("\x89PNG\0\x01", 7));
  testing::HttpTestServer server(folder / "www");
  App app;  // ended before the server, closing the connections it keeps
  // Must follow the App, because the installed client is kept in the app's state.
  WebClient::Install(std::make_shared<HttpWebClient>());
  WebClient& client = WebClient::Current();

  auto web = client.Get(server.Url("/pic.bin"));
  ASSERT_TRUE(web);
  // The answer cannot be there yet, as no frame has been stepped.
  EXPECT_FALSE(web->isDone());
  Finish(app, *web);
  EXPECT_EQ(web->error(), "");
  EXPECT_EQ(web->responseCode(), 200);
  EXPECT_EQ(web->data(), testing::ToBytes(std::string("\x89PNG\0\x01", 7)));
  EXPECT_EQ(web->downloadProgress(), 1.0f);

  auto missing = client.Get(server.Url("/none.bin"));
  Finish(app, *missing);
  // An HTTP error status counts as a failed transfer, with the status line as its reason.
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->responseCode(), 404);

  for (const std::string& local : {"file://" + picture.string(), picture.string()}) {
    auto file = client.Get(local);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isDone());
    EXPECT_EQ(file->error(), "");
    EXPECT_EQ(file->data().size(), 7u);
  }

  // Guards the list in case a log line arrives from another thread.
  std::mutex mutex;
  std::vector<std::string> errors;
  int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  // Uses the live server's port and an existing path, so a fetch by mistake would reach the server
  // and show in the request count.
  auto refused = client.Get("ftp://127.0.0.1:" + std::to_string(server.port()) + "/pic.bin");
  Log::RemoveListener(listener);
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->isDone());
  EXPECT_EQ(refused->error(), "Refused address (only http, https and local files are fetched): ftp://127.0.0.1:" +
                                  std::to_string(server.port()) + "/pic.bin");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(refused->error()), std::string::npos);
  // The one request is the first web fetch; neither the local reads nor the refused address added
  // another.
  EXPECT_EQ(server.RequestCount("/pic.bin"), 1);
}

}  // namespace
}  // namespace engine
