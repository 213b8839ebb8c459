#pragma once
// The ad activity that the second analytics service and the log wrapper both report: one line per ad event,
// with its design-event key ({0} is the adapter's name) and its log key.
#define AD_EVENT_KEYS(X)                                                              \
  X(AD_BANNER_LOADED, "ADBanner:Loaded:{0}", "ad_banner_loaded")                      \
  X(AD_BANNER_FAIL, "ADBanner:Fail:{0}", "ad_banner_fail")                            \
  X(AD_BANNER_REQUEST, "ADBanner:Request:{0}", "ad_banner_request")                   \
  X(AD_INTERSTITIAL_LOADED, "ADInterstitial:Loaded:{0}", "ad_interstitial_loaded")    \
  X(AD_INTERSTITIAL_FAIL, "ADInterstitial:Fail:{0}", "ad_interstitial_fail")          \
  X(AD_INTERSTITIAL_OPEN, "ADInterstitial:Open:{0}", "ad_interstitial_open")          \
  X(AD_INTERSTITIAL_REQUEST, "ADInterstitial:Request:{0}", "ad_interstitial_request") \
  X(AD_REWARDVIDEO_LOADED, "ADRewardVideo:Loaded:{0}", "ad_rewardvideo_loaded")       \
  X(AD_REWARDVIDEO_FAIL, "ADRewardVideo:Fail:{0}", "ad_rewardvideo_fail")             \
  X(AD_REWARDVIDEO_OPEN, "ADRewardVideo:Open:{0}", "ad_rewardvideo_open")             \
  X(AD_REWARDVIDEO_FINISH, "ADRewardVideo:Finish:{0}", "ad_rewardvideo_finish")       \
  X(AD_REWARDVIDEO_REQUEST, "ADRewardVideo:Request:{0}", "ad_rewardvideo_request")

// Milestones the backend and the attribution service both hear, as "fa_" + name and "af_" + name.
#define SDK_MILESTONE_EVENTS(X)                                                                                 \
  X(level_4)                                                                                                    \
  X(level_6_first_day) X(ruby_60_one_day) X(energy_180_one_day) X(coin_100_one_day) X(character_2) X(ruby_shop) \
      X(rewardad_6_one_day) X(daily_task) X(daily_task_all) X(token_level_1) X(token_level_4)

// Product suffixes of the purchase events, "fa_purchase_" + suffix and "af_purchase_" + suffix.
#define SDK_PURCHASE_PRODUCTS(X)                                                                                   \
  X(xs)                                                                                                            \
  X(s) X(m) X(l) X(xl) X(xxl) X(newcomer) X(treasure) X(worker) X(worker1) X(worker2) X(starter_pack_a)            \
      X(starter_pack_b) X(starter_pack_c) X(starter_pack_d) X(hero_complete_pack_a) X(hero_complete_pack_b)        \
          X(hero_complete_pack_c) X(hero_boost_pack_a) X(energy_boost_pack_a) X(energy_boost_pack_b)               \
              X(super_worker_pack_a) X(energetic_time_pack_a) X(golden_timer_pack_a) X(grow_wildly_pack_a)         \
                  X(crazy_worker_pack_a) X(crazy_worker_pack_b) X(vault_hunter_pack_a) X(master_chef_pack_a)       \
                      X(order_resource_pack_a) X(order_resource_pack_b) X(order_resource_pack_c)                   \
                          X(hammercourse_sp_pack) X(event_energy_pack_1) X(event_energy_pack_2) X(event_dash_pack) \
                              X(event_supply_pack) X(diamond_card_1) X(diamond_card_2)
