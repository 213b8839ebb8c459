#pragma once
// The "ui-demo" scene: every UI control on one portrait screen, for a person to look at and for the headless
// screenshot check. Positions are canvas units from the centre of a 1080 × 1920 canvas (one unit per pixel of
// a 1080 × 1920 screenshot), y up.
#include "engine/core/Math.h"

void RegisterUiDemoScene();

namespace UiDemoLayout {
inline constexpr engine::Color kBackground = engine::Color::FromBytes(28, 36, 52);
inline constexpr engine::Vector2 kSwatch{-400, 760};
inline constexpr engine::Color kSwatchColor = engine::Color::FromBytes(220, 60, 60);
inline constexpr engine::Vector2 kButton{-160, 450};  // centre of the button, left of its label
inline constexpr engine::Vector2 kButtonSize{440, 110};
inline constexpr engine::Color kButtonColor = engine::Color::FromBytes(40, 120, 220);
inline constexpr engine::Vector2 kSliderTrack{0, 150};
inline constexpr engine::Vector2 kSliderTrackSize{700, 24};
inline constexpr float kSliderValue = 0.3f;
inline constexpr engine::Color kSliderFillColor = engine::Color::FromBytes(80, 200, 120);
inline constexpr engine::Color kSliderTrackColor = engine::Color::FromBytes(70, 80, 100);
}  // namespace UiDemoLayout
