/*
 * Gathers the constants and enumerations shared across the game in a struct that cannot be created
 * and only serves as a scope. Each enum is stored as int32_t, so it can hold a number that no
 * member has, and code receiving one from data must allow for that. ToCurrency uses its own list
 * of table names, which are not the member names: "Coins" gives COIN.
 */
#pragma once
// The game's shared constants and enumerations. Enum values are saved in records and tables as their numbers:
// never renumber them ("UNKNOW" is the game's own spelling).
#include <cstdint>
#include <string_view>

struct Define {
  Define() = delete;

  static constexpr float MAP_TILE_SIZE = 128.0f;
  static constexpr int MIN_MERGE_NUM = 3;  // fewest equal pieces that merge
  // The layers rise in steps of 100, which leaves numbers free between them.
  static constexpr int UI_LAYER_OCEAN = 0;
  static constexpr int UI_LAYER_LAND = 100;
  static constexpr int UI_LAYER_PIECE = 200;
  static constexpr int UI_LAYER_POPUP = 300;
  static constexpr const char* EVENTISLAND = "EventIsland";

  // Members without a number count up from the one before: TT is 1, A is 2 and TR is 15. Inserting
  // one in the middle would shift all later values, so new members belong at the end. The same
  // letter differs between enums: A is 1 in PlantType.
  enum class BuildingType : int32_t { UNKNOW = 0, TT, A, B, C, D, E, F, G, H, I, J, K, L, M, TR };
  enum class SpecialType : int32_t { UNKNOW = 0, A, B, C, D };
  enum class PlantType : int32_t { UNKNOW = 0, A, B, C, D, E, F, G, H, I, J, K, L, M };
  enum class Currency : int32_t {
    UNKNOW = 0,
    COIN = 1,
    EXP = 2,
    MANA = 3,
    ENERGY = 4,
    EVENTENERGY = 5,
    CRYSTAL = 6,
    AD = 7,
    CASH = 8,
    TOKEN = 9,
    MISTMANA = 10,
  };
  // Starts at 1, so a zeroed value matches no member.
  enum class GrassType : int32_t { GRASS = 1, SAND = 2, CLAY = 3, FOLIAGE = 4 };
  enum class Character : int32_t { UNKNOW = 0, WORKER_1, A, B, C, D, E, F, G, H, I, J, K, L, M };
  enum class PieceType : int32_t {
    UNKNOW = 0,
    BUILDING = 1,
    CHARACTER = 2,
    DECORATION = 3,
    PLANT = 4,
    CURRENCY = 5,
    WORKER_NORMAL = 6,
    OBSTACLE = 7,
    CHEST = 8,
    FOOD = 9,
    CASTLE = 10,
    MINE = 11,
    RESOURCE = 12,
    SK = 13,
    BOOST_CR = 14,
    BOOST_WR = 15,
    SN = 16,
  };
  // Zero is a real member here, so a value left at zero reads as STORY.
  enum class QuestType : int32_t { STORY = 0, RECURRING = 1, DAILY = 2 };
  enum class QuestGroup : int32_t { MAIN = 0, PERMANENT = 1, EASY = 2, NORMAL = 3, HARD = 4 };
  enum class QuestSubType : int32_t {
    UNKNOW = 0,
    CREATE_PIECE = 1,
    CLEAR_FOG = 2,
    KILL_TREE = 3,
    COLLECT_INGREDIENT = 4,
    OPEN_CHEST = 5,
    USE_MINE = 6,
    COMPLETE_ORDER = 7,
    HIT_TREE = 8,
    SUPER_MATCH = 9,
    USE_MONUMENT = 10,
    SEASONAL_PIECE = 11,
    CONVERT_PRODUCT = 12,
    USE_WORKER = 13,
    OPEN_CHEST_TYPE = 14,
    COMPLETE_DAILY_TASK = 15,
    MATCH = 16,
    PURCHASE_IN_MARKET = 17,
    CURRENCY_COLLECT = 18,
    CURRENCY_SPEND = 19,
  };
  enum class QuestTriggerType : int32_t {
    UNKNOW = 0,
    TUTORIAL = 1,
    QUEST_COMPLETED = 2,
    FOG_CLEARED = 3,
    PIECE_UNLOCKED = 4,
    PIECE_NOT_UNLOCKED = 5,
    PLAYER_LEVEL = 6,
    NEW_EVENT = 7,
    SUPER_CHEST_OPENED = 8,
    EVENT_GAME_IN_PROGRESS = 9,
  };
  // The reason given with every currency change.
  enum class CurrencyChangeType : int32_t {
    UNKNOW = 0,
    SHOP = 1,
    MERGE = 2,
    LEVELUP = 3,
    QUEST = 4,
    COLLECTION = 5,
    PIECE = 6,
    SPEEDUP = 7,
    EXCHANGE = 8,
    ORDER = 9,
    LOTTO = 10,
    REWARDAD = 11,
    // Names shared with PieceType have other numbers there, where MINE is 11, so the two must not
    // be cast into each other.
    MINE = 12,
    CASTLE = 13,
    OBSTACLE = 14,
    PLANT = 15,
    TOKEN_LEVEL = 16,
    TOKEN_ACTIVITY = 17,
    ENERGY_FIREFLY = 18,
    OFFER = 19,
    ISLAND = 20,
    FACEBOOKLOGIN = 21,
    COMPENSATION = 22,
    BUILDING = 23,
    MAXCASTLE = 24,
    RESETUSERDATA = 25,
  };
  enum class RushNameType : int32_t { Holiday3 = 0, Chest = 1, Gnome = 2, Order = 3 };

  // A table's currency name: exact, case-sensitive; anything else (and no text) is UNKNOW. No name gives TOKEN.
  static Currency ToCurrency(std::string_view key);
};
