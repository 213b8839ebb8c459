#pragma once
// The frame's drawing: cameras by depth, then overlay; within one camera, items sorted by sorting layer and
// order, ties kept in the order their sources gave them (hierarchy order for the UI). Sources (the UI, sprite
// renderers) fill a DrawList in world space; the pipeline projects it through the camera and feeds the back end.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Font;
class Material;
class Texture;

struct WorldVertex {
  Vector3 position;
  float u = 0, v = 0;  // normalised from the texture's top left
  Color color;
};

class DrawList {
 public:
  // Sort key and source name for the items that follow.
  void SetSort(int layerValue, int order) {
    layer_ = layerValue;
    order_ = order;
  }
  void SetSource(const std::string* name) { source_ = name; }
  // World corners of a rectangle that clips items (any order); SetClip(index) applies it to the items that
  // follow, -1 lifts it.
  int AddClip(const Vector3 (&corners)[4]);
  void SetClip(int index) { clip_ = index; }
  int clip() const { return clip_; }

  // corners: bottom left, top left, top right, bottom right. No texture: colour only. A material (null: none)
  // recolours what is drawn; it must live until the frame is drawn.
  void AddQuad(const Texture* texture, Rect uv, const Vector3 (&corners)[4], Color color,
               const Material* material = nullptr);
  void AddMesh(const Texture* texture, const WorldVertex* vertices, int vertexCount, const int* indices,
               int indexCount, const Material* material = nullptr);
  // `topLeft` is the line box's corner; `worldPerUnit` world units per unit of `size`.
  void AddText(std::string text, const Font* font, float size, bool bold, bool italic, Color color, Vector3 topLeft,
               float worldPerUnit, const Material* material = nullptr);

  void Reset();
  size_t size() const { return items_.size(); }

 private:
  friend class RenderPipeline;
  enum class Kind : uint8_t { Quad, Mesh, Text };
  struct Item {
    int layer, order;
    uint32_t seq;
    Kind kind;
    int clip;  // index into clips_, or -1
    const Texture* texture;
    const Material* material;
    const std::string* source;
    Rect uv;
    Color color;
    Vector3 corners[4];
    int first, count, firstIndex, indexCount;  // meshes: into vertices_/indices_; text: first = texts_ index
  };
  struct TextItem {
    std::string text;
    const Font* font;
    float size, worldPerUnit;
    bool bold, italic;
  };
  int layer_ = 0, order_ = 0, clip_ = -1;
  const std::string* source_ = nullptr;
  std::vector<Item> items_;
  std::vector<WorldVertex> vertices_;
  std::vector<int> indices_;
  std::vector<TextItem> texts_;
  std::vector<std::array<Vector3, 4>> clips_;
};

class RenderPipeline {
 public:
  // `camera` is null for the overlay pass (positions are screen pixels, bottom-left origin).
  using Source = std::function<void(const Camera* camera, DrawList& list)>;

  // The back end drawn into each frame, in the Render phase of the running app; null stops drawing.
  static void SetRenderer(Renderer* renderer);
  static Renderer* renderer();
  static int AddSource(Source source);
  static void RemoveSource(int id);
  // One frame into `target` (screenshots draw the current scene into an off-screen surface this way). With
  // `only`, that camera's view alone (no other camera, no overlay), whether or not it is enabled.
  // A back end that keeps its picture (Renderer::framesKept) is drawn only where the frame differs from the last
  // one it was given, and not at all when nothing differs.
  static void RenderTo(Renderer& target, const Camera* only = nullptr);
  // The next frame is drawn whole (a window's picture was lost: exposed, resized).
  static void Invalidate();

  struct Stats {
    int items = 0;    // collected
    int drawn = 0;    // sent to the back end
    int cameras = 0;
    int recoloured = 0;  // texture copies made for materials this frame
    bool unchanged = false;  // the back end kept the last picture, which is this frame's: nothing was drawn
    int areas = 0;           // drawn again over the kept picture in this many rectangles; 0: drawn whole
  };
  static Stats lastFrame();

 private:
  struct Projector;
  static void Flush(DrawList& list, const Projector& proj, Renderer& r, Stats& stats);
};

}  // namespace engine
