/*
 * Ties each configuration key to the exact text it is published under. FirebaseManager builds its
 * defaults and its broadcast table from these constants, and being constexpr they can stand in a
 * compile-time table. The lookup compares the whole text, so a spelling that differs from the
 * published document reads the default, or empty text where there is none.
 */
#pragma once
// The game's remote configuration keys. Every broadcast reads all fifteen, in this order.

struct FireBaseDefine {
  static constexpr const char* RemoteConfigActivityOn = "fa_activity_on";
  static constexpr const char* RemoteConfigFestivalLimitAddition = "fa_festival_limit_addition";
  static constexpr const char* RemoteConfigVersion = "fa_version";
  static constexpr const char* RemoteConfigADConfig = "fa_ad_config";
  static constexpr const char* RemoteConfigInsertADConfig = "fa_insert_ad_config";
  static constexpr const char* RemoteConfigNotificationConfig = "fa_notification_config";
  static constexpr const char* RemoteConfigOfferSwitch = "fa_offer_switch";
  static constexpr const char* RemoteConfigCloudSaveSwitch = "fa_cloud_save_switch";
  static constexpr const char* RemoteConfigEventConfig = "fa_event_config";
  // Travels as EventDefine::FIREBASE_REQUEST_DONE, an event name that does not mention the key.
  static constexpr const char* RemoteConfigOpenUrlConfig = "fa_openurl_config";
  static constexpr const char* RemoteConfigFireflyConfig = "fa_firefly_config";
  static constexpr const char* RemoteConfigSeasonConfig = "fa_season_config";
  static constexpr const char* RemoteConfigRushActivityConfig = "fa_rush_activity_config";
  static constexpr const char* RemoteConfigRushEventConfig = "fa_rush_event_config";
  static constexpr const char* RemoteConfigTutorialEventConfig = "fa_tutorial_on_config";
};
