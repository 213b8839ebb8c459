#include "game/services/ads/AdInit.h"

#include "engine/core/App.h"

namespace {
struct AdInitState final : engine::Module {
  bool firebaseIsReady = false;
};
}  // namespace

bool AdInit::firebaseIsReady() { return engine::Use<AdInitState>().firebaseIsReady; }
void AdInit::SetFirebaseIsReady(bool ready) { engine::Use<AdInitState>().firebaseIsReady = ready; }
