/*
 * Wraps socket addresses and a UDP socket whose blocking receive can be ended from another thread.
 * Open binds the descriptor, and SendTo and ReceiveFrom fetch it through OpenFd, then do their
 * system calls without the lock. Close only sets a flag and signals an eventfd that ReceiveFrom
 * polls next to the socket; the bound descriptor itself stays valid until the destructor. Failures
 * come back as false or an empty optional, with a text in the error string if the caller passed
 * one.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Reads errno, so call it before any other system call can change it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<Endpoint> Endpoint::Resolve(const std::string& host, uint16_t port, std::string* error) {
  if (host.empty()) {
    SetError(error, "no host name");
    return std::nullopt;
  }
  addrinfo hints{};
  // Either address family may come back. Naming the datagram type keeps the resolver from listing
  // the same address once per socket type.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
  if (rc != 0 || !list) {
    SetError(error, "cannot resolve " + host + ": " + ::gai_strerror(rc));
    return std::nullopt;
  }
  // FromRaw copies the address, so the list can be freed before the result is returned.
  Endpoint e = FromRaw(list->ai_addr, static_cast<socklen_t>(list->ai_addrlen));
  ::freeaddrinfo(list);
  return e;
}

Endpoint Endpoint::Any(int family) {
  // The storage starts zeroed, which leaves the port at 0 in both branches.
  Endpoint e;
  if (family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&e.storage_);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_any;
    e.length_ = sizeof(sockaddr_in6);
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&e.storage_);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_ANY);
    e.length_ = sizeof(sockaddr_in);
  }
  return e;
}

Endpoint Endpoint::Loopback(uint16_t port) {
  Endpoint e;
  auto* a = reinterpret_cast<sockaddr_in*>(&e.storage_);
  a->sin_family = AF_INET;
  a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a->sin_port = htons(port);
  e.length_ = sizeof(sockaddr_in);
  return e;
}

Endpoint Endpoint::FromRaw(const sockaddr* address, socklen_t length) {
  Endpoint e;
  // A null, empty or oversized address gives an Endpoint of family AF_UNSPEC and length 0, which
  // prints as "(none)" and has port 0.
  if (address && length > 0 && static_cast<size_t>(length) <= sizeof(e.storage_)) {
    std::memcpy(&e.storage_, address, length);
    e.length_ = length;
  }
  return e;
}

uint16_t Endpoint::port() const {
  if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&storage_)->sin_port);
  if (family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_port);
  return 0;
}

std::string Endpoint::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (family() == AF_INET) {
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage_)->sin_addr, text, sizeof(text));
    return std::string(text) + ":" + std::to_string(port());
  }
  if (family() == AF_INET6) {
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_addr, text, sizeof(text));
    return "[" + std::string(text) + "]:" + std::to_string(port());
  }
  return "(none)";
}

bool operator==(const Endpoint& a, const Endpoint& b) {
  // Only family, port and address count. Comparing the whole storage would also compare padding
  // and, for IPv6, the flow label and scope.
  if (a.family() != b.family() || a.port() != b.port()) return false;
  if (a.family() == AF_INET) {
    return reinterpret_cast<const sockaddr_in*>(&a.storage_)->sin_addr.s_addr ==
           reinterpret_cast<const sockaddr_in*>(&b.storage_)->sin_addr.s_addr;
  }
  if (a.family() == AF_INET6) {
    return std::memcmp(&reinterpret_cast<const sockaddr_in6*>(&a.storage_)->sin6_addr,
                       &reinterpret_cast<const sockaddr_in6*>(&b.storage_)->sin6_addr, sizeof(in6_addr)) == 0;
  }
  // Two endpoints that were never filled in are equal.
  return a.family() == AF_UNSPEC;
}

UdpSocket::UdpSocket() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) ::close(fd_);
  if (wake_ >= 0) ::close(wake_);
}

bool UdpSocket::Open(const Endpoint& local, std::string* error) {
  std::lock_guard lock(mutex_);
  if (closed_) {
    SetError(error, "socket closed");
    return false;
  }
  if (fd_ >= 0) {
    SetError(error, "socket already open");
    return false;
  }
  if (wake_ < 0) {
    SetError(error, ErrnoText("eventfd"));
    return false;
  }
  int fd = ::socket(local.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    SetError(error, ErrnoText("socket"));
    return false;
  }
  if (::bind(fd, local.address(), local.length()) != 0) {
    // The text is made before close, which could overwrite errno.
    SetError(error, ErrnoText("bind"));
    ::close(fd);
    return false;
  }
  // Stored only once bind has succeeded, so Open can be tried again after a failure.
  fd_ = fd;
  return true;
}

// The lock covers just the check and the copy. Holding it during poll would block Close, the call
// that has to end that poll.
int UdpSocket::OpenFd(std::string* error) const {
  std::lock_guard lock(mutex_);
  if (closed_ || fd_ < 0) {
    SetError(error, closed_ ? "socket closed" : "socket not open");
    return -1;
  }
  return fd_;
}

bool UdpSocket::SendTo(const Endpoint& to, std::span<const uint8_t> data, std::string* error) {
  int fd = OpenFd(error);
  if (fd < 0) return false;
  ssize_t sent = ::sendto(fd, data.data(), data.size(), 0, to.address(), to.length());
  if (sent < 0 || static_cast<size_t>(sent) != data.size()) {
    SetError(error, sent < 0 ? ErrnoText("sendto") : "short send");
    return false;
  }
  return true;
}

bool UdpSocket::ReceiveFrom(std::vector<uint8_t>& data, Endpoint& from, std::string* error, int timeoutMs) {
  int fd = OpenFd(error);
  if (fd < 0) return false;
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
  int rc;
  // A signal can interrupt poll without anything being ready; the wait then starts again with the
  // full timeout.
  do {
    rc = ::poll(fds, 2, timeoutMs);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0) {
    SetError(error, ErrnoText("poll"));
    return false;
  }
  // Checked before the timeout and before reading, so closing wins even when a datagram is
  // waiting. The eventfd is not read anywhere, so it stays readable and wakes every thread blocked
  // here.
  if (isClosed() || (fds[1].revents & POLLIN)) {
    SetError(error, "socket closed");
    return false;
  }
  if (rc == 0) {
    SetError(error, "timed out");
    return false;
  }
  // Largest possible UDP payload: a datagram is never cut short.
  data.resize(65536);
  sockaddr_storage sender{};
  socklen_t senderLength = sizeof(sender);
  ssize_t got = ::recvfrom(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderLength);
  if (got < 0) {
    data.clear();
    SetError(error, ErrnoText("recvfrom"));
    return false;
  }
  // An empty datagram is a success: got is 0, data ends up empty and the result is true.
  data.resize(static_cast<size_t>(got));
  from = Endpoint::FromRaw(reinterpret_cast<sockaddr*>(&sender), senderLength);
  return true;
}

void UdpSocket::Close() {
  std::lock_guard lock(mutex_);
  // Later calls return here, so the eventfd is written at most once.
  if (closed_) return;
  closed_ = true;
  if (wake_ >= 0) {
    // An eventfd takes writes of exactly eight bytes, hence the 64-bit integer.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof(one));
  }
}

bool UdpSocket::isOpen() const {
  std::lock_guard lock(mutex_);
  return fd_ >= 0 && !closed_;
}

bool UdpSocket::isClosed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

Endpoint UdpSocket::localEndpoint() const {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) return {};
  sockaddr_storage local{};
  socklen_t length = sizeof(local);
  // Asking the system rather than keeping the address given to Open yields the real port when that
  // was 0.
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
  return Endpoint::FromRaw(reinterpret_cast<sockaddr*>(&local), length);
}

}  // namespace engine
