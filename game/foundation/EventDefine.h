#pragma once
// Every event of the game's bus, in one list: constant, event text and the argument types that travel with it.
// EventDefine::NAME is the text; GameEvent::NAME is the same event typed, so a sender or listener with the
// wrong arguments does not compile:
//   GameEvent::COIN_UPDATED.AddListener(this, &CoinLabel::OnCoins);    // void OnCoins(int)
//   GameEvent::CURRENCY_ADD.Broadcast(50, Define::Currency::COIN);
//   PubSub::Broadcast(EventDefine::GAME_START);                        // the plain bus takes the texts too
// Argument types of later subsystems are declared here only by name: piece models, views and table rows travel
// as pointers, valid for the call; the three analytics records by value. Such a type is defined at namespace
// scope (a class that owns it, GamingData, aliases it as GamingData::WorkerWorking), and StorageType as
// `enum class StorageType : int`.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"
#include "game/foundation/PubSub.h"

class MergeObject;
class Building;
class Decoration;
class Character;
class Plant;
class Currency;
class Chest;
class Res;
class SKPack;
class BoostCR;
class BoostWR;
class Obstacle;
class Castle;
class Mine;
class PieceData;
class BoardPiece;
class SpecialOfferObject;
struct WorkerWorking;
struct WorkerRubyTiming;
struct OfferProcessData;
enum class StorageType : int;

