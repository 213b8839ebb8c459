#pragma once
// How the device reaches the network, as the game reads it. A desktop has no carrier network: it reads "local
// network" while any interface other than loopback is up with a usable address, else "not reachable". Tests
// pin a value for the rest of their run.
namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
 public:
  Reachability() = delete;

  // The run's pinned value, else what the interfaces say now.
  static NetworkReachability Current();
  // The machine's interfaces now, whatever is pinned.
  static NetworkReachability Probe();
  // Until ClearOverride or the run's end.
  static void Override(NetworkReachability value);
  static void ClearOverride();
};

}  // namespace engine
