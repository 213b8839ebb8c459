#pragma once
// An immediate-mode overlay for developer aids: each frame, in LateUpdate, the registered passes call the
// functions below; what they ask for is drawn over every camera in that frame's Render step. Rectangles are
// screen pixels with the origin at the top left; inside a window they are relative to the window's corner, and
// inside a scroll view to the scrolled content's corner. A button reports a click (press and release inside it)
// in the frame the release arrives. The overlay takes no part in the UI's hit tests.
//
//   int pass = engine::DevGui::AddPass([] {
//     engine::DevGui::Label({200, 20, 1000, 1000}, "FPS:60.00", {.color = engine::Color(0, 0, 0), .fontSize = 10});
//     if (engine::DevGui::Button({10, 60, 120, 40}, "Reset")) Reset();
//   });
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct DevGuiStyle {
  enum class Anchor { UpperLeft, UpperCenter, MiddleCenter };
  Color color{1, 1, 1, 1};
  float fontSize = 14;
  bool wordWrap = false;
  Anchor alignment = Anchor::UpperLeft;
  Color background{0, 0, 0, 0};          // drawn behind the text when not clear
  const Texture* backgroundImage = nullptr;  // stretched over the rectangle; must live until drawn
};

class DevGui {
 public:
  DevGui() = delete;

  // Passes run every frame in the order added, each contained.
  static int AddPass(std::function<void()> pass);
  static void RemovePass(int id);

  // Inside a pass.
  static void Box(Rect rect, Color color);
  static void Label(Rect rect, std::string_view text, const DevGuiStyle& style = {});
  static bool Button(Rect rect, std::string_view text);
  // A titled panel; what follows until EndWindow is placed relative to its corner and clipped to it.
  static void BeginWindow(Rect rect, std::string_view title, const DevGuiStyle& titleStyle = {});
  static void EndWindow();
  // A clipped view of content `contentHeight` tall, scrolled by `scrollY` (kept in range; the wheel over the view
  // moves it); gives the new scroll position.
  static float BeginScrollView(Rect rect, float scrollY, float contentHeight);
  static void EndScrollView();
  // The height `text` takes when wrapped to `width`.
  static float WrappedHeight(std::string_view text, float width, const DevGuiStyle& style);
};

}  // namespace engine
