#include "engine/assets/WebClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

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
  for (const auto& c : cases) EXPECT_EQ(LocalFileClient::PathOf(c.url), c.path) << c.url;

  LocalFileClient client;
  EXPECT_EQ(client.Get("http://127.0.0.1:1/x"), nullptr);
  auto file = std::filesystem::temp_directory_path() / ("webclient_" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << "body";
  auto ok = client.Get("file://" + file.string());
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->isDone());
  EXPECT_EQ(ok->error(), "");
  EXPECT_EQ(std::string(ok->data().begin(), ok->data().end()), "body");
  std::filesystem::remove(file);
  auto missing = client.Get(file.string());
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->isDone());
  EXPECT_NE(missing->error(), "");
}

}  // namespace
}  // namespace engine
