/*
 * Checks the conversion to text, the precedence between defaults and delivered values, and that
 * listeners are isolated from each other. Each test makes its own App, so values and listeners
 * start empty.
 */
#include "engine/services/RemoteSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"

namespace engine {
namespace {

TEST(RemoteSettings, JsonValuesReadAsTextAndABadFileChangesNothing) {
  App app;
  int updates = 0;
  RemoteSettings::AddUpdatedListener([&] { ++updates; });
  ASSERT_TRUE(RemoteSettings::LoadJson(R"({"ad_provider": "local=1", "times": 3, "on": true})"));
  EXPECT_EQ(RemoteSettings::GetString("ad_provider"), "local=1");
  EXPECT_EQ(RemoteSettings::GetString("times"), "3");
  EXPECT_EQ(RemoteSettings::GetString("on"), "true");
  EXPECT_EQ(RemoteSettings::GetString("absent"), "");
  EXPECT_FALSE(RemoteSettings::HasKey("absent"));
  std::string error;
  // The first member is fine by itself; the check of `ad_provider` at the end shows that it was
  // not applied.
  EXPECT_FALSE(RemoteSettings::LoadJson(R"({"ad_provider": "x", "nested": {}})", &error));
  EXPECT_NE(error.find("nested"), std::string::npos);
  EXPECT_FALSE(RemoteSettings::LoadJson("[1]", &error));
  EXPECT_EQ(error, "remote settings: not a JSON object");
  // 100,000 nested arrays must come back as an ordinary error, not exhaust the stack.
  const std::string deep = R"({"ad_provider": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  EXPECT_FALSE(RemoteSettings::LoadJson(deep, &error));
  EXPECT_THAT(error, ::testing::HasSubstr("not valid JSON"));
  EXPECT_FALSE(RemoteSettings::LoadFile("/no/such/file.json", &error));
  EXPECT_EQ(RemoteSettings::GetString("ad_provider"), "local=1");
  // Only the first load succeeded, and its three keys caused one notification.
  EXPECT_EQ(updates, 1);
}

TEST(RemoteSettings, DefaultsFillOnlyKeysNotYetDelivered) {
  App app;
  RemoteSettings::Set("ad_opts", "full_on=1");
  ASSERT_TRUE(RemoteSettings::LoadDefaults(R"({"ad_opts": "full_on=0", "ad_provider": "admob=1"})"));
  EXPECT_EQ(RemoteSettings::GetString("ad_opts"), "full_on=1");
  EXPECT_EQ(RemoteSettings::GetString("ad_provider"), "admob=1");
  // A default is stored like any other value, so a later LoadJson overwrites it.
  ASSERT_TRUE(RemoteSettings::LoadJson(R"({"ad_provider": "fb=1"})"));
  EXPECT_EQ(RemoteSettings::GetString("ad_provider"), "fb=1") << "a delivered value replaces a default";
}

TEST(RemoteSettings, AThrowingListenerDoesNotStopTheOthers) {
  App app;
  testing::LogCapture log;
  int heard = 0;
  // Throws an int, so containment that caught only std::exception would let it through. It is
  // registered first, so it runs before the counting listener.
  RemoteSettings::AddUpdatedListener([] { throw 1; });
  int id = RemoteSettings::AddUpdatedListener([&] { ++heard; });
  RemoteSettings::Set("k", "v");
  RemoteSettings::RemoveUpdatedListener(id);
  RemoteSettings::Set("k", "w");
  // Counts the first Set only; the second came after the removal.
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine
