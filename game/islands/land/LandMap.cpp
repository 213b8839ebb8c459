/*
 * Turns an island's two JSON tables into one LandMap, or into a single line of error text. Control
 * runs in a fixed order: the map table is parsed, its cell string becomes tiles, and the positions
 * in both tables are then checked against the rows those tiles span. Area ids go onto the tiles
 * last. Everything is gathered in a local map that is moved to the caller at the end, so a failure
 * at any step hands over nothing.
 */
#include "game/islands/land/LandMap.h"

#include <charconv>
#include <exception>

#include "engine/json/JsonRecord.h"

namespace {

constexpr int32_t kGrass = 1, kBridge = 256;

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, because substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string CellText(const PositionObject& p) {
  return "cell (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

// The first position of `cells` off the map, as "cell (x, y) is off the map"; empty when all are on it.
std::string OffMap(const LandTiles& tiles, const std::vector<PositionObject>& cells) {
  for (const PositionObject& p : cells)
    if (!tiles.OnMap(p)) return CellText(p) + " is off the map";
  return {};
}

// Empty parts are left out: row "E1_A1" and field "Pieces" give "Isle/Isle E1_A1 (Pieces): ...",
// while two empty ones give "Isle/Isle: ...".
std::string Line(const std::string& table, const std::string& row, const std::string& field, const std::string& what) {
  std::string line = table;
  if (!row.empty()) line += " " + row;
  if (!field.empty()) line += " (" + field + ")";
  return line + ": " + what;
}

template <class T>
bool ReadJson(const board::TableReader& read, const std::string& table, T& into, std::string& error) {
  try {
    // The reader is called inside the try, so an exception from fetching the table is reported
    // like one from parsing it.
    engine::json::FromText(read(table), into);
    return true;
  } catch (const engine::json::ReadError& e) {
    error = Line(table, "", e.path(), "does not read: " + e.reason());
  } catch (const std::exception& e) {
    error = Line(table, "", "", std::string("does not read: ") + e.what());
  }
  return false;
}

}  // namespace

TileData* LandTiles::At(int32_t tileIndex) const {
  // Null has two causes: an index outside the string, caught here, or a hole inside it. The tile
  // returned stays owned by this object.
  if (tileIndex < 0 || tileIndex >= cellCount()) return nullptr;
  return byIndex_[static_cast<size_t>(tileIndex)].get();
}

std::vector<TileData*> LandTiles::InCellOrder() const {
  std::vector<TileData*> tiles;
  tiles.reserve(static_cast<size_t>(tileCount_));
  for (const auto& tile : byIndex_)
    if (tile) tiles.push_back(tile.get());
  return tiles;
}

bool LandTiles::OnMap(const PositionObject& p) const {
  // Positions count downwards from zero, X for the row and Y for the column, so (-1, -2) is row 1,
  // column 2.
  const int32_t row = -p.X, column = -p.Y;
  return row >= 0 && row < rowCount() && column >= 0 && column < islands::kColumns;
}

bool LandTiles::Build(std::string_view cells, std::string& error) {
  // Count first: a hostile string of millions of cells is refused before anything is made of it.
  int64_t entries = 1;
  for (char c : cells) entries += c == ',';
  // Text without commas counts as one entry, so blank text is set to zero cells here instead of
  // becoming one hole.
  if (Trimmed(cells).empty()) entries = 0;
  if (entries > islands::kMaxCells) {
    error = "holds " + std::to_string(entries) + " cells, more than " + std::to_string(islands::kMaxCells);
    return false;
  }
  std::vector<std::unique_ptr<TileData>> made(static_cast<size_t>(entries));
  int32_t count = 0;
  size_t start = 0;
  for (int32_t index = 0; index < entries; ++index) {
    size_t comma = cells.find(',', start);
    // The last entry has no comma after it and runs to the end of the text.
    if (comma == std::string_view::npos) comma = cells.size();
    const std::string_view entry = Trimmed(cells.substr(start, comma - start));
    start = comma + 1;
    if (entry.empty()) continue;
    int32_t code = 0;
    auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), code);
    // The whole entry must be consumed: "1.5" parses as 1 but stops at the dot, and is refused.
    if (ec != std::errc() || end != entry.data() + entry.size()) {
      error = "entry " + std::to_string(index) + " \"" + std::string(entry) + "\" is not a cell code";
      return false;
    }
    auto tile = std::make_unique<TileData>();
    tile->tileIndex = index;
    tile->x = index % islands::kColumns;
    tile->y = index / islands::kColumns;
    tile->int3Pos = islands::CellOfIndex(index);
    // Numbers the tiles made, from 1, so holes do not count: with entries 3 and 10 empty, index 41
    // gets 40.
    tile->sortOrder = ++count;
    tile->isGrass = (code & 0xFF) == kGrass;
    tile->isBrige = (code & 0xFF00) == kBridge;
    tile->SetAvailable(tile->isGrass);
    made[static_cast<size_t>(index)] = std::move(tile);
  }
  // Members change only after every entry has parsed. Replacing the vector destroys earlier tiles,
  // so pointers obtained before a rebuild must not be kept.
  byIndex_ = std::move(made);
  tileCount_ = count;
  return true;
}

namespace islands {

std::string MapTableName(std::string_view island) { return std::string(island) + "/" + std::string(island); }
std::string FogTableName(std::string_view island) { return std::string(island) + "/" + std::string(island) + "_fogs"; }

void AssignAreas(const std::vector<AreaObject>& areas, LandTiles& tiles) {
  for (const AreaObject& area : areas)
    for (const PositionObject& p : area.Positions)
      if (TileData* tile = tiles.AtPosition(p)) tile->SetAreaId(area.Uid);
}

bool ReadLandMap(const board::TableReader& read, std::string_view island, LandMap& out, std::string& error) {
  const std::string mapTable = MapTableName(island), fogTable = FogTableName(island);
  LandMap map;
  map.name = std::string(island);
  if (!ReadJson(read, mapTable, map.landObj, error)) return false;
  std::string why;
  if (!map.tiles.Build(map.landObj.Data, why)) {
    error = Line(mapTable, "", "Data", why);
    return false;
  }
  for (const auto& [obid, cells] : map.landObj.Pieces)
    if (why = OffMap(map.tiles, cells); !why.empty()) {
      error = Line(mapTable, obid, "Pieces", why);
      return false;
    }
  // The tiles must be built before this and the other position checks, since OnMap takes its row
  // limit from them.
  if (why = OffMap(map.tiles, map.landObj.StartPurpleFog); !why.empty()) {
    error = Line(mapTable, "", "StartPurpleFog", why);
    return false;
  }
  if (!ReadJson(read, fogTable, map.areaList, error)) return false;
  for (const AreaObject& area : map.areaList) {
    const std::pair<const char*, std::string> checks[] = {
        {"Positions", OffMap(map.tiles, area.Positions)}, {"Center", OffMap(map.tiles, {area.Center})}};
    for (const auto& [field, what] : checks)
      if (!what.empty()) {
        error = Line(fogTable, area.Uid, field, what);
        return false;
      }
    for (const auto& [obid, cells] : area.Pieces)
      if (why = OffMap(map.tiles, cells); !why.empty()) {
        // The row slot already holds the area's uid, so the piece's name goes into the message
        // text.
        error = Line(fogTable, area.Uid, "Pieces", obid + "'s " + why);
        return false;
      }
  }
  AssignAreas(map.areaList, map.tiles);
  out = std::move(map);
  return true;
}

}  // namespace islands
