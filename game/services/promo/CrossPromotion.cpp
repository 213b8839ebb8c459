#include "game/services/promo/CrossPromotion.h"

#include <utility>

#include "game/services/ads/AdSdk.h"
#include "game/services/promo/AdRewardBoard.h"
#include "game/services/promo/SelfAd.h"

namespace ZenkorSDK {

void CrossPromotion::Init(AdSdk::CrossPromotionHooks hooks) {
  hooks.selfAdShowable = [] {
    SelfAd* catalogue = SelfAd::Instance();
    return catalogue && catalogue->IsShowAd();
  };
  hooks.rewardBoardReady = [] {
    AdRewardBoard* board = AdRewardBoard::Instance();
    return board && board->inited();
  };
  AdSdk::SetCrossPromotionHooks(std::move(hooks));
  SelfAd::Instance()->SetConfiguredListener([] {
    if (AdRewardBoard* board = AdRewardBoard::Instance()) board->InitAds();
  });
}

}  // namespace ZenkorSDK
