/*
 * Turns a label's string into positioned runs and draws them. Parser expands the string into
 * atoms, one for each code point or inline sprite, with font, size and style already resolved.
 * Compute breaks the atoms into lines, merges neighbours of one style into runs, then truncates
 * and aligns. Populate walks the finished runs and emits quads and text. layout() and the
 * preferred sizes cache what Compute returns against generation_, so a setter that alters the
 * outcome has to go through Touch().
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/App.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// The size is the one before best-fit scaling; users multiply it by the scale. When tagged is
// false the colour is only a white filler, since the label's own colour is applied at drawing
// time. The fields without initialisers are filled by the style lambda in Parse, so atoms should
// be made there.
struct Atom {
  char32_t cp = 0;  // 0: an inline sprite
  std::shared_ptr<Sprite> sprite;
  const Font* font;
  float size;
  bool bold, italic, tagged;
  Color color;
};

// The match is exact and case-sensitive, and out is left untouched when the name is not in the
// table.
bool NamedColor(std::string_view name, Color& out) {
  static const struct {
    const char* name;
    uint32_t rgb;
  } names[] = {{"aqua", 0x00ffff},      {"black", 0x000000},  {"blue", 0x0000ff},   {"brown", 0xa52a2a},
               {"cyan", 0x00ffff},      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
               {"grey", 0x808080},      {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
               {"magenta", 0xff00ff},   {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
               {"orange", 0xffa500},    {"purple", 0x800080}, {"red", 0xff0000},    {"silver", 0xc0c0c0},
               {"teal", 0x008080},      {"white", 0xffffff},  {"yellow", 0xffff00}};
  for (const auto& n : names)
    if (name == n.name) {
      out = Color::FromBytes((n.rgb >> 16) & 0xff, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
      return true;
    }
  return false;
}

bool ParseColor(std::string_view v, Color& out) {
  if (v.empty()) return false;
  if (v[0] != '#') return NamedColor(v, out);
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return false;
  uint32_t x = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x, 16);
  // from_chars reports success when it stops early, so the end pointer is checked as well;
  // otherwise "12345g" would pass as 12345.
  if (ec != std::errc() || p != v.data() + v.size()) return false;
  // Six digits gain an opaque alpha byte, so both forms unpack alike: ff0000 becomes ff0000ff,
  // giving red 255 and alpha 255.
  if (v.size() == 6) x = (x << 8) | 0xff;
  out = Color::FromBytes((x >> 24) & 0xff, (x >> 16) & 0xff, (x >> 8) & 0xff, x & 0xff);
  return true;
}

// Only a matching pair is removed; a lone or mismatched quote stays in the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// The value of `key=value` within a tag body, quotes optional.
bool Attribute(std::string_view body, std::string_view key, std::string_view& value) {
  size_t at = 0;
  while ((at = body.find(key, at)) != std::string_view::npos) {
    // The key must open the body or follow a space, so "name" is not picked out of "surname=x". A
    // rejected match resumes the search just past it.
    bool starts = at == 0 || body[at - 1] == ' ';
    size_t eq = at + key.size();
    if (starts && eq < body.size() && body[eq] == '=') {
      size_t b = eq + 1, e = b;
      if (b < body.size() && (body[b] == '"' || body[b] == '\'')) {
        e = body.find(body[b], b + 1);
        if (e == std::string_view::npos) return false;
        value = body.substr(b + 1, e - b - 1);
        return true;
      }
      while (e < body.size() && body[e] != ' ') ++e;
      value = body.substr(b, e - b);
      // An empty value without quotes counts as missing, while a quoted empty one is accepted
      // above.
      return !value.empty();
    }
    at = eq;
  }
  return false;
}

struct Parser {
  const Font* baseFont;
  float baseSize;
  bool baseBold, baseItalic;
  const TextSpriteSheet* sheet;

  std::vector<Atom> Parse(std::string_view s, bool rich) const {
    std::vector<Atom> out;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<const Font*> fonts;
    int bold = 0, italic = 0;
    // Reads the stacks when called, so an atom gets the style in force at its place in the string.
    // The label's own bold and italic are or-ed in, so a closing tag cannot take them away.
    auto style = [&](char32_t cp) {
      Atom a;
      a.cp = cp;
      a.font = fonts.empty() ? baseFont : fonts.back();
      a.size = sizes.empty() ? baseSize : sizes.back();
      a.bold = baseBold || bold > 0;
      a.italic = baseItalic || italic > 0;
      a.tagged = !colors.empty();
      a.color = colors.empty() ? Color::white() : colors.back();
      return a;
    };
    // The loop has no increment: a consumed tag jumps past its '>', and otherwise utf8::Next moves
    // i over one code point.
    for (size_t i = 0; i < s.size();) {
      if (rich && s[i] == '<') {
        size_t close = s.find('>', i + 1);
        // When Tag refuses the body, only the '<' is emitted and scanning goes on with the next
        // character. In "<<b>x" the body "<b" is refused, the first '<' shows, and then <b> is
        // taken as a tag.
        if (close != std::string_view::npos && Tag(s.substr(i + 1, close - i - 1), out, colors, sizes, fonts, bold,
                                                  italic, style)) {
          i = close + 1;
          continue;
        }
      }
      out.push_back(style(utf8::Next(s, i)));
    }
    return out;
  }

  // Returns true when the tag is consumed. A false return makes the tag show as text, so no state
  // may be changed before it.
  template <class Style>
  bool Tag(std::string_view body, std::vector<Atom>& out, std::vector<Color>& colors, std::vector<float>& sizes,
           std::vector<const Font*>& fonts, int& bold, int& italic, Style&& style) const {
    if (body == "b") return ++bold, true;
    // Bold and italic are counters so that nesting works: in <b><b>x</b>y</b> the y is still bold.
    // An unmatched closing tag is swallowed at zero, whereas an unmatched /color, /size or /font
    // is refused and shows.
    if (body == "/b") return bold = std::max(0, bold - 1), true;
    if (body == "i") return ++italic, true;
    if (body == "/i") return italic = std::max(0, italic - 1), true;
    if (body == "/color") return colors.empty() ? false : (colors.pop_back(), true);
    if (body == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
    if (body == "/font") return fonts.empty() ? false : (fonts.pop_back(), true);
    if (body.starts_with("color=")) {
      Color c;
      if (!ParseColor(Unquote(body.substr(6)), c)) return false;
      colors.push_back(c);
      return true;
    }
    if (body.starts_with("size=")) {
      std::string_view v = Unquote(body.substr(5));
      bool percent = !v.empty() && v.back() == '%';
      if (percent) v.remove_suffix(1);
      float n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return false;
      float current = sizes.empty() ? baseSize : sizes.back();
      // A percentage is relative to the enclosing size, not the label's: 150% inside <size=20>
      // gives 30.
      sizes.push_back(percent ? current * n / 100.0f : n);
      return true;
    }
    if (body.starts_with("font=")) {
      std::string_view name;
      // Only the font name is read; a material attribute after it is accepted and has no effect.
      if (!Attribute(body, "font", name)) return false;
      fonts.push_back(Font::Find(name));
      return true;
    }
    if (body.starts_with("sprite")) {
      std::string_view name;
      // Accepts both sprite name=x and sprite="x"; with neither, the tag shows as text.
      if (!Attribute(body, "name", name) && !Attribute(body, "sprite", name)) return false;
      Atom a = style(0);
      a.sprite = sheet ? sheet->Find(std::string(name)) : nullptr;
      if (a.sprite) out.push_back(a);  // a name the sheet lacks draws nothing
      return true;
    }
    return false;
  }
};

// A sprite is as high as ascent plus descent of the font around it and keeps its proportions: a 64
// by 32 sprite in a box 40 high advances 80. A sprite rect without height falls back to a square.
float AtomAdvance(const Atom& a, float scale) {
  float size = a.size * scale;
  if (!a.cp) {
    Rect r = a.sprite->rect();
    float h = a.font->Ascent(size) + a.font->Descent(size);
    return r.height > 0 ? h * r.width / r.height : h;
  }
  if (a.cp == '\n') return 0;
  return a.font->Advance(a.cp, size, a.bold);
}

// A sprite has cp 0, so it matches nothing and stays a run of its own.
bool SameStyle(const Atom& a, const Atom& b) {
  return a.cp && b.cp && a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.tagged == b.tagged && a.color == b.color;
}

}  // namespace

namespace {
struct DefaultSpriteSheet final : Module {
  std::shared_ptr<TextSpriteSheet> sheet = std::make_shared<TextSpriteSheet>();
};
std::shared_ptr<TextSpriteSheet>& DefaultSheet() { return Use<DefaultSpriteSheet>().sheet; }
}  // namespace

const std::shared_ptr<TextSpriteSheet>& TextSpriteSheet::Default() { return DefaultSheet(); }

void TextSpriteSheet::SetDefault(std::shared_ptr<TextSpriteSheet> sheet) {
  // Null installs a fresh empty sheet, so Default() still has one to hand out and sprite lookups
  // simply find nothing.
  DefaultSheet() = sheet ? std::move(sheet) : std::make_shared<TextSpriteSheet>();
}

void Text::SetText(std::string t) {
  // Setting the same text again keeps the cached layout and does not dirty the label.
  if (t == text_) return;
  text_ = std::move(t);
  Touch();
}

std::string Text::GetParsedText() const {
  // Bold and italic are passed as false because only code points are read back; sprites leave no
  // trace in the result.
  Parser p{font(), static_cast<float>(fontSize_), false, false, spriteSheet().get()};
  std::string out;
  for (const Atom& a : p.Parse(text_, richText_))
    if (a.cp) utf8::Append(out, a.cp);
  return out;
}

// Lays the text out at the given base size. Width and height may be INFINITY when only measuring,
// which turns off truncation and alignment along that axis.
Text::TextLayout Text::Compute(float width, float height, bool wrap, float size) const {
  TextLayout L;
  L.fontSize = size;
  bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  Parser parser{font(), static_cast<float>(fontSize_), bold, italic, spriteSheet().get()};
  std::vector<Atom> atoms = parser.Parse(text_, richText_);
  // Atoms are parsed at fontSize_ and scaled afterwards, so sizes set by tags shrink along with
  // the rest: with a font size of 40 laid out at 20, <size=80> comes out at 40.
  const float scale = fontSize_ > 0 ? size / static_cast<float>(fontSize_) : 1.0f;

  // Break into lines of atoms with their x positions.
  struct Placed {
    size_t atom;
    float x, adv;
  };
  std::vector<std::vector<Placed>> lines(1);
  float x = 0;
  size_t lastBreak = 0;  // index in the current line just after its last space; 0 = none
  for (size_t i = 0; i < atoms.size(); ++i) {
    const Atom& a = atoms[i];
    if (a.cp == '\n') {
      // The newline itself is not placed. Text that ends in one therefore leaves an empty last
      // line, which still gets a height below.
      lines.emplace_back();
      x = 0;
      lastBreak = 0;
      continue;
    }
    float adv = AtomAdvance(a, scale);
    auto& line = lines.back();
    // A space never starts a new line, it hangs past the edge. An atom wider than the whole width
    // is still placed when its line is empty, so each line makes progress.
    if (wrap && a.cp != ' ' && x + adv > width + 1e-3f && !line.empty()) {
      std::vector<Placed> carry;
      // Moves the unfinished word down. If "one two t" fits and the next "h" does not, lastBreak
      // is 8 and the "t" is carried to the new line. With no space in the line, lastBreak is 0,
      // nothing is carried and the word is split here.
      if (lastBreak > 0 && lastBreak < line.size()) {
        carry.assign(line.begin() + static_cast<long>(lastBreak), line.end());
        line.resize(lastBreak);
      } else if (lastBreak == line.size()) {
        // The break falls right here.
      }
      // This may reallocate lines and leave the reference `line` dangling, so the code below asks
      // for lines.back() again.
      lines.emplace_back();
      x = 0;
      for (Placed p : carry) {
        p.x = x;
        x += p.adv;
        lines.back().push_back(p);
      }
      lastBreak = 0;
    }
    lines.back().push_back({i, x, adv});
    x += adv;
    if (a.cp == ' ') lastBreak = lines.back().size();
  }

  // Measure lines and group runs.
  float top = 0;
  const Font* f0 = font();
  for (auto& placed : lines) {
    Line line;
    float ascent = 0, descent = 0, lh = 0;
    for (const Placed& p : placed) {
      const Atom& a = atoms[p.atom];
      float s = a.size * scale;
      ascent = std::max(ascent, a.font->Ascent(s));
      descent = std::max(descent, a.font->Descent(s));
      lh = std::max(lh, a.font->LineHeight(s));
    }
    // A blank line has no atoms to measure, so it takes the label's font at the base size.
    if (placed.empty()) {
      ascent = f0->Ascent(size);
      descent = f0->Descent(size);
      lh = f0->LineHeight(size);
    }
    line.top = top;
    line.baseline = top + ascent;
    // Spacing stretches the line's height only; the baseline stays one ascent below the top, so
    // extra room falls under the text.
    line.height = std::max(lh, ascent + descent) * lineSpacing_;
    float w = 0;
    for (const Placed& p : placed) {
      const Atom& a = atoms[p.atom];
      if (a.cp != ' ') w = p.x + p.adv;  // trailing spaces do not count
      // p is a reference into placed, so the pointer difference is its index. A run already exists
      // here, so there is a previous atom to compare with.
      if (!line.runs.empty() && a.cp && SameStyle(atoms[placed[&p - placed.data() - 1].atom], a)) {
        utf8::Append(line.runs.back().text, a.cp);
        line.runs.back().width += p.adv;
        continue;
      }
      Run r;
      if (a.cp) utf8::Append(r.text, a.cp);
      r.sprite = a.sprite;
      r.font = a.font;
      r.size = a.size * scale;
      r.bold = a.bold;
      r.italic = a.italic;
      r.tagged = a.tagged;
      r.color = a.color;
      r.x = p.x;
      r.width = p.adv;
      line.runs.push_back(std::move(r));
    }
    line.width = w;
    L.width = std::max(L.width, w);
    top += line.height;
    L.lines.push_back(std::move(line));
  }
  L.height = top;

  if (vWrap_ == VerticalWrapMode::Truncate && std::isfinite(height)) {
    size_t keep = 1;
    while (keep < L.lines.size() && L.lines[keep].top + L.lines[keep].height <= height + 1e-3f) ++keep;
    if (keep < L.lines.size()) {
      L.lines.resize(keep);
      L.height = L.lines.back().top + L.lines.back().height;
    }
  }

  // Alignment within the rectangle.
  int a = static_cast<int>(alignment_);
  float hAlign = (a % 3) * 0.5f, vAlign = (a / 3) * 0.5f;
  // Negative when the text is taller than the rectangle: 120 in 100, centred, shifts up by 10 and
  // spills evenly on both sides.
  float dy = std::isfinite(height) ? (height - L.height) * vAlign : 0;
  for (auto& line : L.lines) {
    float dx = std::isfinite(width) ? (width - line.width) * hAlign : 0;
    line.top += dy;
    line.baseline += dy;
    for (auto& r : line.runs) r.x += dx;
  }
  return L;
}

// The reference points at the cached member, so its contents change with the next recompute.
// Resizing the rectangle is noticed here by comparing sizes, without a Touch().
const Text::TextLayout& Text::layout() const {
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2{1e6f, 1e6f};
  if (laidOutGeneration_ == generation_ && laidOutFor_.x == size.x && laidOutFor_.y == size.y) return layout_;
  bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  float width = wrap ? size.x : INFINITY;
  if (bestFit_) {
    // The largest size that fits; sizes are whole numbers.
    int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_), best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      // Probed with unlimited height, since truncation would cut the surplus lines and make every
      // size seem to fit.
      TextLayout t = Compute(width, INFINITY, wrap, static_cast<float>(mid));
      if (t.height <= size.y + 1e-3f && (wrap || t.width <= size.x + 1e-3f)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // Passes the real width even when not wrapping, because alignment needs it; the wrap flag
    // alone decides whether lines break.
    layout_ = Compute(size.x, size.y, wrap, static_cast<float>(best));
  } else {
    layout_ = Compute(size.x, size.y, wrap, static_cast<float>(fontSize_));
  }
  laidOutGeneration_ = generation_;
  laidOutFor_ = size;
  return layout_;
}

// Measured at fontSize_ whatever best fit would choose, and without wrapping, so only explicit
// newlines split the text and the widest line counts.
float Text::preferredWidth() const {
  if (prefWGeneration_ != generation_) {
    prefW_ = Compute(INFINITY, INFINITY, false, static_cast<float>(fontSize_)).width;
    prefWGeneration_ = generation_;
  }
  return prefW_;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float w = rt ? rt->rect().width : INFINITY;
  bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
  // Wrapped height depends on the width, so the cache is keyed on both.
  if (prefHGeneration_ != generation_ || prefHFor_ != w) {
    prefH_ = Compute(wrap ? w : INFINITY, INFINITY, wrap, static_cast<float>(fontSize_)).height;
    prefHGeneration_ = generation_;
    prefHFor_ = w;
  }
  return prefH_;
}

void Text::Populate(UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  const TextLayout& L = layout();
  Rect r = rt->rect();
  Color base = color();
  for (const Line& line : L.lines)
    for (const Run& run : line.runs) {
      float ascent = run.font->Ascent(run.size);
      if (run.sprite) {
        float h = ascent + run.font->Descent(run.size);
        // Layout y runs down from the top while the rectangle's y runs up, hence yMax minus the
        // distance. The box is placed by its lower edge, so h comes off too: yMax 50, line top 0
        // and h 40 give y 10.
        Rect box{r.x + run.x, r.yMax() - (line.baseline - ascent) - h, run.width, h};
        // Sprites keep their own colours and follow only the label's alpha, so they fade with it.
        ctx.AddQuad(run.sprite->texture().get(), run.sprite->uv(), box, Color(1, 1, 1, base.a));
        continue;
      }
      // Runs of nothing but spaces already did their work by moving their neighbours, so they cost
      // no draw.
      if (run.text.find_first_not_of(' ') == std::string::npos) continue;
      // A colour tag replaces the label's colour but multiplies its alpha: 0.5 in the tag and 0.5
      // on the label draw at 0.25.
      Color c = run.tagged ? Color(run.color.r, run.color.g, run.color.b, run.color.a * base.a) : base;
      ctx.AddText(run.text, run.font, run.size, run.bold, run.italic, c,
                  {r.x + run.x, r.yMax() - (line.baseline - ascent)});
    }
}

}  // namespace engine
