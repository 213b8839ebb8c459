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

  // What a board's looks are made of: the gray-building tint and the HSV colourise's values. The main board's is
  // the default; the event islands' views take kIslandLook, which tints gray buildings lighter.
  struct Look {
    engine::Color disabled;
    float hue = 0, saturation = 0, value = 1;
    engine::Color addColor;
  };
  static constexpr Look kMainLook{UIDISABLECOLOR, 0, 0, 1, engine::Color::FromBytes(216, 180, 158, 255)};
  static constexpr Look kIslandLook{{1, 1, 1, 0.72f}, 0, 0, 1, engine::Color::FromBytes(216, 180, 158, 255)};
  void SetLook(const Look& look) { look_ = look; }
  const Look& look() const { return look_; }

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
  Look look_ = kMainLook;
  engine::Ref<engine::Graphic> m_targetGraphic;
};
