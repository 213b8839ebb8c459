/*
 * Records a frame's draw calls so that it can be compared with the last frame and just the
 * differing areas redrawn. BeginFrame empties the record; the draw methods append commands, and
 * Add gives a draw its clip, the pixels it may touch and a hash of what it draws. Changes matches
 * two records by those hashes and returns boxes; Replay sends the whole frame or one box to a
 * renderer. Equal hashes count as the same picture, so whatever can change pixels must be mixed
 * in. Textures and fonts are held by pointer and must outlive a replay.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Order matters: the same values mixed in another sequence give another hash. The shift brings
// high bits down, since multiplication carries only upwards.
uint64_t Mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 32);
}
uint64_t MixFloat(uint64_t h, float v) { return Mix(h, std::bit_cast<uint32_t>(v)); }
uint64_t MixRect(uint64_t h, const Rect& r) {
  return MixFloat(MixFloat(MixFloat(MixFloat(h, r.x), r.y), r.width), r.height);
}
uint64_t MixColor(uint64_t h, const Color& c) { return MixFloat(MixFloat(MixFloat(MixFloat(h, c.r), c.g), c.b), c.a); }
uint64_t MixTexture(uint64_t h, const Texture* t) { return t ? Mix(Mix(h, t->id()), t->version()) : Mix(h, 0); }

// Pixels a back end may touch for `r`: rounding either way, and the at-least-a-pixel of thin fills.
PixelBox Reach(const Rect& r, const PixelBox& screen) {
  // An infinite or NaN rectangle gives no usable bounds, so the draw is assumed to touch the whole
  // screen.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
    return screen;
  // Clamped first, as casting a float outside int's range is undefined. An x of 10.3 with width
  // 5.2 reaches from 8 to 18.
  auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  return PixelBox{at(std::floor(r.x)) - 2, at(std::floor(r.y)) - 2, at(std::ceil(r.xMax())) + 2,
                  at(std::ceil(r.yMax())) + 2}
      .Cut(screen);
}

// Areas nearer than this are drawn as one.
constexpr int kJoinGap = 16;
// More separate areas than this are joined, the two that grow least first.
constexpr size_t kMostAreas = 8;

}  // namespace

// Keeps the boxes apart: `b` swallows a near one, and as that makes it larger the search starts
// over until none is near. Two boxes side by side, 0 to 10 and 20 to 30, become 0 to 30.
void FrameRecord::AddArea(std::vector<PixelBox>& areas, PixelBox b) {
  if (b.empty()) return;
  for (bool joined = true; joined;) {
    joined = false;
    const PixelBox near{b.x0 - kJoinGap, b.y0 - kJoinGap, b.x1 + kJoinGap, b.y1 + kJoinGap};
    for (size_t i = 0; i < areas.size(); ++i) {
      if (!areas[i].Overlaps(near)) continue;
      b = b.Join(areas[i]);
      areas.erase(areas.begin() + static_cast<ptrdiff_t>(i));
      joined = true;
      break;
    }
  }
  areas.push_back(b);
  if (areas.size() <= kMostAreas) return;
  // One box too many: the pair whose joint box adds the least area is replaced by that box. Nine
  // less two plus one leaves at most eight, so the recursion ends.
  size_t bestI = 0, bestJ = 1;
  int64_t bestGrowth = INT64_MAX;
  for (size_t i = 0; i < areas.size(); ++i)
    for (size_t j = i + 1; j < areas.size(); ++j) {
      const int64_t growth = areas[i].Join(areas[j]).area() - areas[i].area() - areas[j].area();
      if (growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
    }
  const PixelBox both = areas[bestI].Join(areas[bestJ]);
  // The later index goes first, so that bestI still points at its box.
  areas.erase(areas.begin() + static_cast<ptrdiff_t>(bestJ));
  areas.erase(areas.begin() + static_cast<ptrdiff_t>(bestI));
  AddArea(areas, both);
}

PixelBox PixelBox::Cut(const PixelBox& o) const {
  PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelBox{} : r;
}

// An empty box is left out, or its zero corner would stretch the result to the origin.
PixelBox PixelBox::Join(const PixelBox& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// texts_ is not cleared: resetting textCount_ lets DrawText reuse the strings' memory.
void FrameRecord::BeginFrame(int width, int height) {
  width_ = width;
  height_ = height;
  clipped_ = false;
  commands_.clear();
  draws_.clear();
  vertices_.clear();
  indices_.clear();
  textCount_ = 0;
}

// Not listed in draws_, so a new source name alone does not count as a change.
void FrameRecord::SetSource(std::string_view name) {
  Command c{};
  c.op = Op::Source;
  c.source = name;
  commands_.push_back(c);
}

void FrameRecord::SetClip(const Rect* area) {
  Command c{};
  c.op = Op::Clip;
  c.clipped = clipped_ = area != nullptr;
  if (area) c.area = clip_ = *area;
  commands_.push_back(c);
}

void FrameRecord::Add(Command c, Rect reach, uint64_t hash) {
  c.clipped = clipped_;
  c.clip = clip_;
  c.bounds = Reach(reach, screen());
  if (clipped_) {
    // As the back ends cut: the clip's edges outwards to whole pixels.
    const PixelBox cut{static_cast<int>(std::floor(std::clamp(clip_.x, -1e6f, 1e6f))),
                       static_cast<int>(std::floor(std::clamp(clip_.y, -1e6f, 1e6f))),
                       static_cast<int>(std::ceil(std::clamp(clip_.xMax(), -1e6f, 1e6f))),
                       static_cast<int>(std::ceil(std::clamp(clip_.yMax(), -1e6f, 1e6f)))};
    c.bounds = c.bounds.Cut(cut);
  }
  // An unclipped draw hashes an empty rectangle, not the stale clip_, so an old clip cannot make
  // it look changed.
  hash = MixRect(Mix(hash, clipped_), clipped_ ? clip_ : Rect{});
  c.hash = Mix(hash, static_cast<uint64_t>(c.op));
  draws_.push_back(static_cast<uint32_t>(commands_.size()));
  commands_.push_back(c);
}

void FrameRecord::Clear(Rect area, Color color) {
  Command c{};
  c.op = Op::Clear;
  c.area = area;
  c.color = color;
  Add(c, area, MixColor(MixRect(0, area), color));
}

void FrameRecord::DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) {
  Command c{};
  c.op = Op::Rect;
  c.texture = texture;
  c.uv = uv;
  c.area = dest;
  c.color = color;
  Add(c, dest, MixTexture(MixColor(MixRect(MixRect(0, uv), dest), color), texture));
}

void FrameRecord::DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices,
                           std::span<const int> indices) {
  Command c{};
  c.op = Op::Mesh;
  c.texture = texture;
  // Offsets, not pointers, because the arrays may move as they grow. Indices stay relative to the
  // mesh's own first vertex, where Draw starts its span.
  c.first = static_cast<uint32_t>(vertices_.size());
  c.count = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  uint64_t h = MixTexture(0, texture);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const DeviceVertex& v : vertices) {
    h = MixColor(MixFloat(MixFloat(MixFloat(MixFloat(h, v.x), v.y), v.u), v.v), v.color);
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  for (int i : indices) h = Mix(h, static_cast<uint32_t>(i));
  Add(c, vertices.empty() ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0}, h);
}

void FrameRecord::DrawText(const TextRun& run) {
  if (textCount_ == texts_.size()) texts_.emplace_back();
  TextCopy& t = texts_[textCount_];
  t.text.assign(run.text);
  // The copied run still views the caller's string; Draw points it at t.text before use.
  t.run = run;
  Command c{};
  c.op = Op::Text;
  c.first = static_cast<uint32_t>(textCount_++);
  uint64_t h = Mix(reinterpret_cast<uintptr_t>(run.font), std::hash<std::string_view>{}(run.text));
  h = MixColor(MixFloat(MixFloat(MixFloat(Mix(h, run.bold * 2 + run.italic), run.pixelSize), run.x), run.y), run.color);
  // The line box and room round it: italics and bold reach past the advance, a fallback font's taller glyphs
  // stand above the line.
  Rect reach{};
  if (run.font && run.font->available()) {
    const float px = run.pixelSize;
    const float width = run.font->MeasureWidth(run.text, px, run.bold);
    const float height = std::max(run.font->LineHeight(px), px);
    // At 20 pixels, a run at x 100 measured 80 wide reaches from 88 to 200. Too small a box would
    // leave old glyph edges on screen.
    reach = {run.x - px * 0.5f - 2, run.y - px * 0.5f - 2, width * 1.1f + px + 4, height * 1.5f + px * 0.5f + 4};
  }
  Add(c, reach, h);
}

void FrameRecord::Draw(Renderer& target, const Command& c) const {
  switch (c.op) {
    case Op::Clear:
      target.Clear(c.area, c.color);
      break;
    case Op::Rect:
      target.DrawRect(c.texture, c.uv, c.area, c.color);
      break;
    case Op::Mesh:
      target.DrawMesh(c.texture, std::span<const DeviceVertex>(vertices_.data() + c.first, c.count),
                      std::span<const int>(indices_.data() + c.firstIndex, c.indexCount));
      break;
    case Op::Text: {
      const TextCopy& t = texts_[c.first];
      TextRun run = t.run;
      run.text = t.text;
      target.DrawText(run);
      break;
    }
    case Op::Clip:
    case Op::Source:
      break;
  }
}

void FrameRecord::Replay(Renderer& target) const {
  for (const Command& c : commands_) {
    if (c.op == Op::Source)
      target.SetSource(c.source);
    else if (c.op == Op::Clip)
      target.SetClip(c.clipped ? &c.area : nullptr);
    else
      Draw(target, c);
  }
}

// Redraws one box from black: draws that miss it are skipped and the rest go out in recorded
// order, so overlaps come out the same. The target's clip is left at the last one sent.
void FrameRecord::Replay(Renderer& target, const PixelBox& box) const {
  const Rect area{static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1 - box.x0),
                  static_cast<float>(box.y1 - box.y0)};
  Rect sent = area;
  target.SetClip(&area);
  target.Clear(area, Color::black());
  for (const Command& c : commands_) {
    if (c.op == Op::Source) {
      target.SetSource(c.source);
      continue;
    }
    // Clip commands are skipped because each draw carries the clip it was made under.
    if (c.op == Op::Clip || !c.bounds.Overlaps(box)) continue;
    Rect want = area;
    if (c.clipped) {
      // The area's edges are whole pixels, so this cuts to the same pixels as the two cuts one after the other.
      const float x0 = std::max(c.clip.x, area.x), y0 = std::max(c.clip.y, area.y);
      const float x1 = std::min(c.clip.xMax(), area.xMax()), y1 = std::min(c.clip.yMax(), area.yMax());
      want = {x0, y0, x1 - x0, y1 - y0};
    }
    if (!(want == sent)) {
      target.SetClip(&want);
      sent = want;
    }
    Draw(target, c);
  }
}

// With draws A, B, C last time and A, C, B now, A and C match; B does not, as its match lies
// before C's, so B's area is redrawn. Of the draws in `last` only hashes and bounds are read, so
// their textures may be gone.
std::vector<PixelBox> FrameRecord::Changes(const FrameRecord& last) const {
  if (last.width_ != width_ || last.height_ != height_) return {screen()};
  // The last frame's draws by what they draw, in their order within each: a draw matches the first like it after
  // the last match, so what both frames draw stays in the same order and only the rest is drawn again.
  std::vector<std::pair<uint64_t, uint32_t>> earlier;
  earlier.reserve(last.draws_.size());
  for (uint32_t i = 0; i < last.draws_.size(); ++i) earlier.emplace_back(last.commands_[last.draws_[i]].hash, i);
  std::sort(earlier.begin(), earlier.end());
  std::vector<uint8_t> kept(last.draws_.size(), 0);
  std::vector<PixelBox> areas;
  uint32_t next = 0;
  for (uint32_t d : draws_) {
    const Command& c = commands_[d];
    // Pairs sort by hash, then position, so this finds the earliest equal draw at or after `next`.
    auto it = std::lower_bound(earlier.begin(), earlier.end(), std::pair{c.hash, next});
    if (it != earlier.end() && it->first == c.hash) {
      kept[it->second] = 1;
      next = it->second + 1;
    } else {
      AddArea(areas, c.bounds);
    }
  }
  // A draw that is gone needs its old area redrawn too, to uncover what was under it.
  for (uint32_t i = 0; i < last.draws_.size(); ++i)
    if (!kept[i]) AddArea(areas, last.commands_[last.draws_[i]].bounds);
  return areas;
}

}  // namespace engine