// X(constant, "event text", argument types...)
#define EVENT_DEFINE_LIST(X) \
  /* No argument (59) */ \
  X(GAME_DATA_READY, "game_data_ready") \
  X(GAME_START, "game_start") \
  X(FLOAT_DIALOG_SHOW, "float_dialog_show") \
  X(FLOAT_DIALOG_HIDE, "float_dialog_hide") \
  X(MAP_POINTER_DOWN, "map_pointer_down") \
  X(ORDER_OFFER_CONDITION, "order_offer_condition") \
  X(PIECE_DESTROY, "piece_destroy") \
  X(ENERGY_TIME_UPDATE, "energyTimeUpdate") \
  X(EVENT_ENERGY_TIME_UPDATE, "event_energy_time_update") \
  X(COMPLETE_ORDER_REWARDED, "Complete_Order_Rewarded") \
  X(MERGE, "Merge") \
  X(USE_WORKER, "Use_Worker") \
  X(SHOW_MODULE_GUIDE, "Show_Module_Guide") \
  X(GUIDE_FINISHED, "Guide_Finished") \
  X(QUEST_DAILY_REDPOINT, "Quest_Daily_RedPoint") \
  X(ORDER_REDPOINT, "Order_RedPoint") \
  X(ORDER_REWARD_UPDATE_ITEM, "order_reward_update_item") \
  X(COLLECTION_REDPOINT, "Collection_RedPoint") \
  X(SHOP_REDPOINT, "Shop_RedPoint") \
  X(TRAVEL_REDPOINT, "travel_redpoint") \
  X(SHOP_UPDATE_ENERGY_ACTIVITY, "Shop_Update_Energy_Activity") \
  X(SHOP_NEXT_ENERGY_ACTIVITY_TIP, "Shop_Next_Energy_Activity_Tip") \
  X(PLANT_RECOVER, "Plant_Recover") \
  X(NPC_RECOVER, "NPC_Recover") \
  X(NEW_CHARACTER_UNLOCKED, "New_Character_Unlocked") \
  X(USER_UPDATE_LEVEL, "User_Update_Level") \
  X(SOUND_ON_OFF, "Sound_On_Off") \
  X(MUSIC_ON_OFF, "Music_On_Off") \
  X(APPLICATION_PAUSE, "APPLICATION_PAUSE") \
  X(APPLICATION_FOCUS, "APPLICATION_FOCUS") \
  X(TOKEN_ICON_UPDATED, "token_icon_updated") \
  X(FESTIVAL_LIMIT_STATE_UPDATE, "festival_limit_state_update") \
  X(RESET_FESTIVAL_LIMIT_DATA, "reset_festival_limit_data") \
  X(FACEBOOK_LOGIN_SUCCESS, "facebook_login_success") \
  X(FIREFLY_DATA_RESET, "firefly_data_reset") \
  X(LAND_GAME_START, "land_game_start") \
  X(LAND_GAME_LEAVE, "land_game_leave") \
  X(SWAP_LAND, "SWAP_LAND") \
  X(OPEN_WAIT_LOADING, "open_wait_loading") \
  X(CLOSE_WAIT_LOADING, "close_wait_loading") \
  X(CLICK_LOCK_MAP, "click_lock_map") \
  X(CLICK_LOCK_MAP_ARROW, "click_lock_map_arrow") \
  X(FIRST_SHOW_ENERGY, "firsh_show_energy") \
  X(HIDE_CHARACTER_ARROW, "hide_character_arrow") \
  X(GUIDE_HIDE_ENERGY_TIP, "guide_hide_energy_tip") \
  X(SKPACK_SHOW_ARROW, "skpack_show_arrow") \
  X(DATAUSER_INIT_DONE, "datauser_init_done") \
  X(FORCE_UPDATE_ORDER, "force_update_orderlist") \
  X(ON_CLOSE_GEM_SHOP, "on_close_gem_shop") \
  X(ON_CLOSE_MAINLOADING, "on_close_mainloading") \
  X(OFFER_PROCESS_DATA_SEND, "offer_process_data_send") \
  X(UPDATE_PACKAGE_LIST, "update_package_list") \
  X(RELOAD_ACTIVITY_RUSH_CONFIG, "reload_activity_rush_config") \
  X(RELOAD_EVENT_RUSH_CONFIG, "reload_event_rush_config") \
  X(REMOVE_LOADING_PAGE, "remove_loading_page") \
  X(RETURN_TO_START_POS, "return_to_start_pos") \
  X(SEASON_TOKEN_UPDATED, "season_token_updated") \
  X(REFRESH_CHANGE, "refresh_change") \
  X(REFRESH_EVENT_CHANGE_PROGRESS, "refresh_event_change_progress") \
  /* One text (39) */ \
  X(PURCHASE_SUCCESS, "purchase_success", std::string) \
  X(PURCHASE_REQUEST, "purchase_request", std::string) \
  X(PURCHASE_FAIL, "purchase_fail", std::string) \
  X(PURCHASE_USERCANCELLED, "purchase_usercancelled", std::string) \
  X(NEW_PIECE_UNLOCKED, "new_piece_unlocked", std::string) \
  X(LAND_NEW_PIECE_UNLOCKED, "land_new_piece_unlocked", std::string) \
  X(FOG_CLEARED, "fog_cleared", std::string) \
  X(QUEST_NEW, "Quest_New", std::string) \
  X(QUEST_NEW_ANIMATE_FINISHED, "Quest_New_Animate_Finished", std::string) \
  X(QUEST_COMPLETE, "Quest_Complete", std::string) \
  X(QUEST_REWARD, "Quest_Reward", std::string) \
  X(UPDATE_TASK_STATE, "Update_Task_State", std::string) \
  X(UPDATE_DAILY_TASK_STATE, "Update_Daily_Task_State", std::string) \
  X(BUY_PURCHASEINMARKET, "Buy_PurchaseInMarket", std::string) \
  X(SHOW_TIP, "Show_Tip", std::string) \
  X(CREATE_FOOD_ORDER, "Create_Food_Order", std::string) \
  X(ORDER_PANEL_OPENED, "Order_Panel_Opened", std::string) \
  X(ORDER_COOKING_STARTED, "Order_Cooking_Started", std::string) \
  X(STORY_FINISHED, "Story_Finished", std::string) \
  X(TOKEN_UPDATED, "token_updated", std::string) \
  X(FESTIVAL_LIMIT_ADDITION_ON, "festival_limit_addition_on", std::string) \
  X(VERSION_UPDATE, "VERSION_UPDATE", std::string) \
  X(AD_CONFIG, "ad_config", std::string) \
  X(INSERT_AD_CONFIG, "insert_ad_config", std::string) \
  X(NOTIFICATION_CONFIG, "notification_config", std::string) \
  X(EVENTTYPE, "EventType", std::string) \
  X(LACKOFRESOUCE, "LackOfResouce", std::string) \
  X(EVENTREMAINDATE, "EventRemainDate", std::string) \
  X(PIECEDISAPPEAR, "PieceDisappear", std::string) \
  X(OFFERPASS, "OfferPass", std::string) \
  X(OFFERBUY, "OfferBuy", std::string) \
  X(OFFER_SWITCH, "offer_switch", std::string) \
  X(CLOUD_SAVE_SWITCH, "cloud_save_switch", std::string) \
  X(EVENT_CONFIG, "event_config", std::string) \
  X(FIREFLY_CONFIG, "firefly_config", std::string) \
  X(LAND_FOG_CLEARED, "land_fog_cleared", std::string) \
  X(FIREBASE_REQUEST_DONE, "firebase_request_done", std::string) \
  X(UPDATE_SPECIAL_ICON_TIPS, "update_special_icon_tips", std::string) \
  X(SEASON_EVENT_CONFIG, "sea_event_config", std::string) \
  X(REFRESH_EVENT_PROGRESS, "refresh_event_progress", std::string) \
  X(REFRESH_EVENT_EXCHANGE_RULE_LIST, "refresh_event_exchange_rule_list", std::string) \
  /* One integer (16) */ \
  X(EXP_UPDATED, "exp_updated", int) \
  X(MANA_UPDATED, "mana_updated", int) \
  X(CRYSTAL_UPDATED, "crystal_updated", int) \
  X(COIN_UPDATED, "coin_updated", int) \
  X(ENERGY_UPDATED, "energy_updated", int) \
  X(EVENT_ENERGY_UPDATED, "event_energy_updated", int) \
  X(WORKER_UPDATED, "worker_updated", int) \
  X(LEVEL_UP, "level_up", int) \
  X(LEVEL_DATA_INIT, "level_data_init", int) \
  X(SUPER_MERGE, "Super_Merge", int) \
  X(UPDATE_USER_LEVEL_EFFECT, "Update_User_Level_Effect", int) \
  X(LAST_REMOVE_OBSTACLE_TIME, "Last_Remove_Obstacle_Time", int) \
  X(SHOP_CAPACITY_TIME_UPDATE, "Shop_Capacity_Time_Update", int) \
  X(GUIDE_TASK_TIP_STEP, "Guide_Task_Tip_Step", int) \
  X(TRIGGER_GREETING, "trigger_greeting", int) \
  X(MOVE_PIECE_FINISHED, "move_piece_finished", int) \
  /* One main-board piece model (`MergeObject`) */ \
  X(PIECE_CREATED, "piece_created", MergeObject*) \
  X(ACTUAL_UNLOCK_PIECE, "actual_unlock_piece", MergeObject*) \
  X(CLICK_MAP_PIECE, "Click_Map_Piece", MergeObject*) \
  X(BUILDING_ACTIVE, "Building_Active", MergeObject*) \
  /* One piece model of a given kind */ \
  X(CHARACTER_CREATED, "character_created", Character*) \
  X(OBSTACLE_REMOVED, "obstacle_removed", Obstacle*) \
  X(OBSTACLE_CLEARED, "obstacle_cleared", Obstacle*) \
  X(COLLECTION_REWARDED, "Collection_Rewarded", Plant*) \
  X(OPEN_CHEST, "Open_Chest", Chest*) \
  X(USE_MONUMENT, "Use_Monument", Castle*) \
  X(USE_MINE, "Use_Mine", Mine*) \
  /* One event-island piece model (`PieceData`) */ \
  X(LAND_PIECE_CREATED, "land_piece_created", PieceData*) \
  X(LAND_ACTUAL_UNLOCK_PIECE, "land_actual_unlock_piece", PieceData*) \
  X(EVENT_LAND_ACTUAL_UNLOCK_PIECE, "event_land_actual_unlock_piece", PieceData*) \
  /* Other single arguments */ \
  X(UPDATE_TASK, "Update_Task", std::vector<std::string>) \
  X(RED_WORKER_FINISHED_TIP, "red_worker_finished_tip", std::vector<BoardPiece*>) \
  X(STORE_USER_DATA, "store_user_data", StorageType) \
  X(UPDATE_SPECIAL_PACKAGE, "update_special_package", std::vector<SpecialOfferObject*>) \
  X(UPDATE_SPECIAL_PACKAGE_ITEM, "update_special_package_item", SpecialOfferObject*) \
  X(WORKER_WORKING_EVENT, "worker_working_event", WorkerWorking) \
  X(WORKER_RUBY_TIMING_EVENT, "worker_ruby_timing_event", WorkerRubyTiming) \
  X(OFFER_PROCESS_DATA_SET, "offer_process_data_set", OfferProcessData) \
  /* Two arguments */ \
  X(NEW_TASK_ANIMATE, "New_Task_Animate", std::string, engine::Vector3) \
  X(UPDATE_PLANT_ORDER, "Update_Plant_Order", std::string, int) \
  X(CURRENCY_ADD, "Currency_Add", int, Define::Currency) \
  X(CURRENCY_SPEND, "Currency_Spend", int, Define::Currency) \
  /* Added: a saved record that did not parse was set aside; the argument is its key */ \
  X(SAVE_DATA_CORRUPT, "save_data_corrupt", std::string)

