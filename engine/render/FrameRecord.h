#pragma once
// Internal to engine/render: one frame's back-end calls, kept so that the next frame can be compared with it and a
// back end that keeps its picture is drawn again only where the two differ.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A rectangle of whole device pixels, [x0, x1) × [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
  bool Overlaps(const PixelBox& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
  PixelBox Cut(const PixelBox& o) const;
  PixelBox Join(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

class FrameRecord final : public Renderer {
 public:
  void BeginFrame(int width, int height) override;
  void SetSource(std::string_view name) override;
  void Clear(Rect area, Color color) override;
  void SetClip(const Rect* area) override;
  void DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) override;
  void DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices) override;
  void DrawText(const TextRun& run) override;
  void EndFrame() override {}

  // Every call again, as recorded.
  void Replay(Renderer& target) const;
  // Only what reaches `box`, cut to it, over a black base there (the black a frame starts from).
  void Replay(Renderer& target, const PixelBox& box) const;

  // Where this frame's pixels may differ from `last`'s: what either draws that the other does not, in the same
  // order. Areas that touch or lie near each other are joined, and there are never more than a few.
  std::vector<PixelBox> Changes(const FrameRecord& last) const;
  // Adds `box` to `areas` as Changes does.
  static void AddArea(std::vector<PixelBox>& areas, PixelBox box);
  PixelBox screen() const { return {0, 0, width_, height_}; }
  size_t draws() const { return draws_.size(); }

 private:
  enum class Op : uint8_t { Clear, Clip, Source, Rect, Mesh, Text };
  struct Command {
    Op op;
    bool clipped;     // Clip: a cut, not a lift; draws: a cut in force
    Rect area;        // Clear and Rect: where; Clip: the cut
    Rect uv;
    Rect clip;        // draws: the cut in force
    Color color;
    const Texture* texture;
    std::string_view source;
    uint32_t first, count, firstIndex, indexCount;  // Mesh: into vertices_ and indices_; Text: first into texts_
    PixelBox bounds;  // draws: every pixel it may touch, cut to its clip and the screen
    uint64_t hash;    // draws: what it puts where
  };
  // A run with its own copy of the text, which the caller's outlives only until it returns.
  struct TextCopy {
    std::string text;
    TextRun run;
  };
  void Draw(Renderer& target, const Command& c) const;
  void Add(Command c, Rect reach, uint64_t hash);

  int width_ = 0, height_ = 0;
  bool clipped_ = false;
  Rect clip_;
  std::vector<Command> commands_;
  std::vector<uint32_t> draws_;  // indices of the draw commands in commands_
  std::vector<DeviceVertex> vertices_;
  std::vector<int> indices_;
  std::vector<TextCopy> texts_;
  size_t textCount_ = 0;
};

}  // namespace engine
