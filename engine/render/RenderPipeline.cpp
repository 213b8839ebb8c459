#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Textures as materials recolour them, one copy per (texture and its version, the part drawn, recolour, the draw
// colour's RGB), so every back end draws them as plain textures. Only the part drawn is copied: a sprite of a sheet
// costs its own pixels, not the whole sheet's again (and its upload). The draw colour is recoloured with the
// texels (a shader sees their product); its alpha stays with the draw, so fades reuse the copy. A changed property
// is a new recolour, so a new copy; copies not drawn for a while go.
class RecolourCache {
 public:
  // `area` is the part drawn, normalised from the texture's top left; it comes back as the part the copy holds
  // (whole texels), which the draw's texture coordinates are mapped into (`Within`).
  const Texture* Get(const Texture& source, const Recolour& recolour, Color tint, Rect& area, int& made) {
    const int tw = source.width(), th = source.height();
    auto cut = [](float at, int size, bool end) {
      const float texels = at * static_cast<float>(size);
      const float whole = end ? std::ceil(texels - 1e-3f) : std::floor(texels + 1e-3f);
      return std::clamp(static_cast<int>(whole), 0, size);
    };
    const int x0 = std::min(cut(area.x, tw, false), tw - 1), y0 = std::min(cut(area.y, th, false), th - 1);
    const int x1 = std::max(cut(area.xMax(), tw, true), x0 + 1), y1 = std::max(cut(area.yMax(), th, true), y0 + 1);
    area = {static_cast<float>(x0) / static_cast<float>(tw), static_cast<float>(y0) / static_cast<float>(th),
            static_cast<float>(x1 - x0) / static_cast<float>(tw), static_cast<float>(y1 - y0) / static_cast<float>(th)};
    Key key{source.id(), source.version(), tint.r8() | uint32_t{tint.g8()} << 8 | uint32_t{tint.b8()} << 16,
            x0, y0, x1, y1, recolour};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      Entry e{Reuse(key), frame_};
      const size_t w = static_cast<size_t>(x1 - x0), h = static_cast<size_t>(y1 - y0);
      std::vector<uint8_t> px(w * h * 4);
      const uint8_t* from = source.pixels() + (static_cast<size_t>(y0) * tw + x0) * 4;
      for (size_t y = 0; y < h; ++y) std::copy_n(from + y * tw * 4, w * 4, px.data() + y * w * 4);
      if (key.tint != 0xFFFFFFu) {
        const Tint t{tint};
        for (size_t i = 0; i < px.size(); i += 4) t.Apply(&px[i]);
      }
      recolour.ApplyToPixels(px.data(), px.data(), w * h);
      if (e.copy) {
        e.copy->mutablePixels() = std::move(px);
        e.copy->Apply();
      } else {
        e.copy = Texture::FromPixels(static_cast<int>(w), static_cast<int>(h), std::move(px),
                                     source.name() + " (recoloured)");
      }
      found = entries_.emplace(key, std::move(e)).first;
      ++made;
    }
    found->second.lastUsed = frame_;
    return found->second.copy.get();
  }

  // Texture coordinates of the source mapped into the copy of `area`.
  static float Within(float at, float from, float size) { return size > 0 ? (at - from) / size : 0; }
  static Rect Within(Rect uv, Rect area) {
    return {Within(uv.x, area.x, area.width), Within(uv.y, area.y, area.height), uv.width / area.width,
            uv.height / area.height};
  }

  // Once a frame: drops copies unused for kKeepFrames.
  void EndFrame() {
    if (++frame_ % 60 != 0) return;
    std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
  }

 private:
  static constexpr uint64_t kKeepFrames = 300;
  struct Tint {
    uint32_t r, g, b;
    explicit Tint(Color c) : r(c.r8()), g(c.g8()), b(c.b8()) {}
    void Apply(uint8_t* p) const {
      p[0] = static_cast<uint8_t>((p[0] * r + 127) / 255);
      p[1] = static_cast<uint8_t>((p[1] * g + 127) / 255);
      p[2] = static_cast<uint8_t>((p[2] * b + 127) / 255);
    }
  };
  struct Key {
    uint64_t texture;
    uint32_t version, tint;
    int x0, y0, x1, y1;  // the texels copied
    Recolour recolour;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      const uint64_t area = (uint64_t(uint16_t(k.x0)) << 48) | (uint64_t(uint16_t(k.y0)) << 32) |
                            (uint64_t(uint16_t(k.x1)) << 16) | uint16_t(k.y1);
      return (k.texture * 0x9E3779B97F4A7C15ull) ^ (uint64_t{k.version} << 32 | k.tint) ^ k.recolour.Hash() ^
             (area * 0xC2B2AE3D27D4EB4Full);
    }
  };
  struct Entry {
    std::shared_ptr<Texture> copy;
    uint64_t lastUsed = 0;
  };

  // A copy of the same part of the same texture drawn neither this frame nor the last (a property animated frame
  // by frame): rewritten in place, so back ends update the texture they hold instead of uploading one more.
  std::shared_ptr<Texture> Reuse(const Key& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      const Key& k = it->first;
      if (k.texture != key.texture || k.x0 != key.x0 || k.y0 != key.y0 || k.x1 != key.x1 || k.y1 != key.y1 ||
          it->second.lastUsed + 1 >= frame_)
        continue;
      std::shared_ptr<Texture> copy = std::move(it->second.copy);
      entries_.erase(it);
      return copy;
    }
    return nullptr;
  }

  std::unordered_map<Key, Entry, KeyHash> entries_;
  uint64_t frame_ = 0;
};

