#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "game/boot/Init.h"
#include "game/foundation/EnumNames.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdInit.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/notifications/NotificationSender.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/startup/ResourceManager.h"

namespace {

// Lists and objects travel as their JSON text: the analytics values hold texts, numbers and counts.
AnalyticsValue ToValue(const nlohmann::ordered_json& value) {
  if (value.is_string()) return AnalyticsValue(value.get<std::string>());
  if (value.is_boolean()) return AnalyticsValue(value.get<bool>());
  if (value.is_number_integer()) return AnalyticsValue(value.get<int64_t>());
  if (value.is_number()) return AnalyticsValue(value.get<double>());
  if (value.is_null()) return AnalyticsValue();
  return AnalyticsValue(value.dump());
}

AnalyticsProps ToProps(const nlohmann::ordered_json& props) {
  AnalyticsProps out;
  for (const auto& [key, value] : props.items()) out.emplace_back(key, ToValue(value));
  return out;
}

std::vector<std::pair<std::string, std::string>> ToTexts(const nlohmann::ordered_json& props) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, value] : props.items())
    out.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return out;
}

std::optional<ModuleEnum> ModuleByName(std::string_view name) { return EnumNames::Parse<ModuleEnum>(name); }

}  // namespace

void InstallBootHooks() {
  GameManager::SetEventSender(
      [](GameManager::EventKind kind, std::string_view name, const nlohmann::ordered_json& props) {
        switch (kind) {
          case GameManager::EventKind::Analytics:
            TAEvent::SendEvent(name, ToProps(props));
            break;
          case GameManager::EventKind::Backend:
            if (FirebaseEvent* backend = FirebaseEvent::Instance()) backend->OnEvent(name, ToTexts(props));
            break;
          case GameManager::EventKind::Attribution:
            AFInAppEvents::TrackEvent(name, ToTexts(props));
            break;
        }
      });
  GamingData::SetEventSender(
      [](std::string_view name, const nlohmann::ordered_json& props) { TAEvent::SendEvent(name, ToProps(props)); });
  GameManager::SetPanelOps({
      .open =
          [](std::string_view name, const std::optional<VersionUpdate>& record) {
            if (auto module = ModuleByName(name)) {
              UIArgList args;
              if (record) args.emplace_back(*record);
              UIManager::Instance()->OpenUI(*module, args);
            }
          },
      .close =
          [](std::string_view name) {
            if (auto module = ModuleByName(name)) UIManager::Instance()->CloseUI(*module);
          },
      .openOrQueued =
          [](std::string_view name) {
            auto module = ModuleByName(name);
            return module && UIManager::Instance()->IsExistUI(*module);
          },
  });
  engine::Use<EffectPoolHooks>().effectRoot = []() -> engine::Transform* {
    LayerManager* layers = LayerManager::Instance();
    return layers ? layers->GetTransformLayer(CoreUILayer::Effect) : nullptr;
  };
  AdPolicyHooks& ads = AdPolicyHooks::Get();
  ads.readTable = [](std::string_view name) { return ResourceManager::LoadXxteaJson(name); };
  ads.translate = [](std::string_view key) { return GameManager::GetTranslation(key); };
  ads.setInVideo = [](bool on) {
    if (GameManager* game = GameManager::Instance()) game->isInVideo = on;
  };
  InstallEconomyAdHooks();
  AdInit::SetHooks({
      .initNotifications = [] { NotificationSender::Instance()->Init(); },
      .sendNotification = [](int id) { NotificationSender::Instance()->Send(id); },
      .dismissNotifications = [] { NotificationSender::Instance()->DismissAll(); },
  });
}
