#pragma once
// The looks of a tile's or a piece's image: plain, gray, gray building, gray castle and an HSV colourise. Each
// setter replaces the image's one material, so the last one called decides the look; gray-castle blocks the gray
// and HSV setters while on.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

class UITileEffect : public engine::Cloneable<UITileEffect, engine::MonoBehaviour> {
 public:
  static constexpr engine::Color UIDISABLECOLOR{0.85882354f, 0.85882354f, 0.85882354f, 0.7764706f};
  static constexpr engine::Color UIWHITECOLOR{1, 1, 1, 1};

  bool Gray() const { return m_Gray; }
  void SetGray(bool on);
  bool GrayBuilding() const { return m_GrayBuild; }
  void SetGrayBuilding(bool on);
  bool GrayCastle() const { return m_GrayCastle; }
  void SetGrayCastle(bool on);
  bool HSV() const { return m_HSV; }
  void SetHSV(bool on);
  void SetNone();

 protected:
  void OnDestroy() override;

 private:
  engine::Graphic* Target();
  void Apply(std::shared_ptr<engine::Material> material);

  std::shared_ptr<engine::Material> grayMaterial_, grayBuildMaterial_, grayCastleMaterial_, hsvMaterial_;
  bool m_Gray = false, m_GrayBuild = false, m_GrayCastle = false, m_HSV = false;
  engine::Ref<engine::Graphic> m_targetGraphic;
};
