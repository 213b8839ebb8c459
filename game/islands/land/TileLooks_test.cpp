// The island's tile and piece looks are the main board's UITileEffect with the island's values: its gray
// buildings are tinted lighter, its colourise is the same.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/board/UITileEffect.h"
#include "game/islands/land/TileData.h"

namespace {

bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

TEST(TileLooks, AnIslandViewTintsGrayBuildingsLighterAndColourisesAsTheMainBoard) {
  engine::App app;
  for (const UITileEffect::Look* look : {&UITileEffect::kMainLook, &UITileEffect::kIslandLook}) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    auto* image = object->AddComponent<engine::Image>();
    auto* effect = object->AddComponent<UITileEffect>();
    effect->SetLook(*look);
    effect->SetGrayBuilding(true);
    EXPECT_TRUE(Same(image->color(), look->disabled));
    effect->SetNone();
    EXPECT_TRUE(effect->GrayBuilding()) << "the plain look keeps the switch and the tint";
    EXPECT_TRUE(Same(image->color(), look->disabled));
    effect->SetGrayBuilding(false);
    EXPECT_TRUE(Same(image->color(), UITileEffect::UIWHITECOLOR));
    effect->SetHSV(true);
    ASSERT_TRUE(image->material());
    EXPECT_TRUE(Same(image->material()->GetColor("_AddColor"), engine::Color::FromBytes(216, 180, 158, 255)));
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Value"), 1);
  }
  EXPECT_TRUE(Same(UITileEffect::kIslandLook.disabled, {1, 1, 1, 0.72f}));
  EXPECT_TRUE(Same(UITileEffect::kMainLook.disabled, UITileEffect::UIDISABLECOLOR));
}

// A tile's fog state: a tile that is not grass reads -1 whatever fog it holds; grass reads its fog's state, and
// 0 once the fog is gone.
TEST(TileLooks, FogStatusFollowsGrassAndItsFog) {
  engine::App app;
  TileData grass, bridge;
  grass.isGrass = true;
  bridge.isBrige = true;
  engine::GameObject* fog = engine::GameObject::Create("Fog");
  engine::GameObject* otherFog = engine::GameObject::Create("Fog");
  grass.SetFog(fog, TileData::kDark);
  bridge.SetFog(otherFog, TileData::kLight);
  EXPECT_EQ(grass.FogStatus(), TileData::kDark);
  EXPECT_EQ(bridge.FogStatus(), TileData::kNotGrass);
  grass.SetFog(fog, TileData::kLight);
  EXPECT_EQ(grass.FogStatus(), TileData::kLight);
  grass.RemoveFog();
  EXPECT_EQ(grass.FogStatus(), TileData::kOpen);
  EXPECT_EQ(grass.Fog(), nullptr);
  TileData plain;
  plain.isGrass = true;
  EXPECT_EQ(plain.FogStatus(), TileData::kOpen);
  EXPECT_EQ(plain.Piece(), nullptr);
}

}  // namespace
