#pragma once
// Draws the art: each sprite as the thing it is (ground, fog, a house, a plant, coins...; see Picture), from the
// colour emoji of Noto Color Emoji through FreeType where that face is installed (or $ARTGEN_EMOJI_FONT), else as
// simple drawn shapes; a piece's level is a small badge. No picture carries its sprite's name. Sprites of one folder are packed, in name order, into pages of at most 32 × 32 tiles
// ("<folder>/placeholder_<n>.png" and ".sheet", the sheets the sprite store reads); a template's picture is a
// file of its own at its path. The same sprites give the same bytes.
//
//   if (!artgen::PaintArt(art.sprites, outDir, error)) ...
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/ContentArt.h"

namespace artgen {

inline constexpr int kTileSize = 64;
// Tiles are drawn at half the size a piece shows them: a 64-pixel tile has a native size of 128, the board's
// tile, at a quarter of the memory.
inline constexpr float kPixelsPerUnit = 50.0f;
inline constexpr int kTilesPerRow = 32;
// Pages of large sprites hold as many a row as fit this width.
inline constexpr int kLargePageWidth = 2048;
// The list of files the last run wrote, inside the output folder, written last: the build's mark of made art.
inline constexpr const char* kListFile = ".placeholder-art";  // a dot file: the packer skips it

// One tile of the sprite's side, RGBA rows from the top.
std::vector<uint8_t> PaintTile(const ArtSprite& sprite, std::string& error);

// Writes every file under `out` and removes the files of an earlier run that this one did not write. False with
// the reason (no font, a file that cannot be written).
bool PaintArt(const std::vector<ArtSprite>& sprites, const std::filesystem::path& out, std::string& error);

// PNG file bytes of RGBA pixels (8 bits a channel, no interlace); empty when the pixels do not compress.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace artgen
