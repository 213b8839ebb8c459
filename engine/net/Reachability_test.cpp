/*
 * Checks that a pinned reachability value wins over the probed one, survives frames and goes away
 * with ClearOverride or with the App. The probe taken before any App exists is the reference for
 * the later checks, so the machine's interfaces must stay as they are during the test.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"

namespace engine {
namespace {

TEST(Reachability, AnOverrideHoldsUntilClearedOrTheRunEnds) {
  const NetworkReachability probed = Reachability::Probe();
  // No carrier on a desktop.
  EXPECT_NE(probed, NetworkReachability::ReachableViaCarrierDataNetwork);
  {
    App app;
    EXPECT_EQ(Reachability::Current(), probed);
    for (auto pinned : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                        NetworkReachability::ReachableViaLocalAreaNetwork}) {
      Reachability::Override(pinned);
      EXPECT_EQ(Reachability::Current(), pinned);
      app.RunFrames(2);
      EXPECT_EQ(Reachability::Current(), pinned);
      EXPECT_EQ(Reachability::Probe(), probed);
    }
    Reachability::Override(NetworkReachability::ReachableViaCarrierDataNetwork);
    Reachability::ClearOverride();
    EXPECT_EQ(Reachability::Current(), probed);
    // This pin is still set when app leaves its scope, so the check on the next App shows that it
    // starts unpinned.
    Reachability::Override(NetworkReachability::ReachableViaCarrierDataNetwork);
  }
  App next;
  EXPECT_EQ(Reachability::Current(), probed);
  EXPECT_EQ(static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork), 2);
}

}  // namespace
}  // namespace engine
