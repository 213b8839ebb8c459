#pragma once
// Developer aids that take no part in normal play: the frame-rate display, the on-screen message window, test
// pieces on the board, the developer panel's stored switches and a test walk of the level costs. They draw
// through the engine's developer overlay (engine/devgui).
//
//   go->AddComponent<ShowFPS>();
//   AssertDialog::AssertMessageBox("save file unreadable");   // queued; shown until "OK"
//   devTools->RandomPiece();                          // the board's test piece, through its port
//   devTools->gameCamera = boardCamera; devTools->MakeBackground();   // <data>/background.png
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/devgui/DevGui.h"

namespace engine {
class Camera;
}

class ShowFPS : public engine::MonoBehaviour {
 public:
  float f_UpdateInterval = 0.5f;
  double f_LastInterval = 0;  // real time
  int i_Frames = 0;
  float f_Fps = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // "FPS:" and the rate with two decimals.
  std::string Text() const;

 private:
  int pass_ = 0;
};

class AssertDialog : public engine::MonoBehaviour {
 public:
  // Queues a message (a text already queued is ignored) and shows the window, making the scene object
  // "AssetDialog", kept across scene changes, on first use.
  static void AssertMessageBox(const std::string& text);
  static bool m_show();
  static int m_txtIdx();
  static const std::vector<std::string>& m_txtArray();
  static AssertDialog* instance();

  const engine::Texture* textbg = nullptr;  // the title's background

  void Start() override;
  void OnDestroy() override;
  // The window's rectangle once placed (the screen was wider than tall at some drawing pass).
  const std::optional<engine::Rect>& windowRect() const { return windowRect_; }

 private:
  void OnGUI();
  void Next();
  float windowWidth_ = 0;
  float windowHeight_ = 0;
  std::optional<engine::Rect> windowRect_;
  float scroll_ = 0;
  engine::DevGuiStyle titleStyle_;
  engine::DevGuiStyle contentStyle_;
  int pass_ = 0;
};

class DevTools : public engine::MonoBehaviour {
 public:
  static constexpr int kBackgroundSize = 6400;
  static constexpr const char* kBackgroundFile = "background.png";

  void RandomPiece();
  void RandomPiece2();
  // Starts TakeScreenshot: on the next frame, `gameCamera`'s view alone, `size` × `size` pixels, as a PNG in the
  // persistent data folder. The run's screen is left as it was.
  void MakeBackground(int size = kBackgroundSize);

  engine::Ref<engine::Camera> gameCamera;

 private:
  engine::Routine TakeScreenshot(int size);
};

// The developer panel's stored switches. The panel shows `Load`'s values and calls these from its buttons.
class DevToolkit {
 public:
  static constexpr const char* kTestAd = "testAd";
  static constexpr const char* kTestAdmobBidding = "testAdmobBidding";
  static constexpr const char* kTestDeviceHash = "testDeviceHash";

  bool tgForTest = false;
  bool tgAdmobBidding = false;
  std::string inputHash;
  std::function<void()> hide;  // the panel's own closing

  void Load();
  // Stores the toggles as 1 or 0 and a non-empty device hash, then hides the panel.
  void CommitData();
  // Deletes every stored preference and quits.
  void ClearCache();
};

// Walks the level-cost table with a budget and gives the log lines of the walk.
struct TestTime {
  static constexpr int kCosts[11] = {0, 100, 190, 190, 190, 190, 190, 190, 190, 190, 200};
  static std::vector<std::string> Walk(int budget = 2000);
};
