/*
 * Implements the helpers that need no template; they keep no state of their own between calls. The
 * animator setters come in layers: the direct ones write, the others first test a list of names or
 * the controller's parameters and then call the direct ones. Several path helpers turn backslashes
 * into forward slashes before they search, and the helpers that create folders hand over to one
 * another down to a single create call. The searches through the hierarchy recurse through
 * children in order and stop at the first hit.
 */
#include "game/foundation/scene/DeprecatedExtension.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/SystemIOExtension.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/scene/ColorExtension.h"

namespace fs = std::filesystem;

namespace {

// Copies the stretches between matches and puts the replacement in between. The scan resumes after
// each match in the source, so replaced text is not searched again. The searched text must not be
// empty: an empty one would match at the same place forever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t hit; (hit = text.find(from, start)) != std::string_view::npos; start = hit + from.size()) {
    out.append(text.substr(start, hit - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

// The result holds forward slashes only: a\b/c becomes a/b/c.
std::string Backslashes(std::string_view path) { return ReplaceAll(path, "\\", "/"); }

// The size test comes first because the subtraction below it would wrap around for a text shorter
// than the suffix.
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && textparse::EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// Directory iteration has no specified order, so the paths are sorted to give the same list on
// every run. Entries that are neither folders nor regular files appear in neither kind of list.
std::vector<fs::path> Sorted(fs::directory_iterator it, bool directories) {
  std::vector<fs::path> out;
  for (const auto& entry : it) {
    if (directories ? entry.is_directory() : entry.is_regular_file()) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Appends to the caller's list, so the recursion gathers the whole tree in one vector. The suffix
// is matched against the full path text, and an empty suffix lets every file through.
void ListFiles(const fs::path& directory, bool recursive, std::string_view suffix, std::vector<std::string>& out) {
  for (const auto& file : Sorted(fs::directory_iterator(directory), false)) {
    if (suffix.empty() || EndsWithIgnoreCase(file.string(), suffix)) out.push_back(file.string());
  }
  if (!recursive) return;
  // A directory iterator can be walked only once, so the subfolders need a fresh one.
  for (const auto& sub : Sorted(fs::directory_iterator(directory), true)) ListFiles(sub, true, suffix, out);
}

// Reads one vector of the rectangle, changes one coordinate, writes it back.
engine::RectTransform& SetCoordinate(engine::RectTransform& rect, engine::Vector2 (engine::RectTransform::*get)() const,
                                     void (engine::RectTransform::*set)(engine::Vector2), float engine::Vector2::*axis,
                                     float value) {
  // The getter returns a copy, so the change reaches the rectangle only through the setter; the
  // other coordinate goes back as it was read.
  engine::Vector2 v = (rect.*get)();
  v.*axis = value;
  (rect.*set)(v);
  return rect;
}

}  // namespace

// ---- Weighted random -------------------------------------------------------------------------------------------

namespace {

// A number in [0, total) from the shared generator. A sum past the generator's int range is drawn as two
// 30-bit halves, and a pair that lands past the sum is drawn again, so every number stays equally likely (the
// halves fit an int for any list of fewer than 2^30 weights).
int64_t DrawBelow(int64_t total) {
  if (total <= INT32_MAX) return GameRandom::Range(0, static_cast<int>(total));
  // The number of 2^30-sized blocks needed to cover the total. For 3,000,000,000 this is
  // (2,999,999,999 >> 30) + 1 = 3, so draws run up to 3,221,225,471 and about 7% of them are
  // repeated. The span is at least 2 here and only the last block can be partly unused, so more
  // than half of the draws succeed.
  const int highSpan = static_cast<int>(((total - 1) >> 30) + 1);
  for (;;) {
    const int64_t high = GameRandom::Range(0, highSpan);
    const int64_t r = (high << 30) | GameRandom::Range(0, 1 << 30);
    if (r < total) return r;
  }
}

}  // namespace

// Lays the weights end to end on a line and finds the stretch that holds the drawn number. With
// {2, 0, 3} the total is 5: 0 and 1 pick index 0, 2 to 4 pick index 2, and index 1 has an empty
// stretch that nothing can hit.
int DeprecatedExtension::GetRandomWithPower(std::span<const int> powers) {
  int64_t total = 0;
  // Negative weights count as 0 here and in the loop below; both must clamp alike or the stretches
  // would not add up to the total. The sum is 64-bit because a few large int weights would
  // overflow an int.
  for (int w : powers) total += std::max(w, 0);
  // Without a positive weight nothing is drawn from the generator; r stays 0, no stretch contains
  // it, and the loop falls through to -1.
  const int64_t r = total > 0 ? DrawBelow(total) : 0;
  int64_t start = 0;
  for (size_t i = 0; i < powers.size(); ++i) {
    int64_t weight = std::max(powers[i], 0);
    if (r >= start && r < start + weight) return static_cast<int>(i);
    start += weight;
  }
  return -1;
}

// ---- Animator parameters -------------------------------------------------------------------------------------

bool DeprecatedExtension::HasParameterOfType(const engine::Animator& animator, std::string_view name,
                                             engine::AnimatorParameterType type) {
  // An animator may have no controller, so the pointer is tested before its parameters are read.
  const auto& controller = animator.runtimeAnimatorController();
  if (name.empty() || !controller) return false;
  return std::any_of(controller->parameters().begin(), controller->parameters().end(),
                     [&](const engine::AnimatorParameter& p) { return p.name == name && p.type == type; });
}

// Call this beforehand for each parameter to fill the list that the guarded setters below consult.
// It does not look for the name in the list, so a second call with the same name adds it twice,
// which does not change how they behave.
void DeprecatedExtension::AddAnimatorParameterIfExists(const engine::Animator& animator, std::string_view name,
                                                       engine::AnimatorParameterType type,
                                                       std::vector<std::string>& names) {
  if (HasParameterOfType(animator, name, type)) names.emplace_back(name);
}

// An exact, case-sensitive linear search.
bool DeprecatedExtension::Holds(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The list decides, not the animator: a name missing from it leaves the animator untouched. The
// inner call has no list and so resolves to the direct overload, not back to this one. The three
// setters below work the same way.
engine::Animator& DeprecatedExtension::UpdateAnimatorBool(engine::Animator& animator, std::string_view name,
                                                          bool value, const std::vector<std::string>& names) {
  return Holds(names, name) ? UpdateAnimatorBool(animator, name, value) : animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorFloat(engine::Animator& animator, std::string_view name,
                                                           float value, const std::vector<std::string>& names) {
  return Holds(names, name) ? UpdateAnimatorFloat(animator, name, value) : animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorInteger(engine::Animator& animator, std::string_view name,
                                                             int value, const std::vector<std::string>& names) {
  return Holds(names, name) ? UpdateAnimatorInteger(animator, name, value) : animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorTrigger(engine::Animator& animator, std::string_view name,
                                                             const std::vector<std::string>& names) {
  return Holds(names, name) ? UpdateAnimatorTrigger(animator, name) : animator;
}

// The direct setters make no check of their own; the name goes to the animator as given. The
// guarded and the IfExists variants both end here.
engine::Animator& DeprecatedExtension::UpdateAnimatorBool(engine::Animator& animator, std::string_view name,
                                                          bool value) {
  animator.SetBool(name, value);
  return animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorFloat(engine::Animator& animator, std::string_view name,
                                                           float value) {
  animator.SetFloat(name, value);
  return animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorInteger(engine::Animator& animator, std::string_view name,
                                                             int value) {
  animator.SetInteger(name, value);
  return animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorTrigger(engine::Animator& animator, std::string_view name) {
  animator.SetTrigger(name);
  return animator;
}

// Searches the controller's parameters on each call, where the list variant searches only names
// gathered earlier. The kind must match as well: if "speed" is a Float, the Bool, Integer and
// Trigger variants leave it alone.
engine::Animator& DeprecatedExtension::UpdateAnimatorBoolIfExists(engine::Animator& animator, std::string_view name,
                                                                  bool value) {
  using K = engine::AnimatorParameterType;
  return HasParameterOfType(animator, name, K::Bool) ? UpdateAnimatorBool(animator, name, value) : animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorFloatIfExists(engine::Animator& animator, std::string_view name,
                                                                   float value) {
  using K = engine::AnimatorParameterType;
  return HasParameterOfType(animator, name, K::Float) ? UpdateAnimatorFloat(animator, name, value) : animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorIntegerIfExists(engine::Animator& animator,
                                                                     std::string_view name, int value) {
  using K = engine::AnimatorParameterType;
  return HasParameterOfType(animator, name, K::Int) ? UpdateAnimatorInteger(animator, name, value) : animator;
}
engine::Animator& DeprecatedExtension::UpdateAnimatorTriggerIfExists(engine::Animator& animator,
                                                                     std::string_view name) {
  using K = engine::AnimatorParameterType;
  return HasParameterOfType(animator, name, K::Trigger) ? UpdateAnimatorTrigger(animator, name) : animator;
}

// ---- Controls and layout rectangles ----------------------------------------------------------------------------

engine::Selectable& DeprecatedExtension::EnableInteract(engine::Selectable& control) {
  control.SetInteractable(true);
  return control;
}

engine::Selectable& DeprecatedExtension::DisableInteract(engine::Selectable& control) {
  control.SetInteractable(false);
  return control;
}

engine::Selectable& DeprecatedExtension::CancelAllTransitions(engine::Selectable& control) {
  control.SetTransition(engine::Selectable::Transition::None);
  return control;
}

// Adds a listener beside those already there, so registering on every refresh makes the handler
// run several times per change. Nothing is returned by which to remove it.
void DeprecatedExtension::RegOnValueChangedEvent(engine::Toggle& toggle, std::function<void(bool)> handler) {
  toggle.onValueChanged().AddListener(std::move(handler));
}

// Moves the anchored position along x only; y keeps its value. The three setters below follow the
// same pattern, each with its own getter, setter and axis.
engine::RectTransform& DeprecatedExtension::AnchorPosX(engine::RectTransform& rect, float x) {
  return SetCoordinate(rect, &engine::RectTransform::anchoredPosition, &engine::RectTransform::SetAnchoredPosition,
                       &engine::Vector2::x, x);
}

engine::RectTransform& DeprecatedExtension::AnchorPosY(engine::RectTransform& rect, float y) {
  return SetCoordinate(rect, &engine::RectTransform::anchoredPosition, &engine::RectTransform::SetAnchoredPosition,
                       &engine::Vector2::y, y);
}

// Changes sizeDelta.x, not a measured width; the y part stays.
engine::RectTransform& DeprecatedExtension::SetSizeWidth(engine::RectTransform& rect, float width) {
  return SetCoordinate(rect, &engine::RectTransform::sizeDelta, &engine::RectTransform::SetSizeDelta,
                       &engine::Vector2::x, width);
}

engine::RectTransform& DeprecatedExtension::SetSizeHeight(engine::RectTransform& rect, float height) {
  return SetCoordinate(rect, &engine::RectTransform::sizeDelta, &engine::RectTransform::SetSizeDelta,
                       &engine::Vector2::y, height);
}

// The first argument is the space to measure in, the second the rectangle measured; swapping them
// would give a position in the rectangle's own space.
engine::Vector2 DeprecatedExtension::GetPosInRootTrans(const engine::RectTransform& rect,
                                                       const engine::Transform& root) {
  return engine::RectTransformUtility::CalculateRelativeRectTransformBounds(&root, &rect).center();
}

// The rectangle serves as both the space and the thing measured, so its own scale and its
// ancestors' do not enter the result.
engine::Vector2 DeprecatedExtension::GetWorldSize(const engine::RectTransform& rect) {
  return engine::RectTransformUtility::CalculateRelativeRectTransformBounds(&rect, &rect).size();
}

// ---- Scene objects, rendering ----------------------------------------------------------------------------------

bool DeprecatedExtension::ContainsSceneObject(int layerMask, const engine::GameObject& sceneObject) {
  // The mask 36 has bits 2 and 5 set: layer 5 gives 36 >> 5 = 1, a hit, and layer 4 gives 36 >> 4
  // = 2, whose lowest bit is 0, a miss. The AND keeps the shift below 32, since a larger shift of
  // a 32-bit value is undefined.
  return (static_cast<uint32_t>(layerMask) >> (sceneObject.layer() & 31)) & 1u;
}

void DeprecatedExtension::SetAmbientLightHTMLStringColor(std::string_view colorText) {
  engine::RenderSettings::SetAmbientLight(ColorExtension::HtmlStringToColor(colorText));
}

engine::Material& DeprecatedExtension::SetStandardMaterialToTransparentMode(engine::Material& material) {
  using Blend = engine::Material::BlendMode;
  material.SetFloat("_Mode", 3.0f);
  // These two factors give source * alpha + destination * (1 - alpha): at alpha 0.25 a quarter of
  // the material's colour mixes with three quarters of what is already drawn.
  material.SetInt("_SrcBlend", static_cast<int>(Blend::SrcAlpha));
  material.SetInt("_DstBlend", static_cast<int>(Blend::OneMinusSrcAlpha));
  // With depth writing off, the see-through surface does not hide things behind it that are drawn
  // later.
  material.SetInt("_ZWrite", 0);
  // Of the three alpha keywords exactly one is left on; the other two are cleared in case the
  // material was in another mode before.
  material.DisableKeyword("_ALPHATEST_ON");
  material.EnableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  material.SetRenderQueue(3000);
  return material;
}

// The rectangle is in pixels while the pivot is a fraction of it, hence 0.5. The texture is read
// at once, so it must not be null.
std::shared_ptr<engine::Sprite> DeprecatedExtension::CreateSprite(const std::shared_ptr<engine::Texture>& texture) {
  engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return engine::Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f));
}

// Shared by ShowChildTransByPath and HideChildTransByPath. A bad path throws before anything is
// switched.
void DeprecatedExtension::SetChildActive(engine::Transform& node, std::string_view path, bool active) {
  engine::Transform* child = node.Find(path);
  if (!child) throw std::invalid_argument("no child at path '" + std::string(path) + "'");
  child->gameObject()->SetActive(active);
}

// ---- Hierarchy walks -------------------------------------------------------------------------------------------

engine::Transform* DeprecatedExtension::SeekTrans(engine::Transform* node, std::string_view name) {
  if (engine::Transform* found = node->Find(name)) return found;
  for (engine::Transform* child : node->children()) {
    if (engine::Transform* found = SeekTrans(child, name)) return found;
  }
  return nullptr;
}

// Wraps the name test in a predicate and leaves the walk to the overload below. The lambda
// captures by reference, which holds because it is used only during this call.
engine::Transform* DeprecatedExtension::FindChildRecursion(engine::Transform* node, std::string_view name,
                                                           NameComparison comparison) {
  return FindChildRecursion(node, [&](engine::Transform* t) {
    const std::string& own = t->gameObject()->name();
    return comparison == NameComparison::Ordinal ? own == name : textparse::EqualsIgnoreCase(own, name);
  });
}

engine::Transform* DeprecatedExtension::FindChildRecursion(engine::Transform* node,
                                                           const std::function<bool(engine::Transform*)>& predicate) {
  // The node is tested before its children, so the start itself can be the result and a parent
  // wins over its descendants. After the first hit the predicate is not called again.
  if (predicate(node)) return node;
  for (engine::Transform* child : node->children()) {
    if (engine::Transform* found = FindChildRecursion(child, predicate)) return found;
  }
  return nullptr;
}

// The action runs on a node before its children are read, so children that it adds to or removes
// from that node are taken into account by the walk.
void DeprecatedExtension::ActionRecursion(engine::Transform* node, const std::function<void(engine::Transform*)>& action) {
  action(node);
  for (engine::Transform* child : node->children()) ActionRecursion(child, action);
}

std::string DeprecatedExtension::GetPath(const engine::Transform* node) {
  std::string path = node->gameObject()->name();
  // Climbs from the node and puts each ancestor's name in front: "Button", then "Panel/Button",
  // then "Root/Panel/Button". The top-level object has no parent and ends the loop.
  for (const engine::Transform* p = node->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

// Since every dot becomes a separator, an object whose name contains a dot cannot be reached this
// way.
engine::Transform* DeprecatedExtension::FindByPath(engine::Transform* node, std::string_view path) {
  return node->Find(ReplaceAll(path, ".", "/"));
}

engine::Transform* DeprecatedExtension::CopyDataFromTrans(engine::Transform* target, const engine::Transform* source) {
  // The parent comes first: keeping the world placement rewrites the local values, so local values
  // set earlier would be lost. Once under the same parent, the copied local values put the target
  // exactly where the source is.
  target->SetParent(source->parent(), /*keepWorld=*/true);
  target->SetLocalPosition(source->localPosition());
  target->SetLocalRotation(source->localRotation());
  target->SetLocalScale(source->localScale());
  return target;
}

// ---- By name ---------------------------------------------------------------------------------------------------

std::any DeprecatedExtension::InvokePublic(const reflection::TypeInfo& type, void* target, std::string_view name,
                                           const std::vector<std::any>& args) {
  // Only the name and public visibility select a method, not the arguments. No match returns an
  // empty std::any without an error, while several matches throw because nothing here chooses
  // between overloads.
  auto methods = type.FindMethods(target, name, {.visibility = reflection::Lookup::Visibility::Public});
  if (methods.empty()) return {};
  if (methods.size() > 1) throw std::logic_error("Ambiguous match found for method '" + std::string(name) + "'");
  // The match brings its own object pointer, and that one is passed on rather than the target
  // given by the caller.
  return methods[0].member->Invoke(methods[0].object, args);
}

// ---- Text ------------------------------------------------------------------------------------------------------

std::string DeprecatedExtension::LastWord(std::string_view text) {
  // "a/b/c" gives "c", a text ending in '/' gives an empty string, and a text without '/' comes
  // back whole. Backslashes are not treated as separators.
  size_t slash = text.rfind('/');
  return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

std::string DeprecatedExtension::Append(std::string_view text, std::string_view more) {
  return std::string(text) + std::string(more);
}

std::string DeprecatedExtension::AddPrefix(std::string_view text, std::string_view prefix) {
  return std::string(prefix) + std::string(text);
}

// Changes the first byte only; the rest is copied as it is. An empty text is refused because there
// is no first character to change.
std::string DeprecatedExtension::UppercaseFirst(std::string_view text) {
  if (text.empty()) throw std::invalid_argument("UppercaseFirst needs a text");
  std::string out(text);
  // The cast to unsigned char is required: std::toupper is undefined for negative values, which a
  // plain char above 127 may have.
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string DeprecatedExtension::LowercaseFirst(std::string_view text) {
  if (text.empty()) throw std::invalid_argument("LowercaseFirst needs a text");
  std::string out(text);
  out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

std::string DeprecatedExtension::ToUnixLineEndings(std::string_view text) {
  // The pairs must go first: replacing lone "\r" before them would turn "\r\n" into two line
  // breaks. "a\r\nb\rc" ends as "a\nb\nc".
  return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

std::string DeprecatedExtension::ToCSV(std::span<const std::string> entries) {
  std::string out;
  bool first = true;
  for (const std::string& entry : entries) {
    // Emptiness is tested before trimming. The separator depends on the flag and not on the
    // output's length, so it is right even when the first entry adds no characters. Entries are
    // not quoted, so one containing a comma reads back as two.
    if (entry.empty()) continue;
    if (!first) out += ", ";
    first = false;
    out += textparse::Trim(entry);
  }
  return out;
}

std::vector<std::string> DeprecatedExtension::ArrayFromCSV(std::string_view text) {
  std::vector<std::string> pieces;
  for (const std::string& piece : SystemStringExtension::Split(text, ',')) {
    // Trimming also takes away the space that ToCSV puts after each comma, so "a, b,,c" gives "a",
    // "b" and "c".
    if (!piece.empty()) pieces.emplace_back(textparse::Trim(piece));
  }
  return pieces;
}

std::string DeprecatedExtension::ToSpacedCamelCase(std::string_view text) {
  if (text.empty()) return {};
  std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  for (size_t i = 1; i < text.size(); ++i) {
    // A space goes before each capital unless one is already there: "playerName" becomes "Player
    // Name" and "my Name" becomes "My Name". A run of capitals is split letter by letter, so
    // "playerHP" becomes "Player H P".
    if (std::isupper(static_cast<unsigned char>(text[i])) && text[i - 1] != ' ') out += ' ';
    out += text[i];
  }
  return out;
}

// ---- Paths and directories -------------------------------------------------------------------------------------

std::string DeprecatedExtension::MakePathStandard(std::string_view path) {
  return Backslashes(textparse::Trim(path));
}

// The separator is searched for after the path has been converted, so one containing a backslash
// never matches and the whole path comes back.
std::string DeprecatedExtension::GetFileName(std::string_view path, std::string_view separator) {
  std::string standard = MakePathStandard(path);
  // An empty separator is handled apart because rfind would find it at the very end and leave an
  // empty name.
  size_t at = separator.empty() ? std::string::npos : standard.rfind(separator);
  return at == std::string::npos ? standard : standard.substr(at + separator.size());
}

std::string DeprecatedExtension::GetFilePathWithoutExtension(std::string_view name) {
  // Only the last dot counts: "pack.tar.gz" gives "pack.tar", and a text without a dot is returned
  // whole.
  size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The folders are removed before the extension, so a dot in a folder name does no harm:
// "v1.2/readme" gives "readme".
std::string DeprecatedExtension::GetFileNameWithoutExtension(std::string_view path, std::string_view separator) {
  return GetFilePathWithoutExtension(GetFileName(path, separator));
}

// The result carries no closing slash: "art/ui/hero.png" gives "art/ui", and "/hero.png" gives an
// empty string.
std::string DeprecatedExtension::GetDirectoryName(std::string_view path) {
  std::string standard = MakePathStandard(path);
  size_t slash = standard.rfind('/');
  if (slash == std::string::npos) throw std::invalid_argument("GetDirectoryName needs a '/' in '" + standard + "'");
  return standard.substr(0, slash);
}

// Unlike GetDirectoryName, this keeps the closing slash, does not trim the path, and answers a
// path without a slash with an empty string instead of throwing.
std::string DeprecatedExtension::GetDirPath(std::string_view path) {
  std::string standard = Backslashes(path);
  size_t slash = standard.rfind('/');
  return slash == std::string::npos ? std::string() : standard.substr(0, slash + 1);
}

std::string DeprecatedExtension::GetLastDirName(std::string_view path) {
  std::string standard = Backslashes(path);
  auto pieces = SystemStringExtension::Split(standard, '/');
  // A closing slash leaves an empty last piece, so the name is the one before it: "art/ui/" splits
  // into "art", "ui" and "", giving "ui". Without that slash the last piece is taken, whether it
  // names a folder or a file.
  if (standard.ends_with('/') && pieces.size() >= 2) return pieces[pieces.size() - 2];
  return pieces.back();
}

std::string DeprecatedExtension::GetFolderName(std::string_view path) { return SystemIOExtension::GetFolderPath(path); }

std::string DeprecatedExtension::GetPathParentFolder(std::string_view path) {
  return SystemIOExtension::GetFolderPath(path);
}

void DeprecatedExtension::MakeDirectoryExist(const std::string& path) {
  // Creates missing parent folders too, so the whole path may be new.
  if (!fs::exists(path)) fs::create_directories(path);
}

void DeprecatedExtension::MakeFileDirectoryExist(const std::string& filePath) {
  std::string folder = GetPathParentFolder(filePath);
  // A bare file name may have no folder part; then there is nothing to create.
  if (!folder.empty()) MakeDirectoryExist(folder);
}

// Prepares the folder, not the file, and returns the path unchanged so that the call can stand
// inside the expression that opens the file.
std::string DeprecatedExtension::CreateDirIfNotExists4FilePath(const std::string& filePath) {
  MakeFileDirectoryExist(filePath);
  return filePath;
}

std::vector<std::string> DeprecatedExtension::GetDirSubFilePathList(const std::string& directory, bool recursive,
                                                                    std::string_view suffix) {
  std::vector<std::string> files;
  // Constructing a directory iterator on a missing folder throws, so this test turns that case
  // into an empty list.
  if (!fs::is_directory(directory)) return files;
  ListFiles(directory, recursive, suffix, files);
  return files;
}

// Lists direct subfolders only, by bare name and not by path. No test precedes the iterator, so a
// missing directory throws here, unlike in the file listing above.
std::vector<std::string> DeprecatedExtension::GetDirSubDirNameList(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& sub : Sorted(fs::directory_iterator(directory), true)) names.push_back(sub.filename().string());
  return names;
}
