#pragma once
// The content check: every table read through the game's own readers, then the references between them. Each
// problem names its table, row and field, and says what is wrong:
//   object ids the catalogue lacks (the constants' piece lists too); area prices, rewards and unlocks that name no
//   currency, piece or area; loot weight lists that are empty or weigh nothing, and chests or packs a table names
//   that have no contents row; quests, rules, dialogue lines and greetings that name no quest, piece, area,
//   level, tutorial step, character or text, story and recurring quests no rule starts, goals nothing in the game
//   advances, speakers the story panel cannot name; tutorial texts that ask for another state than their step
//   waits for, take as done one no earlier step waited for, or name another price than their area's; tutorial pieces without cells and cells off the island's ground; orders whose ingredients no
//   plant line yields or whose rewards are neither currencies nor pieces; shop items, prizes and market rows that
//   name no currency or piece, crystal packs and workers without a price, purchase keys the store's products file
//   (content/store/products.json) lacks; codex families whose pieces lack a
//   "Pieces" row or whose gifts hold no coins; event islands whose map or areas do not read, whose pieces, purple
//   cells and areas stand off grass, whose areas unlock by no island piece or have their bubble on no tile, whose
//   camera bounds are inverted, and event-table rows naming pieces the catalogue lacks or areas the island lacks;
//   pieces without a name; sprite names without art; text keys
//   without a translation in one of the six languages. docs/CONTENT.md lists the rules.
//
//   auto problems = contentcheck::CheckContent({.tables = contentcheck::FolderTables(dir / "tables"),
//                                               .content = dir});
//   for (const auto& p : problems) std::puts(contentcheck::Describe(p).c_str());
//
// The game's singletons are filled along the way, so it runs inside an engine::App.
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/TableReader.h"

namespace contentcheck {

struct Problem {
  std::string table;
  std::string row;    // empty when the table as a whole is wrong
  std::string field;  // the row's field at fault; empty when the row or table as a whole is
  std::string what;
};

// "table row (field): what"; the row and field are left out when empty ("table: what" for a whole table).
std::string Describe(const Problem& problem);

struct Sources {
  board::TableReader tables;      // table name → JSON text
  std::filesystem::path content;  // the source content folder: the art collector reads its tables and templates
  bool art = true;                // check sprite names against the resources as loaded (engine::Resources)
};

// In table order, then row order; empty when the content holds together.
std::vector<Problem> CheckContent(const Sources& sources);

// Plain JSON tables: "<dir>/<name>.json". A missing file throws with its path.
board::TableReader FolderTables(std::filesystem::path dir);

// The build's packed content under `streamingAssets`, mounted as the game mounts it (the running App's frames
// are stepped until it is), with its built-in resources added. The data folder and preference store are the
// caller's. False with the reason otherwise.
bool MountPackedContent(const std::filesystem::path& streamingAssets, std::string& error);

}  // namespace contentcheck
