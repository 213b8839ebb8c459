#pragma once
// Names the analytics wrappers share.
//
// The ad activity that the second analytics service and the log wrapper both report: one line per ad event, with
// its design-event key ({0} is the adapter's name) and its log key.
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

// Names the backend and the attribution service share, differing only in their prefix ("fa_" or "af_"): the
// milestones, "purchase_" + a product suffix, the purchase parameters and the real-user event.
// clang-format off
#define SDK_MILESTONE_EVENTS(X, p)                                                                            \
  X(p, level_4) X(p, level_6_first_day) X(p, ruby_60_one_day) X(p, energy_180_one_day) X(p, coin_100_one_day) \
  X(p, character_2) X(p, ruby_shop) X(p, rewardad_6_one_day) X(p, daily_task) X(p, daily_task_all)            \
  X(p, token_level_1) X(p, token_level_4)

#define SDK_PURCHASE_PRODUCTS(X, p)                                                                        \
  X(p, xs) X(p, s) X(p, m) X(p, l) X(p, xl) X(p, xxl) X(p, newcomer) X(p, treasure) X(p, worker)           \
  X(p, worker1) X(p, worker2) X(p, starter_pack_a) X(p, starter_pack_b) X(p, starter_pack_c)               \
  X(p, starter_pack_d) X(p, hero_complete_pack_a) X(p, hero_complete_pack_b) X(p, hero_complete_pack_c)    \
  X(p, hero_boost_pack_a) X(p, energy_boost_pack_a) X(p, energy_boost_pack_b) X(p, super_worker_pack_a)    \
  X(p, energetic_time_pack_a) X(p, golden_timer_pack_a) X(p, grow_wildly_pack_a) X(p, crazy_worker_pack_a) \
  X(p, crazy_worker_pack_b) X(p, vault_hunter_pack_a) X(p, master_chef_pack_a) X(p, order_resource_pack_a) \
  X(p, order_resource_pack_b) X(p, order_resource_pack_c) X(p, hammercourse_sp_pack)                       \
  X(p, event_energy_pack_1) X(p, event_energy_pack_2) X(p, event_dash_pack) X(p, event_supply_pack)        \
  X(p, diamond_card_1) X(p, diamond_card_2)
// clang-format on

#define SDK_NAME(p, name) static constexpr const char* p##name = #p #name;
#define SDK_PURCHASE_NAME(p, name) static constexpr const char* p##purchase_##name = #p "purchase_" #name;
// Inside a class: every shared name as a constant, "fa_level_4" as fa_level_4 and so on.
#define SDK_PAIRED_NAMES(p)                   \
  SDK_MILESTONE_EVENTS(SDK_NAME, p)           \
  SDK_PURCHASE_PRODUCTS(SDK_PURCHASE_NAME, p) \
  SDK_NAME(p, content_id) SDK_NAME(p, content_type) SDK_NAME(p, revenue) SDK_NAME(p, currency) SDK_NAME(p, real_user)