struct PipelineState final : Module {
  Renderer* renderer = nullptr;
  std::vector<std::pair<int, RenderPipeline::Source>> sources;
  int nextId = 1;
  RenderPipeline::Stats stats;
  DrawList list;
  std::vector<uint32_t> order;
  std::vector<DeviceVertex> deviceVertices;
  Color ambientLight = Color::black();  // RenderSettings: kept with the frame's other state
  RecolourCache recoloured;
  // The frame being made and the last one given to a back end that keeps its picture.
  FrameRecord frames[2];
  int current = 0;
  struct Kept {
    const Renderer* target = nullptr;
    uint64_t frames = 0;            // the target's framesKept() after the last frame
    std::vector<PixelBox> again;    // drawn provisionally: drawn again next frame
  } kept;
  explicit PipelineState(App& app) {
    app.AddStep(Slot::Render, [this] {
      if (renderer) RenderPipeline::RenderTo(*renderer);
    });
  }
};

PipelineState& State() { return Use<PipelineState>(); }

}  // namespace

// World → device pixels for one camera (or the overlay, where world is screen pixels).
struct RenderPipeline::Projector {
  const Camera* camera = nullptr;
  Vector3 position;
  Quaternion inverse;
  bool ortho = true;
  float ppu = 1, tanHalf = 1;
  Rect pixel;
  float screenH = 0;

  explicit Projector(const Camera* cam) : camera(cam) {
    screenH = static_cast<float>(Screen::height());
    pixel = cam ? cam->pixelRect() : Rect{0, 0, static_cast<float>(Screen::width()), screenH};
    if (!cam) return;
    Transform* t = cam->transform();
    position = t ? t->position() : Vector3::zero();
    inverse = t ? t->rotation().Inverse() : Quaternion::identity();
    ortho = cam->orthographic();
    ppu = cam->PixelsPerUnit();
    tanHalf = std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
  }
  // Also returns device pixels per world unit at that point.
  Vector2 Project(Vector3 w, float* scale = nullptr) const {
    if (!camera) {
      if (scale) *scale = 1;
      return {w.x, screenH - w.y};
    }
    Vector3 l = inverse * (w - position);
    float k = ppu;
    if (!ortho) k = l.z > 1e-6f ? pixel.height / (2.0f * tanHalf * l.z) : 0.0f;
    if (scale) *scale = k;
    float sx = pixel.x + pixel.width * 0.5f + l.x * k;
    float sy = pixel.y + pixel.height * 0.5f + l.y * k;
    return {sx, screenH - sy};
  }
  bool Behind(Vector3 w) const {
    if (!camera) return false;
    float z = (inverse * (w - position)).z;
    return z < camera->nearClipPlane() || z > camera->farClipPlane();
  }
};

namespace {

Rect Bounds(const Vector2* p, int n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

int DrawList::AddClip(const Vector3 (&c)[4]) {
  clips_.push_back({c[0], c[1], c[2], c[3]});
  return static_cast<int>(clips_.size()) - 1;
}

void DrawList::AddQuad(const Texture* texture, Rect uv, const Vector3 (&corners)[4], Color color,
                       const Material* material) {
  Item it{layer_, order_, static_cast<uint32_t>(items_.size()), Kind::Quad, clip_, texture, material, source_, uv, color,
          {corners[0], corners[1], corners[2], corners[3]}, 0, 0, 0, 0};
  items_.push_back(it);
}

void DrawList::AddMesh(const Texture* texture, const WorldVertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const Material* material) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  Item it{layer_, order_, static_cast<uint32_t>(items_.size()), Kind::Mesh, clip_, texture, material, source_, {}, {}, {},
          static_cast<int>(vertices_.size()), vertexCount, static_cast<int>(indices_.size()), indexCount};
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  items_.push_back(it);
}

void DrawList::AddText(std::string text, const Font* font, float size, bool bold, bool italic, Color color,
                       Vector3 topLeft, float worldPerUnit, const Material* material) {
  if (text.empty() || size <= 0) return;
  Item it{layer_, order_, static_cast<uint32_t>(items_.size()), Kind::Text, clip_, nullptr, material, source_, {}, color,
          {topLeft, topLeft, topLeft, topLeft}, static_cast<int>(texts_.size()), 0, 0, 0};
  texts_.push_back({std::move(text), font, size, worldPerUnit, bold, italic});
  items_.push_back(it);
}

void DrawList::Reset() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  texts_.clear();
  clips_.clear();
  clip_ = -1;
  layer_ = order_ = 0;
  source_ = nullptr;
}

