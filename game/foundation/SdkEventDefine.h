#pragma once
// The advertisement layer's events on the game's bus, in one list like the game's (EventDefine.h). Each owning
// class re-exports its own names (AdSdk::MESSAGE_ADSDK_EVENT = SdkEventDefine::MESSAGE_ADSDK_EVENT);
// SdkEvent::NAME is the typed form. AdBase::AdEvent is declared here as ZenkorSDK::AdEvent
// (`enum class AdEvent : int`), which AdBase aliases.
#include <string>

#include "game/foundation/EventDefine.h"

namespace ZenkorSDK {

class AdBase;
enum class AdEvent : int;
struct AdInitObject;
class AdConfig;
class SelfAdIconData;
class SelfAdUnit;

// X(owning class, constant, "event text", argument types...)
#define ZENKOR_SDK_EVENT_LIST(X)                                                         \
  X(AdSdk, MESSAGE_ADSDK_EVENT, "MESSAGE_ADSDK_EVENT", AdBase*, AdEvent)                  \
  X(AdSdk, MESSAGE_ADSDK_CANCEL_EVENT, "MESSAGE_ADSDK_CANCEL_EVENT")                      \
  X(AdSdk, MESSAGE_ADSDK_INIT, "MESSAGE_ADSDK_INIT", AdInitObject)                        \
  X(AdSdk, MESSAGE_ADSDK_OPEN_ADS_LOADED, "MESSAGE_ADSDK_OPEN_ADS_LOADED", int)           \
  X(AdSdk, MESSAGE_REWARDED_VIDEO_COMPLETE, "MESSAGE_REWARDED_VIDEO_COMPLETE")            \
  X(AdConfig, AD_CONFIG_INITED, "ad_config_inited", AdConfig*)                            \
  X(AdInit, AD_VALUE_GET, "ad_value_get", std::string, float) /* "interstitial", value */ \
  X(SelfAd, SELFAD_ICON_SHOW, "selfAdIconShow", SelfAdIconData*)                          \
  X(SelfAdInterstitial, EVENT_ICON_CLICK, "selfAdIconClick", SelfAdUnit*)                 \
  X(SelfAdIconData, AD_ICON_DOWNLOAD_COMPLETED, "AD_ICON_DOWNLOAD_COMPLETED", SelfAdIconData*) \
  X(SelfAd, SELFAD_CLOSED, "SELFAD_CLOSED") /* sent by its text alone */

// Declared and not sent: names only.
#define ZENKOR_SDK_EVENT_UNUSED_LIST(X) X(AdSdk, MESSAGE_REWARDED_DOWNLOAD_COMPLETE, "MESSAGE_REWARDED_DOWNLOAD_COMPLETE")

struct SdkEventDefine {
  SdkEventDefine() = delete;
#define ZENKOR_SDK_EVENT_TEXT(owner, name, text, ...) static constexpr const char* name = text;
  ZENKOR_SDK_EVENT_LIST(ZENKOR_SDK_EVENT_TEXT)
  ZENKOR_SDK_EVENT_UNUSED_LIST(ZENKOR_SDK_EVENT_TEXT)
#undef ZENKOR_SDK_EVENT_TEXT
};

namespace SdkEvent {
#define ZENKOR_SDK_EVENT_TYPED(owner, name, text, ...) \
  inline constexpr TypedEvent<__VA_ARGS__> name{SdkEventDefine::name};
ZENKOR_SDK_EVENT_LIST(ZENKOR_SDK_EVENT_TYPED)
#undef ZENKOR_SDK_EVENT_TYPED
}  // namespace SdkEvent

}  // namespace ZenkorSDK
