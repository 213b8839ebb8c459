#pragma once
// What a drawing back end does. Coordinates here are device pixels: origin at the top left, y down, as in the
// picture that ends up on screen or in a screenshot. The draw pipeline turns world and screen positions into these.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;
class Texture;

struct DeviceVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  Color color;
};

struct TextRun {
  std::string_view text;
  const Font* font = nullptr;
  float pixelSize = 0;  // font size in device pixels
  bool bold = false;
  bool italic = false;
  Color color;
  float x = 0, y = 0;  // top left of the run's line box (the ascent sits below it)
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(int width, int height) = 0;
  // Names the object whose draws follow (recorded by the test renderer, ignored by the others).
  virtual void SetSource(std::string_view /*name*/) {}
  virtual void Clear(Rect area, Color color) = 0;
  // Later draws are cut to `area`; null lifts the cut.
  virtual void SetClip(const Rect* area) = 0;
  // An axis-aligned quad; no texture draws `color` alone. `uv` is normalised from the texture's top left.
  virtual void DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) = 0;
  // Triangles (three indices each).
  virtual void DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices) = 0;
  virtual void DrawText(const TextRun& run) = 0;
  virtual void EndFrame() = 0;

  // A back end that keeps the picture it drew (or shows it until the next one): how many frames it has begun, so
  // the pipeline can leave an unchanged frame undrawn and draw only what changed over a kept one; 0 keeps nothing.
  virtual uint64_t framesKept() const { return 0; }
  // Starts a frame drawn over the last one's picture, kept as it was, only within `areas`; false when this back end
  // cannot (the frame then starts with BeginFrame).
  virtual bool BeginUpdate(int /*width*/, int /*height*/, std::span<const Rect> /*areas*/) { return false; }
  // The frame just drawn holds a first sight of a draw that later frames make from a prepared copy: its area must
  // be drawn once more to read as a whole frame would.
  virtual bool provisional() const { return false; }
};

// Keeps every call of the last frame, for tests.
class RecordingRenderer final : public Renderer {
 public:
  enum class Kind { Clear, Rect, Mesh, Text };
  struct Call {
    Kind kind;
    std::string source;   // the object that drew it
    std::string texture;  // the texture's name, empty for colour only
    Rect dest;            // Rect and Clear: the area; Mesh and Text: the bounds of the vertices or the run's origin
    Rect uv;
    Color color;
    std::string text;
    float pixelSize = 0;
    bool clipped = false;
    Rect clip;
    int vertexCount = 0;
  };

  void BeginFrame(int width, int height) override;
  void SetSource(std::string_view name) override { source_ = name; }
  void Clear(Rect area, Color color) override;
  void SetClip(const Rect* area) override;
  void DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) override;
  void DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices) override;
  void DrawText(const TextRun& run) override;
  void EndFrame() override { ++frames_; }
  // Keeping, the recorder stands for a back end that keeps its picture: an unchanged frame is not drawn, a changed
  // one records only what is drawn again.
  void SetKeepsPicture(bool keeps) { keeps_ = keeps; }
  uint64_t framesKept() const override { return keeps_ ? static_cast<uint64_t>(begun_) : 0; }
  bool BeginUpdate(int width, int height, std::span<const Rect> areas) override;

  const std::vector<Call>& calls() const { return calls_; }
  // Draw calls only (no clears), in order.
  std::vector<Call> draws() const;
  // The objects that drew, in order, each once per run of draws.
  std::vector<std::string> DrawnSources() const;
  int frames() const { return frames_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::vector<Call> calls_;
  std::string source_;
  bool clipped_ = false;
  Rect clip_;
  int frames_ = 0, begun_ = 0;
  int width_ = 0, height_ = 0;
  bool keeps_ = false;
};

// Draws nothing.
class NullRenderer final : public Renderer {
 public:
  void BeginFrame(int, int) override {}
  void Clear(Rect, Color) override {}
  void SetClip(const Rect*) override {}
  void DrawRect(const Texture*, Rect, Rect, Color) override {}
  void DrawMesh(const Texture*, std::span<const DeviceVertex>, std::span<const int>) override {}
  void DrawText(const TextRun&) override {}
  void EndFrame() override {}
};

}  // namespace engine
