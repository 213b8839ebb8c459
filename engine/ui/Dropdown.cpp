/*
 * Keeps a list of options and one chosen index, mirrors the choice into an optional caption text
 * and image, and builds the popup afresh on each Show. The popup is two objects under the root
 * canvas: a blocker, and above it a list of rows. The blocker and the rows carry a DropdownItem,
 * which holds an index and a handle to its dropdown. A press on a row goes through SetValue to the
 * listeners and then to Hide. The list_ handle doubles as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr int kListOrder = 30000;  // above the panels of any layer

GameObject* MakeRect(const std::string& name, Transform* parent) {
  return GameObject::CreateWith<RectTransform>(name, parent);
}

// A nested canvas sorted above the rest of its root.
void SortAbove(GameObject* g, const Canvas* root, int order) {
  auto* c = g->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  c->SetSortingLayerName(root->sortingLayerName());
  c->SetSortingOrder(order);
  // RaycastAll passes over graphics whose visit reports no raycaster, so presses would miss this
  // canvas without one of its own.
  g->AddComponent<GraphicRaycaster>();
}
}  // namespace

// A copy starts closed and without listeners: list_, blocker_ and onValueChanged_ are left out, so
// hiding the copy cannot destroy the source's popup.
Dropdown::Dropdown(const Dropdown& o)
    : Cloneable(o), options_(o.options_), value_(o.value_), caption_(o.caption_), captionImage_(o.captionImage_) {}

void Dropdown::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(caption_);
  map.Remap(captionImage_);
}

void Dropdown::SetOptions(std::vector<OptionData> o) {
  options_ = std::move(o);
  Set(value_, false);
  // Set returns early when the index survives the clamp, yet the option at that index may be new,
  // so the caption is refreshed here too.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options_.insert(options_.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options_.size());
  // An empty list has index 0, which avoids clamping to an upper bound of -1; with 3 options, 7
  // becomes 2.
  v = n == 0 ? 0 : Mathf::Clamp(v, 0, n - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  // Listeners run last, with value and caption already up to date, since one may destroy this
  // dropdown.
  if (notify) onValueChanged_.Invoke(value_);
}

// Out of line: a handle to the caption needs the complete control types, which the header only names.
void Dropdown::SetCaptionText(Text* t) {
  caption_ = t;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
  captionImage_ = i;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const OptionData* o = value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (Text* t = caption_.get()) t->SetText(o ? o->text : "");
  if (Image* i = captionImage_.get()) {
    i->SetSprite(o ? o->image : nullptr);
    i->SetEnabled(o && o->image);
  }
}

void Dropdown::Show() {
  if (list_ || !IsInteractable() || !gameObject()) return;
  auto* self = gameObject()->transformAs<RectTransform>();
  Canvas* own = nullptr;
  for (Transform* t = self; t && !own; t = t->parent()) own = t->gameObject()->GetComponent<Canvas>();
  Canvas* root = own ? own->rootCanvas() : nullptr;
  if (!self || !root) return;
  RectTransform* rootRt = root->rectTransform();

  GameObject* blocker = MakeRect("Blocker", rootRt);
  blocker->transformAs<RectTransform>()->Stretch();
  SortAbove(blocker, root, kListOrder - 1);
  blocker->AddComponent<Image>()->SetColor(Color::clear());
  blocker->AddComponent<DropdownItem>()->Bind(this, -1);
  blocker_ = blocker;

  // The list hangs below the control, as wide as it, one row per option.
  Vector3 w[4];
  self->GetWorldCorners(w);
  Vector3 bl = rootRt->InverseTransformPoint(w[0]), tr = rootRt->InverseTransformPoint(w[2]);
  // With corners (100, 200) and (260, 230) a row is 30 high and 160 wide, and 4 options make a
  // list 120 high whose top-left pivot is placed at (100, 200). A flat control still gets rows 1
  // high.
  float rowH = std::max(1.0f, tr.y - bl.y), width = tr.x - bl.x;
  int n = static_cast<int>(options_.size());
  GameObject* list = MakeRect("Dropdown List", rootRt);
  auto* lrt = list->transformAs<RectTransform>();
  lrt->SetPivot({0, 1});
  lrt->SetSizeDelta({width, rowH * static_cast<float>(n)});
  lrt->SetAnchoredPosition({bl.x, bl.y});
  SortAbove(list, root, kListOrder);
  list->AddComponent<Image>()->SetColor(Color::FromBytes(250, 250, 250));
  int fontSize = caption_ ? caption_->fontSize() : static_cast<int>(rowH * 0.5f);
  for (int i = 0; i < n; ++i) {
    GameObject* row = MakeRect("Item " + std::to_string(i) + ": " + options_[static_cast<size_t>(i)].text, lrt);
    row->transformAs<RectTransform>()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, rowH * i, rowH);
    row->transformAs<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    row->transformAs<RectTransform>()->SetSizeDelta({0, rowH});
    row->AddComponent<Image>()->SetColor(i == value_ ? Color::FromBytes(200, 220, 255) : Color::FromBytes(250, 250, 250));
    row->AddComponent<DropdownItem>()->Bind(this, i);
    GameObject* label = MakeRect("Item Label", row->transform());
    auto* lr = label->transformAs<RectTransform>();
    lr->Stretch();
    lr->SetOffsetMin({20, 0});
    auto* t = label->AddComponent<Text>();
    t->SetText(options_[static_cast<size_t>(i)].text);
    t->SetFontSize(fontSize);
    t->SetColor(Color::FromBytes(40, 40, 40));
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetRaycastTarget(false);
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) Object::Destroy(l);
  if (GameObject* b = blocker_.get()) Object::Destroy(b);
  // Cleared at once, so IsExpanded() is false on return and the next Show builds a new list.
  list_.reset();
  blocker_.reset();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  IsExpanded() ? Hide() : Show();
}

void Dropdown::OnDisable() {
  // The popup hangs from the root canvas, not from this object, so switching the dropdown off
  // would otherwise leave it open.
  Hide();
  Selectable::OnDisable();
}

void DropdownItem::OnPointerClick(PointerEventData&) {
  // Copies: a value listener may destroy the dropdown, this row with it.
  Ref<Dropdown> owner = owner_;
  const int index = index_;
  if (!owner) return;
  // The blocker's -1 skips this and only closes. Pressing the row already chosen closes too, but
  // Set then fires no event.
  if (index >= 0) owner->SetValue(index);
  if (owner) owner->Hide();
}

}  // namespace engine
