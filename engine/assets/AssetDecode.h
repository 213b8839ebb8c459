#pragma once
// Turning a file's bytes into an asset, shared by loose files (Resources) and bundle entries.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// Reads a file beside the one being decoded (a sprite sheet's texture); nullopt when there is none.
using SiblingReader = std::function<std::optional<std::vector<uint8_t>>(std::string_view fileName)>;

// The kind a file has by its extension: ".prefab" template, ".scene" scene, ".png"/".jpg"/".jpeg" texture,
// ".sheet" sprite sheet, ".mat" material, ".wav"/".mp3"/".ogg" audio, ".bundle" bundle, ".controller" animator
// controller, ".asset" tuning asset, anything else text. A material file is JSON: {"shader": "UI/Gray", "floats":
// {"_Value": 0.8}, "colors": {"_Color": [r, g, b, a]}, "vectors": {"_ScaleOffset": [x, y, z, w]}, "keywords":
// ["_COLORIZE_ON"], "renderQueue": 3000} (integers go in "floats"; every member may be left out but "shader").
AssetKind KindForFileName(std::string_view fileName);

// The asset name of a file: its name without folders and without its last extension ("Pieces.json.bytes" →
// "Pieces.json").
std::string AssetNameOf(std::string_view fileName);

// The file as `kind` (Any: its own kind). A picture may also be read as a sprite of the whole picture. Null
// when the file is not of that kind or does not decode.
std::shared_ptr<Asset> DecodeAsset(std::string_view fileName, std::vector<uint8_t> bytes, AssetKind kind,
                                   const SiblingReader& sibling = {});

}  // namespace engine
