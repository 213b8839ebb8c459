#pragma once
// The content check: every table read through the game's own readers, then the references between them. Each
// problem names its table and row, and says what is wrong:
//   object ids the catalogue lacks (the constants' piece lists too); area prices, rewards and unlocks that name no
//   currency, piece or area; loot weight lists that are empty or weigh nothing, and chests or packs a table names
//   that have no contents row; quests, rules, dialogue lines and greetings that name no quest, piece, area,
//   character or text; sprite names without art; text keys without a translation in one of the six languages.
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
  std::string row;  // empty when the table as a whole is wrong
  std::string what;
};

// "table row: what", or "table: what" for a whole table.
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