// Declared and neither sent nor heard: names only.
#define EVENT_DEFINE_UNUSED_LIST(X) \
  X(GA_READY, "ga_ready") \
  X(PIECES_LOOT, "pieces_loot") \
  X(MAP_STOP_MOVING, "map_stop_moving") \
  X(CURRENCY_FLY_ANIMATE, "Currency_Fly_Animate") \
  X(MAKE_ORDER, "Make_Order") \
  X(MAKE_ORDER_FINISHED, "Make_Order_Finished") \
  X(TOKEN_ACTIVITY_ON, "token_activity_on") \
  X(OFFEREND, "OfferEnd") \
  X(EVENT_TUTORIAL_ON_CONFIG, "event_tutorial_on_config")

// The merge events "pieces_merged_" + kind word, and the piece type each carries.
#define EVENT_DEFINE_MERGED_LIST(X) \
  X(Building, "Building", Building*)         \
  X(Decoration, "Decoration", Decoration*)   \
  X(Character, "Character", Character*)      \
  X(Plant, "Plant", Plant*)                  \
  X(Currency, "Currency", Currency*)         \
  X(Chest, "Chest", Chest*)                  \
  X(Resource, "Resource", Res*)              \
  X(SKPack, "SKPack", SKPack*)               \
  X(BoostCR, "BoostCR", BoostCR*)            \
  X(BoostWR, "BoostWR", BoostWR*)

