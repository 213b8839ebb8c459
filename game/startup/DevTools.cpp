/*
 * Implements the developer aids, most of which act through engine services or the Board port. The
 * two overlay components register a drawing pass in Start and remove it in OnDestroy, since the
 * pass captures `this`. The message window keeps its queue in a shared engine module, not in the
 * component, so the static AssertMessageBox can fill it before a window object exists. The
 * background picture runs as a coroutine, and the panel switches go straight to the stored
 * preferences.
 */
#include "game/startup/DevTools.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace {

// The queue and the position in it. `txtIdx` points at the message on show; messages already
// confirmed stay in `txtArray` until the last one is confirmed.
struct DevToolsState final : engine::Module {
  bool show = false;
  int txtIdx = 0;
  std::vector<std::string> txtArray;
  AssertDialog* instance = nullptr;
};

DevToolsState& St() { return engine::Use<DevToolsState>(); }

}  // namespace

// ---- Frame rate ----

void ShowFPS::Start() {
  f_LastInterval = engine::Time::realtimeSinceStartup();
  i_Frames = 0;
  pass_ = engine::DevGui::AddPass([this] {
    engine::DevGui::Label({200, 20, 1000, 1000}, Text(), {.color = engine::Color(0, 0, 0), .fontSize = 10});
  });
}

void ShowFPS::Update() {
  ++i_Frames;
  const double now = engine::Time::realtimeSinceStartup();
  // The rate is an average over the interval, in real time: 30 frames in 0.6 s give 50.00. Count
  // and start time are reset together so the next average starts fresh.
  if (now > f_LastInterval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = now;
  }
}

void ShowFPS::OnDestroy() {
  // 0 stands for no registered pass, which covers an object destroyed before its Start.
  if (pass_) engine::DevGui::RemovePass(pass_);
  pass_ = 0;
}

std::string ShowFPS::Text() const { return engine::Format("FPS:{0:F2}", f_Fps); }

// ---- Message window ----

void AssertDialog::AssertMessageBox(const std::string& text) {
  auto& s = St();
  // The whole array is searched, confirmed messages included, so a text can be queued again only
  // after the queue has emptied.
  if (std::find(s.txtArray.begin(), s.txtArray.end(), text) != s.txtArray.end()) return;
  s.txtArray.push_back(text);
  s.show = true;
  if (!s.instance) {
    auto* go = engine::GameObject::Create("AssetDialog");
    s.instance = go->AddComponent<AssertDialog>();
    engine::GameObject::DontDestroyOnLoad(go);
  }
}

bool AssertDialog::m_show() { return St().show; }
int AssertDialog::m_txtIdx() { return St().txtIdx; }
const std::vector<std::string>& AssertDialog::m_txtArray() { return St().txtArray; }
AssertDialog* AssertDialog::instance() { return St().instance; }

void AssertDialog::Start() {
  // Half the screen as it is at Start. On 800 × 600 the window is 400 × 300 and OnGUI centres it
  // at (200, 150).
  windowWidth_ = static_cast<float>(engine::Screen::width()) / 2;
  windowHeight_ = static_cast<float>(engine::Screen::height()) / 2;
  titleStyle_ = {.color = engine::Color(1, 1, 1), .fontSize = 26, .wordWrap = true,
                 .alignment = engine::DevGuiStyle::Anchor::UpperCenter, .backgroundImage = textbg};
  contentStyle_ = {.color = engine::Color(1, 0, 0), .fontSize = 26, .wordWrap = true};
  pass_ = engine::DevGui::AddPass([this] { OnGUI(); });
}

void AssertDialog::OnDestroy() {
  if (pass_) engine::DevGui::RemovePass(pass_);
  pass_ = 0;
  // Forgetting the object lets the next message create a new one. The check keeps another
  // instance's entry intact.
  if (St().instance == this) St().instance = nullptr;
}

void AssertDialog::OnGUI() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Placed the first time the screen lies on its side; nothing is drawn before.
  if (!windowRect_ && w > h)
    windowRect_ = engine::Rect{(w - windowWidth_) / 2, (h - windowHeight_) / 2, windowWidth_, windowHeight_};
  auto& s = St();
  if (!windowRect_ || !s.show) return;
  // An index outside the queue has no text to show; Next moves it on or resets the queue, and this
  // pass draws nothing.
  if (s.txtIdx < 0 || s.txtIdx >= static_cast<int>(s.txtArray.size())) {
    Next();
    return;
  }
  const engine::Rect r = *windowRect_;
  engine::DevGui::BeginWindow(r, "Assert", titleStyle_);
  const engine::Rect view{5, 35, r.width - 20, r.height - 90};
  const std::string& text = s.txtArray[static_cast<size_t>(s.txtIdx)];
  // Measured with the same width and style as the label below, so the scroll range matches the
  // wrapped text.
  const float contentHeight = engine::DevGui::WrappedHeight(text, view.width, contentStyle_);
  scroll_ = engine::DevGui::BeginScrollView(view, scroll_, contentHeight);
  engine::DevGui::Label({0, 0, view.width, contentHeight}, text, contentStyle_);
  engine::DevGui::EndScrollView();
  const bool ok = engine::DevGui::Button({0, r.height - 50, r.width, 50}, "OK");
  engine::DevGui::EndWindow();
  // Advancing waits until the window is closed: Next may clear the array that `text` refers to,
  // and the Begin and End calls must stay paired.
  if (ok) Next();
}

