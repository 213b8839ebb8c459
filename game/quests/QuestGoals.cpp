/*
 * Looks up, in one fixed table, what moves a quest's goal forward. The goal kind, and for currency
 * goals the target too, selects a row; the quest's type then selects the row's daily column or the
 * one shared by story and recurring quests. An empty answer means that nothing does, and the daily
 * draw skips such a quest.
 */
#include "game/quests/QuestGoals.h"

#include "game/quests/Quest.h"

namespace quest_goals {

namespace {

using S = Define::QuestSubType;

// SourceOf returns the first match, so a kind has one row here, or one per currency for the two
// currency kinds. A second row for another kind would never be reached.
constexpr GoalSource kGoalSources[] = {
    {S::CREATE_PIECE, "", "", "a piece made", ""},
    {S::CLEAR_FOG, "", "", "a fog area cleared", ""},
    {S::KILL_TREE, "", "", "an obstacle cleared away", ""},
    {S::COLLECT_INGREDIENT, "", "produce tapped into the pantry", "produce tapped into the pantry", ""},
    {S::OPEN_CHEST, "", "a chest opened", "a chest opened", ""},
    {S::USE_MINE, "", "", "a mine dug", ""},
    {S::COMPLETE_ORDER, "", "a dish's reward collected", "a dish's reward collected", ""},
    {S::HIT_TREE, "", "a cut of an obstacle", "a cut of an obstacle", ""},
    {S::SUPER_MATCH, "", "a merge of five or more", "a merge of five or more", ""},
    {S::USE_MONUMENT, "", "", "a castle's collection", ""},
    {S::SEASONAL_PIECE, "", "", "", "the season events"},
    {S::CONVERT_PRODUCT, "", "", "", ""},
    {S::USE_WORKER, "", "a worker set to work", "a worker set to work", ""},
    {S::OPEN_CHEST_TYPE, "", "", "a chest of the goal's kind opened", ""},
    {S::COMPLETE_DAILY_TASK, "", "the day's tasks claimed", "", ""},
    {S::MATCH, "", "a merge", "a merge", ""},
    {S::PURCHASE_IN_MARKET, "", "a purchase in the shop", "", ""},
    {S::CURRENCY_COLLECT, "Coins", "coins earned", "", ""},
    {S::CURRENCY_COLLECT, "Crystals", "crystals earned", "", ""},
    // Coins are spent only in the shop.
    {S::CURRENCY_SPEND, "Coins", "coins paid in the shop", "", ""},
    {S::CURRENCY_SPEND, "Crystals", "crystals paid for a speed-up", "", ""},
};

bool ByCurrency(S kind) { return kind == S::CURRENCY_COLLECT || kind == S::CURRENCY_SPEND; }

}  // namespace

std::span<const GoalSource> Sources() { return kGoalSources; }

// MATCH with the target "A1" finds the merge row, while CURRENCY_SPEND with "Gold" fits neither
// currency row and gives null.
const GoalSource* SourceOf(Define::QuestSubType kind, std::string_view target) {
  for (const GoalSource& row : kGoalSources)
    if (row.kind == kind && (!ByCurrency(kind) || row.target == target)) return &row;
  return nullptr;
}

// A CREATE_PIECE quest gives an empty text when daily and "a piece made" otherwise.
std::string_view AdvancedBy(const Quest& quest) {
  const GoalSource* row = SourceOf(quest.subType, quest.pieceObid);
  if (!row) return {};
  return quest.questType == Define::QuestType::DAILY ? row->daily : row->quests;
}

}  // namespace quest_goals
