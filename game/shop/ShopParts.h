#pragma once
// Small helpers the shop's sources share (one translation unit holds several of them in a unity build).
#include "game/services/ads/ADManager.h"

namespace shop_parts {

// The placement is switched on.
inline bool AdActive(const char* placement) {
  ADManager* ads = ADManager::Instance();
  return ads && ads->IsActiveAD(placement);
}
// The placement can show a video now.
inline bool AdReady(const char* placement) {
  ADManager* ads = ADManager::Instance();
  return ads && ads->IsShowAD(placement);
}

}  // namespace shop_parts