void AssertDialog::Next() {
  auto& s = St();
  ++s.txtIdx;
  scroll_ = 0;
  // With two messages, the first OK moves the index from 0 to 1 and shows the second; the next
  // makes it 2, past the end, so queue, flag and index are reset. An index that was negative also
  // ends here.
  if (s.txtIdx >= static_cast<int>(s.txtArray.size()) || s.txtIdx <= 0) {
    s.txtArray.clear();
    s.show = false;
    s.txtIdx = 0;
  }
}

// ---- Test pieces ----

// The board puts them on itself; a command that throws is contained.
void DevTools::RandomPiece() {
  engine::Contained("the board's random-piece command", [] { ports::Use<Board>().PutRandomPiece(); });
}

void DevTools::RandomPiece2() {
  engine::Contained("the board's test-rows command", [] { ports::Use<Board>().PutTestRows(); });
}

// ---- Background picture ----

void DevTools::MakeBackground(int size) { StartCoroutine(TakeScreenshot(size)); }

engine::Routine DevTools::TakeScreenshot(int size) {
  engine::NextFrame frame;
  co_await frame;
  // Read after the wait, so a camera set or lost during that frame counts.
  engine::Camera* camera = gameCamera.get();
  if (!camera) {
    engine::Log::Error("No background picture: the game camera is not set");
    co_return;
  }
  // Making the off-screen target sizes the run's screen to it, and the camera's view is read from the screen:
  // both are given back before anything else can see them.
  const int screenW = engine::Screen::width(), screenH = engine::Screen::height();
  auto target = engine::Display::CreateOffscreen(size, size);
  if (target) engine::RenderPipeline::RenderTo(target->renderer(), camera);
  // Runs before the null check so that a failed target also gives the screen size back.
  engine::Screen::SetResolution(screenW, screenH);
  if (!target) co_return;  // the reason is in the log
  const auto file = engine::Application::persistentDataPath() / kBackgroundFile;
  if (target->SavePng(file)) engine::Log::Info("Background picture written to " + file.string());
}

// ---- Developer panel switches ----

void DevToolkit::Load() {
  // Only a stored 1 reads as on; a missing key reads as off.
  tgForTest = engine::PlayerPrefs::GetInt(kTestAd, 0) == 1;
  tgAdmobBidding = engine::PlayerPrefs::GetInt(kTestAdmobBidding, 0) == 1;
  inputHash = engine::PlayerPrefs::GetString(kTestDeviceHash, "");
}

void DevToolkit::CommitData() {
  engine::PlayerPrefs::SetInt(kTestAd, tgForTest ? 1 : 0);
  engine::PlayerPrefs::SetInt(kTestAdmobBidding, tgAdmobBidding ? 1 : 0);
  if (!inputHash.empty()) engine::PlayerPrefs::SetString(kTestDeviceHash, inputHash);
  // Saved before the panel hides, so a throwing `hide` cannot cost the stored values.
  engine::PlayerPrefs::Save();
  if (hide) engine::Contained("the developer panel's hiding", hide);
}

void DevToolkit::ClearCache() {
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  engine::Application::Quit();
}

// ---- Test walk ----

std::vector<std::string> TestTime::Walk(int budget) {
  std::vector<std::string> lines;
  int level = 1;
  for (int i = 0; i < 10; ++i) {
    if (budget < kCosts[i]) continue;
    lines.push_back("shown level: " + std::to_string(i));
    budget -= kCosts[i];
    level = i + 1;
  }
  // `level` lies between 1 and 10, so the index stays inside the 11 costs and never meets the zero
  // cost at index 0.
  const float share = std::min(static_cast<float>(budget) / static_cast<float>(kCosts[level]), 1.0f);
  lines.push_back("current position: " + std::to_string(level) + "    " + engine::Format("{0}", share));
  for (const auto& line : lines) engine::Log::Info(line);
  return lines;
}
