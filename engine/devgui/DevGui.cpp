/*
 * Passes record draw commands into shared state during LateUpdate, and the render source later
 * replays them without running any pass. RunPasses clears the last frame's commands, reads the
 * pointer samples, then calls the passes. Each drawing call turns its rectangle into screen
 * coordinates through the top entry of the frame stack and stores a command with that entry's
 * clip. Begin calls push a frame and End calls pop one, so they must be paired and nested. Layout
 * is top-left based throughout; Draw alone flips y for the renderer.
 */
#include "engine/devgui/DevGui.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Module.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/render/Font.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr float kLineSpacing = 1.25f;  // line height per unit of font size
// Height of the title's label box only. Window content is not shifted down by it, so a pass leaves
// this room itself.
constexpr float kTitleHeight = 30;
const Color kWindowColor(0.16f, 0.16f, 0.18f, 0.92f);
const Color kButtonColor(0.32f, 0.34f, 0.38f, 1.0f);
const Color kButtonPressedColor(0.22f, 0.24f, 0.28f, 1.0f);

// One recorded quad or line of text. Draw tells them apart by whether text is empty.
struct Command {
  Rect rect;  // absolute, top-left origin
  Color color;
  const Texture* texture = nullptr;
  std::string text;  // not empty: a text line whose box starts at rect's corner
  float fontSize = 0;
  // Index into DevGuiState::clips, or -1 for no clipping.
  int clip = -1;
};

Command Quad(Rect rect, Color color, const Texture* texture = nullptr) {
  Command c;
  c.rect = rect;
  c.color = color;
  c.texture = texture;
  return c;
}

// What Begin calls push: the screen position of the local origin and the clip that applies there,
// -1 for none.
struct Frame {
  Vector2 offset;
  int clip;
};