void RenderPipeline::SetRenderer(Renderer* renderer) {
  State().renderer = renderer;
  Invalidate();
}

void RenderPipeline::Invalidate() { State().kept = {}; }

Renderer* RenderPipeline::renderer() { return State().renderer; }

int RenderPipeline::AddSource(Source source) {
  auto& s = State();
  int id = s.nextId++;
  s.sources.emplace_back(id, std::move(source));
  return id;
}

void RenderPipeline::RemoveSource(int id) { std::erase_if(State().sources, [id](auto& p) { return p.first == id; }); }

RenderPipeline::Stats RenderPipeline::lastFrame() { return State().stats; }

Color RenderSettings::ambientLight() { return State().ambientLight; }

void RenderSettings::SetAmbientLight(Color color) { State().ambientLight = color; }

void RenderPipeline::RenderTo(Renderer& target, const Camera* only) {
  auto& s = State();
  Stats stats;
  const int w = Screen::width(), h = Screen::height();
  // The frame is recorded first, then compared with the last one the target kept.
  FrameRecord& frame = s.frames[s.current];
  frame.BeginFrame(w, h);  // back ends start from black
  auto sources = s.sources;  // a source may add or remove sources
  auto pass = [&](const Camera* cam) {
    Projector proj(cam);
    if (cam && (cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox)) {
      Rect p = proj.pixel;
      frame.Clear({p.x, static_cast<float>(h) - p.yMax(), p.width, p.height}, cam->backgroundColor());
    }
    s.list.Reset();
    for (auto& [id, src] : sources) src(cam, s.list);
    stats.items += static_cast<int>(s.list.size());
    Flush(s.list, proj, frame, stats);
  };
  if (only) {
    ++stats.cameras;
    pass(only);
  } else {
    for (Camera* cam : Camera::allCameras()) {
      if (!cam->isActiveAndEnabled()) continue;
      ++stats.cameras;
      pass(cam);
    }
    pass(nullptr);
  }
  frame.SetClip(nullptr);
  s.list.Reset();
  s.recoloured.EndFrame();

  // Only the frame loop's own back end is drawn in part: another target (a screenshot's) is drawn whole and
  // leaves what the loop's keeps untouched.
  const bool loop = !only && &target == s.renderer;
  const bool kept = loop && target.framesKept() > 0 && s.kept.target == &target && s.kept.frames == target.framesKept();
  std::vector<PixelBox> areas;
  if (kept) {
    areas = frame.Changes(s.frames[1 - s.current]);
    for (const PixelBox& b : s.kept.again) FrameRecord::AddArea(areas, b);
  }
  if (kept && areas.empty()) {
    stats.unchanged = true;
  } else {
    int64_t changed = 0;
    for (const PixelBox& b : areas) changed += b.area();
    // Past half the screen, one whole frame costs less than its parts.
    std::vector<Rect> parts;
    for (const PixelBox& b : areas)
      parts.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
                       static_cast<float>(b.y1 - b.y0)});
    if (kept && changed * 2 < frame.screen().area() && target.BeginUpdate(w, h, parts)) {
      for (const PixelBox& b : areas) frame.Replay(target, b);
      target.SetClip(nullptr);
      stats.areas = static_cast<int>(areas.size());
    } else {
      target.BeginFrame(w, h);
      frame.Replay(target);
      areas.assign(1, frame.screen());
    }
    target.EndFrame();
  }
  if (loop) {
    s.kept.again = !stats.unchanged && target.provisional() ? std::move(areas) : std::vector<PixelBox>{};
    s.kept.target = &target;
    s.kept.frames = target.framesKept();
    s.current = 1 - s.current;
  }
  s.stats = stats;
}

