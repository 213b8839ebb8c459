#pragma once
// The five stars over a built castle: full up to its level, the next one filled by the upgrade points gathered
// toward it. While a building of the castle's line is dragged, the next star asks for attention. The castle view
// makes, moves and hides it.
//
//   stars = UICastleLevelLogic::Create(pos);  stars->UpdateStar(castle);
#include <array>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/panels/UIViewBase.h"

class Castle;

class UICastleLevel : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_Star1, m_Star2, m_Star3, m_Star4, m_Star5;

 protected:
  void BindUI() override {
    Bind(m_Star1, 0);
    Bind(m_Star2, 1);
    Bind(m_Star3, 2);
    Bind(m_Star4, 3);
    Bind(m_Star5, 4);
  }
};

class UICastleLevelLogic : public UICastleLevel {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICastleLevel";
  static constexpr int kStars = 5;
  static constexpr float kScale = 0.8f;

  // The fill of each star for a castle of `level` with `points` of the next level's `price`: stars up to the level
  // full, the next one the share of the price held (0 for a price of 0 or below, never past full), the rest empty.
  static std::array<float, kStars> StarFills(int level, int points, int price);
  // The attention state for the next star ("star02".."star05"), or none (empty).
  static const char* AttentionState(int level, int points, int levelFivePrice);

  static UICastleLevelLogic* Create(engine::Vector3 pos);
  void UpdateStar(const Castle& castle);
  void UpdatePosition(engine::Vector3 pos) { transform()->SetLocalPosition(pos); }
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  void OnPlayStarAni(const Castle& castle);
  void OnStopPlayStarAni();
  void OnStart() override {}
  void OnCreate() override {}
};
