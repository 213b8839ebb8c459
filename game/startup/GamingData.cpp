/*
 * Keeps the latest records from the event bus and turns the gift-bag one into an analytics event,
 * with one flag pairing the adding and removing of listeners.
 */
#include "game/startup/GamingData.h"

#include "game/foundation/EventDefine.h"
#include "game/ports/Analytics.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

void GamingData::Init() {
  // A second Init must not register again, or a broadcast would reach each handler twice; the maps
  // below are emptied on every call.
  if (!listening_) {
    GameEvent::WORKER_WORKING_EVENT.AddListener(this, &GamingData::SetWorkerWorkingData);
    GameEvent::WORKER_RUBY_TIMING_EVENT.AddListener(this, &GamingData::SetWorkerRubyTimingData);
    GameEvent::OFFER_PROCESS_DATA_SET.AddListener(this, &GamingData::OnSetOfferProcessData);
    GameEvent::OFFER_PROCESS_DATA_SEND.AddListener(this, &GamingData::OnSendOfferProcessData);
    listening_ = true;
  }
  userMapResourceData.map_magic.emplace();
  userMapResourceData.map_worker.emplace();
  userMapResourceData.map_rushChest.emplace();
}

void GamingData::StopListening() {
  if (!listening_) return;
  GameEvent::WORKER_WORKING_EVENT.RemoveListener(this, &GamingData::SetWorkerWorkingData);
  GameEvent::WORKER_RUBY_TIMING_EVENT.RemoveListener(this, &GamingData::SetWorkerRubyTimingData);
  GameEvent::OFFER_PROCESS_DATA_SET.RemoveListener(this, &GamingData::OnSetOfferProcessData);
  GameEvent::OFFER_PROCESS_DATA_SEND.RemoveListener(this, &GamingData::OnSendOfferProcessData);
  listening_ = false;
}

void GamingData::OnDestroy() {
  // The bus was given this object's pointer, so it is withdrawn before the base class tears the
  // singleton down.
  StopListening();
  Singleton<GamingData>::OnDestroy();
}

int64_t GamingData::GetAllRedWorkersRemainTime() const { return ports::Use<Board>().RedWorkersRemainTime(); }

void GamingData::OnSendOfferProcessData() {
  nlohmann::ordered_json props = nlohmann::ordered_json::object();
  props["change_type"] = offProcessData.change_type;
  // An absent id is sent as JSON null, so the property itself is still there.
  props["id"] = offProcessData.id ? nlohmann::ordered_json(*offProcessData.id) : nlohmann::ordered_json();
  props["btn_click"] = offProcessData.btn_click;
  props["succeed"] = offProcessData.succeed;
  props["order_pieces"] =
      offProcessData.order_pieces ? nlohmann::ordered_json(*offProcessData.order_pieces) : nlohmann::ordered_json();
  // Cleared after its values are copied and before Send, so a record set while sending is not
  // wiped.
  offProcessData = OfferProcessData{};
  ports::Use<Analytics>().Send(Analytics::Channel::Analytics, "giftbag_event", props);
}