void RenderPipeline::Flush(DrawList& list, const Projector& proj, Renderer& r, Stats& stats) {
  auto& order = State().order;
  auto& dv = State().deviceVertices;
  const auto& items = list.items_;
  if (items.empty()) return;
  order.resize(items.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const auto& x = items[a];
    const auto& y = items[b];
    if (x.layer != y.layer) return x.layer < y.layer;
    return x.order < y.order;
  });
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Rect viewport{proj.pixel.x, proj.screenH - proj.pixel.yMax(), proj.pixel.width, proj.pixel.height};
  int currentClip = -2;
  const std::string* currentSource = nullptr;
  for (uint32_t idx : order) {
    const auto& it = items[idx];
    // Clip to the camera's viewport, and to the item's mask.
    if (it.clip != currentClip) {
      currentClip = it.clip;
      Rect c = Intersect(viewport, screen);
      if (it.clip >= 0) {
        Vector2 p[4];
        for (int k = 0; k < 4; ++k) p[k] = proj.Project(list.clips_[static_cast<size_t>(it.clip)][static_cast<size_t>(k)]);
        c = Intersect(c, Bounds(p, 4));
      }
      r.SetClip(&c);
    }
    if (it.source != currentSource) {
      currentSource = it.source;
      r.SetSource(it.source ? std::string_view(*it.source) : std::string_view());
    }
    // A material's recolour: textures through the cache, colours directly.
    const Texture* texture = it.texture;
    Color color = it.color;
    Rect uv = it.uv;
    const Recolour* recolour = it.material && it.material->alive() && it.material->recolour().changes()
                                   ? &it.material->recolour()
                                   : nullptr;
    if (recolour && it.kind == DrawList::Kind::Quad) {
      if (texture) {
        Rect area = uv;
        texture = State().recoloured.Get(*texture, *recolour, color, area, stats.recoloured);
        uv = RecolourCache::Within(uv, area);
        color = {1, 1, 1, color.a};
      } else {
        color = recolour->Apply(color);
      }
    }
    switch (it.kind) {
      case DrawList::Kind::Quad: {
        if (proj.Behind(it.corners[0])) continue;
        Vector2 p[4];
        for (int k = 0; k < 4; ++k) p[k] = proj.Project(it.corners[k]);
        Rect b = Bounds(p, 4);
        if (b.xMax() < 0 || b.yMax() < 0 || b.x > screen.width || b.y > screen.height) continue;
        bool axisAligned = std::fabs(p[0].x - p[1].x) < 0.01f && std::fabs(p[1].y - p[2].y) < 0.01f &&
                           p[2].x >= p[1].x && p[0].y >= p[1].y;
        if (axisAligned) {
          r.DrawRect(texture, uv, b, color);
        } else {
          // bl, tl, tr, br with uv from the top left of `uv`.
          dv.assign({{p[0].x, p[0].y, uv.x, uv.yMax(), color},
                     {p[1].x, p[1].y, uv.x, uv.y, color},
                     {p[2].x, p[2].y, uv.xMax(), uv.y, color},
                     {p[3].x, p[3].y, uv.xMax(), uv.yMax(), color}});
          static const int quad[6] = {0, 1, 2, 0, 2, 3};
          r.DrawMesh(texture, dv, quad);
        }
        break;
      }
      case DrawList::Kind::Mesh: {
        dv.resize(static_cast<size_t>(it.count));
        for (int k = 0; k < it.count; ++k) {
          const WorldVertex& v = list.vertices_[static_cast<size_t>(it.first + k)];
          Vector2 p = proj.Project(v.position);
          dv[static_cast<size_t>(k)] = {p.x, p.y, v.u, v.v, v.color};
        }
        // Meshes recolour with their first vertex's colour (the UI's polygons have one colour).
        if (recolour && texture && it.count > 0) {
          float u0 = dv[0].u, v0 = dv[0].v, u1 = u0, v1 = v0;
          for (const auto& v : dv) {
            u0 = std::min(u0, v.u), v0 = std::min(v0, v.v);
            u1 = std::max(u1, v.u), v1 = std::max(v1, v.v);
          }
          Rect area{u0, v0, u1 - u0, v1 - v0};
          texture = State().recoloured.Get(*texture, *recolour, dv[0].color, area, stats.recoloured);
          for (auto& v : dv) {
            v.color = {1, 1, 1, v.color.a};
            v.u = RecolourCache::Within(v.u, area.x, area.width);
            v.v = RecolourCache::Within(v.v, area.y, area.height);
          }
        } else if (recolour) {
          for (auto& v : dv) v.color = recolour->Apply(v.color);
        }
        r.DrawMesh(texture, dv,
                   std::span<const int>(list.indices_.data() + it.firstIndex, static_cast<size_t>(it.indexCount)));
        break;
      }
      case DrawList::Kind::Text: {
        const auto& t = list.texts_[static_cast<size_t>(it.first)];
        float k = 1;
        Vector2 p = proj.Project(it.corners[0], &k);
        float px = t.size * t.worldPerUnit * k;
        if (px < 1.0f || p.x > screen.width || p.y > screen.height || p.y + px * 2 < 0) continue;
        if (recolour) color = recolour->Apply(color);
        TextRun run{t.text, t.font, px, t.bold, t.italic, color, p.x, p.y};
        r.DrawText(run);
        break;
      }
    }
    ++stats.drawn;
  }
}

}  // namespace engine
