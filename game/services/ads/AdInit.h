#pragma once
// The game's ad start-up component. Only the state the remote configuration sets is here so far.
#include "engine/core/MonoBehaviour.h"
#include "game/foundation/SdkEventDefine.h"

class AdInit : public engine::MonoBehaviour {
 public:
  static constexpr const char* AD_VALUE_GET = ZenkorSDK::SdkEventDefine::AD_VALUE_GET;

  // The mobile backend's dependency check passed (true) or failed (false); false until it reports. Per run.
  static bool firebaseIsReady();
  static void SetFirebaseIsReady(bool ready);
};
