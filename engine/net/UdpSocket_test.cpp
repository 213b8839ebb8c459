/*
 * Exercises the socket over the loopback interface with ports picked by the system, so tests do
 * not collide over a fixed port. The cases cover a delivered datagram, a receive ended by Close, a
 * timeout and address resolution.
 */
#include "engine/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace engine {
namespace {

std::shared_ptr<UdpSocket> OpenLoopback() {
  auto socket = std::make_shared<UdpSocket>();
  std::string error;
  EXPECT_TRUE(socket->Open(Endpoint::Loopback(0), &error)) << error;
  return socket;
}

TEST(UdpSocket, DatagramArrivesWholeWithItsSender) {
  auto server = OpenLoopback();
  auto client = OpenLoopback();
  const std::vector<uint8_t> payload = {0x23, 0, 1, 2, 255};
  // localEndpoint supplies the port the server was actually given.
  ASSERT_TRUE(client->SendTo(server->localEndpoint(), payload));

  std::vector<uint8_t> got;
  Endpoint from;
  std::string error;
  // The limit turns a lost datagram into a failure instead of a hang.
  ASSERT_TRUE(server->ReceiveFrom(got, from, &error, 2000)) << error;
  EXPECT_EQ(got, payload);
  EXPECT_EQ(from, client->localEndpoint());
  EXPECT_EQ(from.ToString(), "127.0.0.1:" + std::to_string(client->localEndpoint().port()));
  EXPECT_NE(from, server->localEndpoint());
}

TEST(UdpSocket, CloseFromAnotherThreadEndsABlockedReceive) {
  auto socket = OpenLoopback();
  // Capturing the shared pointer by value keeps the descriptor alive for as long as the thread
  // uses it.
  auto waiting = std::async(std::launch::async, [socket] {
    std::vector<uint8_t> data;
    Endpoint from;
    std::string error;
    bool ok = socket->ReceiveFrom(data, from, &error);  // no time limit
    return std::make_pair(ok, error);
  });
  // Gives the thread time to reach poll. If it has not, OpenFd refuses the receive with the same
  // text, so the checks below hold either way.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  socket->Close();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  auto [ok, error] = waiting.get();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "socket closed");

  std::string sendError;
  EXPECT_FALSE(socket->SendTo(Endpoint::Loopback(9), std::vector<uint8_t>{1}, &sendError));
  EXPECT_FALSE(socket->Open(Endpoint::Any(), &sendError));
  EXPECT_EQ(sendError, "socket closed");
}

TEST(UdpSocket, ReceiveTimesOutAndResolveFailsCleanly) {
  auto socket = OpenLoopback();
  std::vector<uint8_t> data;
  Endpoint from;
  std::string error;
  EXPECT_FALSE(socket->ReceiveFrom(data, from, &error, 10));
  EXPECT_EQ(error, "timed out");

  EXPECT_FALSE(Endpoint::Resolve("", 123, &error));
  auto numeric = Endpoint::Resolve("127.0.0.1", 123, &error);
  ASSERT_TRUE(numeric);
  EXPECT_EQ(*numeric, Endpoint::Loopback(123));
}

}  // namespace
}  // namespace engine
