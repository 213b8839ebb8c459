#pragma once
// A UDP socket that one thread can block on while another closes it: Close() wakes a waiting ReceiveFrom at
// once. The object is shared (std::shared_ptr) between the threads; the descriptor is released with the last
// owner, so neither side ever uses a closed or reused descriptor.
//
//   auto socket = std::make_shared<engine::UdpSocket>();
//   auto server = engine::Endpoint::Resolve("127.0.0.1", 123, &error);
//   socket->Open(engine::Endpoint::Any(server->family()), &error);
//   socket->SendTo(*server, bytes, &error);
//   socket->ReceiveFrom(reply, from, &error);   // false once closed
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace engine {

// An IPv4 or IPv6 address and port.
class Endpoint {
 public:
  Endpoint() = default;

  // The first address of a host name or numeric address; empty with the resolver's text on failure.
  static std::optional<Endpoint> Resolve(const std::string& host, uint16_t port, std::string* error = nullptr);
  // The wildcard address of a family (AF_INET or AF_INET6), port 0: any local address, a free port.
  static Endpoint Any(int family = AF_INET);
  static Endpoint Loopback(uint16_t port = 0);

  int family() const { return storage_.ss_family; }
  uint16_t port() const;
  // "127.0.0.1:123", "[::1]:123".
  std::string ToString() const;

  const sockaddr* address() const { return reinterpret_cast<const sockaddr*>(&storage_); }
  socklen_t length() const { return length_; }
  static Endpoint FromRaw(const sockaddr* address, socklen_t length);

  friend bool operator==(const Endpoint& a, const Endpoint& b);

 private:
  sockaddr_storage storage_{};
  socklen_t length_ = 0;
};

class UdpSocket {
 public:
  UdpSocket();
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Binds to `local` (Endpoint::Any for any address and a free port). Fails once closed.
  bool Open(const Endpoint& local, std::string* error = nullptr);
  bool SendTo(const Endpoint& to, std::span<const uint8_t> data, std::string* error = nullptr);
  // Waits for one datagram (at most timeoutMs when that is not negative). False on failure, on timeout and
  // once the socket is closed, with the reason in `error`.
  bool ReceiveFrom(std::vector<uint8_t>& data, Endpoint& from, std::string* error = nullptr, int timeoutMs = -1);
  // From any thread, any number of times.
  void Close();

  bool isOpen() const;
  bool isClosed() const;
  // The bound address (its port is the one the system picked for port 0).
  Endpoint localEndpoint() const;

 private:
  // The descriptor to use outside the lock, or -1 (with the reason) once closed or before Open.
  int OpenFd(std::string* error) const;

  mutable std::mutex mutex_;
  int fd_ = -1;
  int wake_ = -1;  // eventfd written by Close
  bool closed_ = false;
};

}  // namespace engine