// Rectangles that do not overlap give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give a width of max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Splits at newlines and, with wordWrap, greedily at spaces. Empty text still gives one empty
// line, and a trailing newline adds another, so heights count them.
std::vector<std::string> Lines(std::string_view text, float width, const DevGuiStyle& style) {
  std::vector<std::string> lines;
  const Font* font = Font::Default();
  // Without a default font each width is 0, so text breaks at newlines alone.
  auto measure = [&](std::string_view s) { return font ? font->MeasureWidth(s, style.fontSize, false) : 0.0f; };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!style.wordWrap) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      while (pos < paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The word that would overflow starts the next line. If "one two" measures 70 for a width
        // of 60, "one" is stored and "two" carried on. The empty check lets a single word wider
        // than the box stand on its own line.
        if (!line.empty() && measure(candidate) > width) {
          lines.push_back(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
      }
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

struct DevGuiState final : Module {
  explicit DevGuiState(App& app) {
    app.AddStep(Slot::LateUpdate, [this] { RunPasses(); });
    RenderPipeline::AddSource([this](const Camera* camera, DrawList& list) {
      // A null camera marks the call for the overlay, so the commands are not drawn again for each
      // camera.
      if (!camera) Draw(list);
    });
  }

  void RunPasses() {
    // Commands and frames hold indexes into clips, so all three are reset together.
    commands.clear();
    clips.clear();
    frames.assign(1, Frame{{0, 0}, -1});
    ReadPointer();
    // Iterating over a copy means that a pass added now first runs next frame, and one removed now
    // still runs this time.
    auto running = passes;  // a pass may add or remove passes
    for (auto& [id, pass] : running) Contained("a developer overlay pass", pass);
    frames.assign(1, Frame{{0, 0}, -1});
  }

  // A click and the wheel amount last for one run, while pressAt survives until the release, which
  // may come many frames later. With two clicks in one batch the later one is kept.
  void ReadPointer() {
    clickedFrom.reset();
    wheel = 0;
    for (const PointerSample& s : InputFeed::pointers()) {
      Vector2 topLeft{s.position.x, static_cast<float>(Screen::height()) - s.position.y};
      // Only the mouse (0) and the first touch (1) drive the overlay.
      if (s.pointerId != 0 && s.pointerId != 1) continue;
      switch (s.kind) {
        case PointerSample::Kind::Down: pressAt = topLeft; break;
        case PointerSample::Kind::Up:
          if (pressAt) clickedFrom = std::pair{*pressAt, topLeft};
          pressAt.reset();
          break;
        case PointerSample::Kind::Scroll: wheel += s.scroll.y; break;
        case PointerSample::Kind::Move: break;
      }
      pointer = topLeft;
    }
  }

  Rect Absolute(Rect r) const {
    r.x += frames.back().offset.x;
    r.y += frames.back().offset.y;
    return r;
  }

  void Push(Command c) {
    c.clip = frames.back().clip;
    commands.push_back(std::move(c));
  }

  // Narrows the rectangle by the current frame's clip, so a nested view can't draw outside its
  // parent. Call it before pushing the new frame, because the parent is read from the top of the
  // stack.
  int PushClip(const Rect& absolute) {
    int parent = frames.back().clip;
    clips.push_back(parent >= 0 ? Intersect(clips[static_cast<size_t>(parent)], absolute) : absolute);
    return static_cast<int>(clips.size()) - 1;
  }

  bool Visible(Vector2 p) const {
    int clip = frames.back().clip;
    return clip < 0 || clips[static_cast<size_t>(clip)].Contains(p);
  }

  void Draw(DrawList& list) {
    if (commands.empty()) return;
    const float height = static_cast<float>(Screen::height());
    list.SetSort(INT_MAX, INT_MAX);
    std::vector<int> drawClips(clips.size(), -1);
    // Flips y to a bottom-left origin, in the order bottom left, top left, top right, bottom
    // right. On a screen 300 high, a rectangle at y 10 with height 40 spans 290 down to 250.
    auto corners = [height](const Rect& r, Vector3 (&out)[4]) {
      out[0] = {r.xMin(), height - r.yMax(), 0};
      out[1] = {r.xMin(), height - r.yMin(), 0};
      out[2] = {r.xMax(), height - r.yMin(), 0};
      out[3] = {r.xMax(), height - r.yMax(), 0};
    };
    const Font* font = Font::Default();
    for (const Command& c : commands) {
      if (c.clip >= 0) {
        // A reference, so the index from AddClip is remembered and later commands with the same
        // clip reuse it.
        int& index = drawClips[static_cast<size_t>(c.clip)];
        if (index < 0) {
          Vector3 clipCorners[4];
          corners(clips[static_cast<size_t>(c.clip)], clipCorners);
          index = list.AddClip(clipCorners);
        }
        list.SetClip(index);
      } else {
        list.SetClip(-1);
      }
      if (c.text.empty()) {
        Vector3 quad[4];
        corners(c.rect, quad);
        list.AddQuad(c.texture, Rect{0, 0, 1, 1}, quad, c.color);
      } else {
        list.AddText(c.text, font, c.fontSize, false, false, c.color, {c.rect.x, height - c.rect.y, 0}, 1.0f);
      }
    }
    // Leaves the list unclipped for whatever is added after the overlay.
    list.SetClip(-1);
  }

  std::vector<std::pair<int, std::function<void()>>> passes;
  // Ids start at 1 and are not reused, so 0 never names a pass.
  int nextPass = 1;
  std::vector<Command> commands;
  std::vector<Rect> clips;
  std::vector<Frame> frames{Frame{{0, 0}, -1}};
  std::optional<Vector2> pressAt;
  std::optional<std::pair<Vector2, Vector2>> clickedFrom;
  Vector2 pointer;
  float wheel = 0;
};

DevGuiState& S() { return Use<DevGuiState>(); }

}  // namespace

int DevGui::AddPass(std::function<void()> pass) {
  auto& s = S();
  s.passes.emplace_back(s.nextPass, std::move(pass));
  return s.nextPass++;
}

void DevGui::RemovePass(int id) {
  auto& p = S().passes;
  p.erase(std::remove_if(p.begin(), p.end(), [id](const auto& e) { return e.first == id; }), p.end());
}

void DevGui::Box(Rect rect, Color color) {
  auto& s = S();
  s.Push(Quad(s.Absolute(rect), color));
}

float DevGui::WrappedHeight(std::string_view text, float width, const DevGuiStyle& style) {
  return static_cast<float>(Lines(text, width, style).size()) * style.fontSize * kLineSpacing;
}

void DevGui::Label(Rect rect, std::string_view text, const DevGuiStyle& style) {
  auto& s = S();
  Rect r = s.Absolute(rect);
  // An image replaces the background colour and is drawn with a white tint, which keeps its own
  // colours.
  if (style.background.a > 0 || style.backgroundImage) {
    s.Push(Quad(r, style.backgroundImage ? Color(1, 1, 1, 1) : style.background, style.backgroundImage));
  }
  const Font* font = Font::Default();
  auto lines = Lines(text, r.width, style);
  const float lineHeight = style.fontSize * kLineSpacing;
  float y = r.y;
  // For a height of 40 and one line of font size 16, the line is 20 high and starts 10 down. Text
  // taller than the box starts above it.
  if (style.alignment == DevGuiStyle::Anchor::MiddleCenter)
    y += (r.height - lineHeight * static_cast<float>(lines.size())) / 2;
  for (auto& line : lines) {
    float x = r.x;
    if (style.alignment != DevGuiStyle::Anchor::UpperLeft && font)
      x += (r.width - font->MeasureWidth(line, style.fontSize, false)) / 2;
    // An empty line must not be pushed, since Draw would take it for a quad and fill it with the
    // text colour. It still advances y.
    if (!line.empty()) {
      Command c = Quad({x, y, r.width, lineHeight}, style.color);
      c.text = std::move(line);
      c.fontSize = style.fontSize;
      s.Push(std::move(c));
    }
    y += lineHeight;
  }
}

bool DevGui::Button(Rect rect, std::string_view text) {
  auto& s = S();
  Rect r = s.Absolute(rect);
  // Pressed look: the press began on the visible part of this button and has not been released.
  bool held = s.pressAt && r.Contains(*s.pressAt) && s.Visible(*s.pressAt);
  s.Push(Quad(r, held ? kButtonPressedColor : kButtonColor));
  // Takes the local rect, because Label applies the frame offset itself. The font is 24 for a
  // height of 40 and stops growing at 26.
  Label(rect, text, {.color = Color(1, 1, 1, 1), .fontSize = std::min(26.0f, rect.height * 0.6f),
                     .alignment = DevGuiStyle::Anchor::MiddleCenter});
  if (!s.clickedFrom) return false;
  auto [from, to] = *s.clickedFrom;
  if (!r.Contains(from) || !r.Contains(to) || !s.Visible(from)) return false;
  s.clickedFrom.reset();  // one click, one button
  return true;
}

void DevGui::BeginWindow(Rect rect, std::string_view title, const DevGuiStyle& titleStyle) {
  auto& s = S();
  Rect r = s.Absolute(rect);
  s.Push(Quad(r, kWindowColor));
  // The background above is pushed before the new frame, so it is clipped by the parent; the title
  // below is already in window coordinates.
  int clip = s.PushClip(r);
  s.frames.push_back({{r.x, r.y}, clip});
  Label({0, 0, rect.width, kTitleHeight}, title, titleStyle);
}

void DevGui::EndWindow() {
  auto& s = S();
  // The root frame stays even after an unmatched End call, because other functions read
  // frames.back() unchecked.
  if (s.frames.size() > 1) s.frames.pop_back();
}

float DevGui::BeginScrollView(Rect rect, float scrollY, float contentHeight) {
  auto& s = S();
  Rect r = s.Absolute(rect);
  // The furthest scroll: content of 400 in a view of 100 gives 300, and content that fits gives 0.
  const float most = std::max(0.0f, contentHeight - rect.height);
  // A negative wheel step moves down the content: -3 adds 60 pixels.
  if (s.wheel != 0 && r.Contains(s.pointer)) scrollY -= s.wheel * 20.0f;
  scrollY = std::clamp(scrollY, 0.0f, most);
  int clip = s.PushClip(r);
  // Moving the origin up by scrollY puts the content at that height on the view's top edge.
  s.frames.push_back({{r.x, r.y - scrollY}, clip});
  return scrollY;
}

// Both Begin functions push a single frame, so the same pop serves both.
void DevGui::EndScrollView() { EndWindow(); }

}  // namespace engine
