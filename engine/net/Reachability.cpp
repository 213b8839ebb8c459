/*
 * Answers whether the machine is on a network by walking the interface list from getifaddrs,
 * unless a value is pinned. Current() and the two override calls share one Pinned module obtained
 * through Use<Pinned>(), while Probe() looks at the system alone. An empty optional means nothing
 * is pinned, so NotReachable can be pinned like the other values.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <optional>

#include "engine/core/App.h"

namespace engine {
namespace {

struct Pinned final : Module {
  std::optional<NetworkReachability> value;
};

// An address another machine could answer: IPv4, or IPv6 beyond its own link.
bool Usable(const sockaddr* address) {
  // getifaddrs gives a null ifa_addr for an interface that has no address.
  if (!address) return false;
  if (address->sa_family == AF_INET) return true;
  if (address->sa_family != AF_INET6) return false;
  const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
  return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
}

}  // namespace

NetworkReachability Reachability::Current() {
  const auto& pinned = Use<Pinned>().value;
  return pinned ? *pinned : Probe();
}

NetworkReachability Reachability::Probe() {
  ifaddrs* list = nullptr;
  // A failed query reads as not reachable; there is no list to free in that case.
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && Usable(i->ifa_addr);
  }
  ::freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::Override(NetworkReachability value) { Use<Pinned>().value = value; }

void Reachability::ClearOverride() { Use<Pinned>().value.reset(); }

}  // namespace engine
