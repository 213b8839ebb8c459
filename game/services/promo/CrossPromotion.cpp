/*
 * Answers readiness questions from the two promotion singletons, with a missing instance read as
 * false, and starts the board's merge when the catalogue reports it is configured.
 */
#include "game/services/promo/CrossPromotion.h"

#include "game/services/promo/AdRewardBoard.h"
#include "game/services/promo/SelfAd.h"

namespace ZenkorSDK {

bool CrossPromotion::SelfAdShowable() {
  SelfAd* catalogue = SelfAd::Instance();
  return catalogue && catalogue->IsShowAd();
}

bool CrossPromotion::SelfAdInitialised() {
  SelfAd* catalogue = SelfAd::Instance();
  return catalogue && catalogue->inited();
}

bool CrossPromotion::RewardBoardReady() {
  AdRewardBoard* board = AdRewardBoard::Instance();
  return board && board->inited();
}

void CrossPromotion::Init() {
  // The board is looked up when the listener runs, so one that is gone by then is skipped.
  SelfAd::Instance()->SetConfiguredListener([] {
    if (AdRewardBoard* board = AdRewardBoard::Instance()) board->InitAds();
  });
}

}  // namespace ZenkorSDK