struct EventDefine {
  EventDefine() = delete;

#define EVENT_DEFINE_TEXT(name, text, ...) static constexpr const char* name = text;
  EVENT_DEFINE_LIST(EVENT_DEFINE_TEXT)
  EVENT_DEFINE_UNUSED_LIST(EVENT_DEFINE_TEXT)
#undef EVENT_DEFINE_TEXT
  static constexpr const char* PIECES_MERGED = "pieces_merged_{0}";

  // The log category of Utils.DebugLog.
  enum class DebugType : int32_t {
    DATA_ACCESS = 0,
    DATA_INFO = 1,
    DATA_ERROR = 2,
    GAMEPLAY_INFO = 3,
    GAMEPLAY_ERROR = 4,
    STAT_INFO = 5,
  };

  // The template with {0} replaced by the value ("pieces_merged_{0}", "Plant" -> "pieces_merged_Plant").
  // A malformed template is an engine::FormatError.
  static std::string GetEvent(std::string_view eventTemplate, std::string_view value);
};

// One event with the argument types it carries.
template <class... A>
struct TypedEvent {
  const char* name;

  constexpr operator std::string_view() const { return name; }

  void Broadcast(const A&... args) const { PubSub::Broadcast(name, args...); }

  // A member whose parameters are these types (by value or const reference).
  template <class C, class... P>
    requires(sizeof...(P) == sizeof...(A) && (std::is_same_v<std::decay_t<P>, A> && ...))
  PubSub::Token AddListener(C* object, void (C::*fn)(P...)) const {
    return PubSub::AddListener(name, object, fn);
  }
  template <class C, class... P>
    requires(sizeof...(P) == sizeof...(A) && (std::is_same_v<std::decay_t<P>, A> && ...))
  void RemoveListener(C* object, void (C::*fn)(P...)) const {
    PubSub::RemoveListener(name, object, fn);
  }
  // Any callable taking these types; keep the token to remove it.
  template <class F>
    requires std::is_invocable_v<F&, const A&...>
  PubSub::Token AddListener(F&& callable) const {
    return PubSub::AddListener<A...>(name, std::function<void(const A&...)>(std::forward<F>(callable)));
  }
  void RemoveListener(const PubSub::Token& token) const { PubSub::RemoveListener(name, token); }
};

namespace GameEvent {
#define EVENT_DEFINE_TYPED(name, text, ...) inline constexpr TypedEvent<__VA_ARGS__> name{EventDefine::name};
EVENT_DEFINE_LIST(EVENT_DEFINE_TYPED)
#undef EVENT_DEFINE_TYPED

#define EVENT_DEFINE_MERGED(kind, word, type) \
  inline constexpr TypedEvent<type> PIECES_MERGED_##kind{"pieces_merged_" word};
EVENT_DEFINE_MERGED_LIST(EVENT_DEFINE_MERGED)
#undef EVENT_DEFINE_MERGED
}  // namespace GameEvent
