/*
 * Fades object trees through cached canvas groups, adds and clears children, and converts text
 * strictly. DOAlpha and SetAlpha both reach their group through GetAlphaGroup, whose cache lives
 * in an engine module and so belongs to the running app. The integer conversions parse first and
 * look at the text again only after a failure, to tell overflow from malformed text.
 */
#include "game/foundation/scene/ExtensionMethod.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/scene/TransformExtension.h"

namespace {

// Instance ids belong to one run: a restart starts with an empty cache.
struct AlphaGroups final : engine::Module {
  std::unordered_map<int, engine::Ref<engine::CanvasGroup>> byTransform;
  size_t sweepAt = 64;  // next size at which dead entries are swept
};

AlphaGroups& Groups() { return engine::Use<AlphaGroups>(); }

// The next limit is twice the survivors but at least 64: 10 left give 64, 300 left give 600.
// Sweeps thus stay rare compared with insertions.
void Sweep(AlphaGroups& g) {
  std::erase_if(g.byTransform, [](const auto& entry) { return !entry.second; });
  g.sweepAt = std::max<size_t>(64, g.byTransform.size() * 2);
}

[[noreturn]] void Bad(std::string_view text, const char* what) {
  throw std::invalid_argument("'" + std::string(text) + "' is not " + what);
}

// Blanks, a sign and digits: well formed, so a failed parse means overflow.
bool IsIntegerText(std::string_view text) {
  text = textparse::Trim(text);
  // Only one sign is removed, so "+-5" fails the digit test.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

engine::CanvasGroup* ExtensionMethod::GetAlphaGroup(engine::Transform* t) {
  AlphaGroups& g = Groups();
  const int id = t->GetInstanceID();
  if (auto it = g.byTransform.find(id); it != g.byTransform.end()) {
    if (engine::CanvasGroup* live = it->second.get()) return live;
    // The transform outlived its group; the dead entry goes and a group is fetched or added below.
    g.byTransform.erase(it);
  }
  auto* group = t->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  g.byTransform[id] = engine::Ref<engine::CanvasGroup>(group);
  // Runs after the insertion; the new entry is live, so the sweep keeps it.
  if (g.byTransform.size() >= g.sweepAt) Sweep(g);
  return group;
}

size_t ExtensionMethod::AlphaGroupCacheSize() { return Groups().byTransform.size(); }

engine::Tween ExtensionMethod::DOAlpha(engine::Transform* t, float alpha, float seconds) {
  return engine::UITweens::Fade(GetAlphaGroup(t), alpha, seconds);
}

void ExtensionMethod::SetAlpha(engine::Transform* t, float alpha) { GetAlphaGroup(t)->SetAlpha(alpha); }

engine::GameObject* ExtensionMethod::AddChild(engine::Transform* parent, const engine::GameObject* templ) {
  engine::GameObject* clone = templ ? engine::GameObject::Instantiate(templ) : nullptr;
  if (!clone || !parent) return clone;
  // The world placement need not be kept, as the next step resets the local one.
  clone->transform()->SetParent(parent, false);
  TransformExtension::LocalIdentity(clone);
  clone->SetLayer(parent->gameObject()->layer());
  return clone;
}

void ExtensionMethod::DestroyChildren(engine::Transform* t) {
  while (t->childCount() > 0) {
    engine::Transform* child = t->GetChild(0);
    // Destruction waits for the end of the frame, so without detaching first childCount would
    // never fall and the loop would not end.
    child->SetParent(nullptr, true);
    engine::Object::Destroy(child->gameObject());
  }
}

int ExtensionMethod::ToInt(std::string_view text) {
  if (auto v = textparse::TryParseInt32(text)) return *v;
  if (IsIntegerText(text)) throw std::out_of_range("'" + std::string(text) + "' is outside the 32-bit integer range");
  Bad(text, "an integer");
}

uint32_t ExtensionMethod::ToUint(std::string_view text) {
  auto v = textparse::TryParseInt64(text);
  // Parsing in 64 bits lets 4000000000 through and also reads "-1", which fails the range test and
  // is reported as out of range.
  if (v && *v >= 0 && *v <= std::numeric_limits<uint32_t>::max()) return static_cast<uint32_t>(*v);
  if (IsIntegerText(text)) throw std::out_of_range("'" + std::string(text) + "' is outside the unsigned 32-bit range");
  Bad(text, "an unsigned integer");
}

float ExtensionMethod::ToFloat(std::string_view text) {
  if (auto v = textparse::TryParseFloat(text)) return *v;
  Bad(text, "a number");
}

bool ExtensionMethod::ToBool(std::string_view text) {
  if (auto v = textparse::TryParseBool(text)) return *v;
  Bad(text, "True or False");
}

void ExtensionMethod::Clear(std::vector<uint8_t>& buffer) {
  // Must come before clear, after which the range is empty and nothing would be zeroed.
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  buffer.clear();
}
