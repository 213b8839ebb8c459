#pragma once
// A label: plain or rich text laid out in its rectangle (wrapping at spaces, aligned on nine points, best fit
// between two sizes). Rich-text tags: <color=#rrggbb[aa]> or a colour name, <size=N>, <b>, <i>,
// <font="Name" material="Style">, and <sprite name=x> (quotes optional) drawing the named sprite of the label's
// sprite sheet inline, sized to the line. A tag it does not know, or a malformed one, shows as text.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

// Named sprites for inline use in text (an icon sheet), apart from the loaded atlas (engine/assets SpriteSheet):
// one label's icons may come from several atlases or folders.
class TextSpriteSheet {
 public:
  void Add(std::string name, std::shared_ptr<Sprite> sprite) { sprites_[std::move(name)] = std::move(sprite); }
  // Each under its own name (a loaded atlas's sprites, Resources::LoadAllSprites); a later one of a name wins.
  void AddAll(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    for (const auto& s : sprites)
      if (s) sprites_[s->name()] = s;
  }
  std::shared_ptr<Sprite> Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
  }
  // The sheet labels use unless they are given one.
  static const std::shared_ptr<TextSpriteSheet>& Default();
  static void SetDefault(std::shared_ptr<TextSpriteSheet> sheet);

 private:
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

class Text : public Cloneable<Text, Graphic> {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  // One piece of a laid-out line: text of one style, or an inline sprite. Positions are from the rectangle's
  // top left, x right and y down, in canvas units.
  struct Run {
    std::string text;
    std::shared_ptr<Sprite> sprite;
    const Font* font = nullptr;
    float size = 0;
    bool bold = false, italic = false;
    bool tagged = false;  // coloured by a tag; otherwise the label's colour
    Color color;
    float x = 0, width = 0;
  };
  struct Line {
    std::vector<Run> runs;
    float top = 0, height = 0, baseline = 0;  // baseline from the rectangle's top
    float width = 0;
  };
  struct TextLayout {
    std::vector<Line> lines;
    float width = 0, height = 0;
    float fontSize = 0;  // after best fit
  };

  Text() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  Font* font() const { return font_ ? font_ : Font::Default(); }
  void SetFont(Font* f) { font_ = f; Touch(); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s; Touch(); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; Touch(); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; Touch(); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; Touch(); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v) { richText_ = v; Touch(); }
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { hWrap_ = m; Touch(); }
  VerticalWrapMode verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode m) { vWrap_ = m; Touch(); }
  // Auto-size: the largest size between min and max at which the text fits its rectangle.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v) { bestFit_ = v; Touch(); }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; Touch(); }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { maxSize_ = s; Touch(); }
  const std::shared_ptr<TextSpriteSheet>& spriteSheet() const { return sheet_ ? sheet_ : TextSpriteSheet::Default(); }
  void SetSpriteSheet(std::shared_ptr<TextSpriteSheet> s) { sheet_ = std::move(s); Touch(); }

  // The layout for the current rectangle (recomputed when text, style or size change).
  const TextLayout& layout() const;
  // The text without its tags.
  std::string GetParsedText() const;

  float preferredWidth() const override;
  float preferredHeight() const override;
  void Populate(UIDrawContext& ctx) override;

 private:
  TextLayout Compute(float width, float height, bool wrap, float size) const;

  std::string text_;
  Font* font_ = nullptr;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  std::shared_ptr<TextSpriteSheet> sheet_;

  void Touch() {
    ++generation_;
    SetAllDirty();
  }
  unsigned generation_ = 1;
  mutable unsigned laidOutGeneration_ = 0, prefWGeneration_ = 0, prefHGeneration_ = 0;
  mutable Vector2 laidOutFor_{-1, -1};
  mutable float prefW_ = 0, prefH_ = 0, prefHFor_ = -1;
  mutable TextLayout layout_;
};

}  // namespace engine
