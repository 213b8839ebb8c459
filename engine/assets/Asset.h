#pragma once
// The asset base and kinds live in engine/core (render's textures and sprites are assets too); this adds the
// kinds' type names.
#include "engine/core/Asset.h"

namespace engine {

const char* AssetKindName(AssetKind kind);

}  // namespace engine
