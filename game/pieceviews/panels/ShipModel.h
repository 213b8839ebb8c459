#pragma once
// The picture of a ship that carries a parcel off the screen to the main screen's travel button (the reward
// panel and the common info panel): a copy of the ship's template without its behaviour, on the Guide layer.
// It destroys itself when its one-second flight ends.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/board/PieceConfigs.h"

namespace ship_model {

// The picture at `localPos` on the Guide layer, its button and loot layouts hidden; null when the template is
// missing from the build.
engine::GameObject* Create(engine::Vector3 localPos);
// Shows the parcel's first five icons on the picture and plays its "got news" effect.
void ShowItems(engine::GameObject* model, const LootTable& loots);
// Hands every entry to the running event's kept loot for the main board; the entries no event takes come back,
// so the caller keeps them on the main board.
LootTable KeepForMainBoard(const LootTable& loots);
// Flies the picture from where it is, past the screen's middle, to the travel button (in the space of
// `panelParent`), shrinking to 0.4; at the end it is destroyed and the button shows its press.
void Fly(engine::GameObject* model, engine::Transform* panelParent);

}  // namespace ship_model
