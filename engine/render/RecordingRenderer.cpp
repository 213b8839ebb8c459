/*
 * Keeps a list of the calls made during a frame instead of painting, so they can be inspected
 * afterwards. Starting a frame empties the list; clears and draws append to it in call order,
 * draws carrying the clip and source current at that moment. The readers at the end leave clears
 * out.
 */
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

void RecordingRenderer::BeginFrame(int width, int height) {
  ++begun_;
  calls_.clear();
  clipped_ = false;
  width_ = width;
  height_ = height;
}

// Refuses before the first frame or while keeps_ is off, and RenderTo then draws the whole frame.
// An accepted update also empties the list, leaving only the calls replayed for the changed parts.
bool RecordingRenderer::BeginUpdate(int width, int height, std::span<const Rect>) {
  if (!keeps_ || begun_ == 0) return false;
  BeginFrame(width, height);
  return true;
}

void RecordingRenderer::Clear(Rect area, Color color) {
  Call c{};
  c.kind = Kind::Clear;
  c.dest = area;
  c.color = color;
  c.source = source_;
  calls_.push_back(std::move(c));
}

// Null leaves the old rectangle in clip_, so a call's clip means something only when its clipped
// is true.
void RecordingRenderer::SetClip(const Rect* area) {
  clipped_ = area != nullptr;
  if (area) clip_ = *area;
}

void RecordingRenderer::DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) {
  Call c{};
  c.kind = Kind::Rect;
  c.texture = texture ? texture->name() : std::string();
  c.dest = dest;
  c.uv = uv;
  c.color = color;
  c.clipped = clipped_;
  c.clip = clip_;
  c.vertexCount = 4;
  c.source = source_;
  calls_.push_back(std::move(c));
}

void RecordingRenderer::DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices,
                                 std::span<const int> indices) {
  // Inverted start values let the first indexed vertex set all four bounds; vertices no index
  // names don't widen them.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i : indices) {
    const auto& v = vertices[static_cast<size_t>(i)];
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  Call c{};
  c.kind = Kind::Mesh;
  c.texture = texture ? texture->name() : std::string();
  c.dest = Rect{x0, y0, x1 - x0, y1 - y0};
  c.color = vertices.empty() ? Color::white() : vertices[0].color;
  c.clipped = clipped_;
  c.clip = clip_;
  c.vertexCount = static_cast<int>(vertices.size());
  c.source = source_;
  calls_.push_back(std::move(c));
}

void RecordingRenderer::DrawText(const TextRun& run) {
  Call c{};
  c.kind = Kind::Text;
  // Width stays 0 because the text isn't measured here.
  c.dest = Rect{run.x, run.y, 0, run.pixelSize};
  c.color = run.color;
  c.text = std::string(run.text);
  c.pixelSize = run.pixelSize;
  c.clipped = clipped_;
  c.clip = clip_;
  c.source = source_;
  calls_.push_back(std::move(c));
}

std::vector<RecordingRenderer::Call> RecordingRenderer::draws() const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.kind != Kind::Clear) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingRenderer::DrawnSources() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) {
    if (c.kind == Kind::Clear) continue;
    // Merges neighbours only: sources A, A, B, A give A, B, A.
    if (out.empty() || out.back() != c.source) out.push_back(c.source);
  }
  return out;
}

}  // namespace engine
