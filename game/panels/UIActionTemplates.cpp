// The template forms of the dialogs and the action-queue components.
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldTable.h"
#include "game/panels/UIActionQueue.h"
#include "game/panels/UIDialog.h"

namespace ZenkorGame {

namespace {

using engine::json::Json;

// Position in this list is the enum's number in both directions: ReadAction casts the index it
// reads to ActionType, and WriteAction uses the enum value as the index. "ANIMATOR_PLAY" at
// position 2 is therefore read as ActionType 2, and reordering the names changes what stored
// templates mean.
const std::vector<std::string_view> kActionTypes = {"DIALOG_OPEN",   "DIALOG_CLOSE",  "ANIMATOR_PLAY",
                                                    "ANIMATOR_STOP", "STATUS_CHANGE", "WAIT_FOR_SECONDS"};

// A list of references to components of the same template, by path.
template <class C>
std::vector<engine::Ref<C>> ReadRefs(const Json& j, const engine::TemplateReader& r) {
  // No lookup result is filtered out, so the list keeps the length and order of the JSON array.
  std::vector<engine::Ref<C>> out;
  for (const Json& e : j) out.emplace_back(r.FindComponent<C>(e));
  return out;
}

const engine::GameObject* ObjectOf(const engine::GameObject* g) { return g; }
// The two overloads let the writers treat object and component references alike. An unset
// component reference becomes a null object here instead of being dereferenced, and the null is
// handed on to PathOf.
const engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

template <class C>
Json WriteRefs(const std::vector<engine::Ref<C>>& list, const engine::TemplateWriter& w) {
  // Starting from Json::array() makes an empty list come out as an empty array.
  Json out = Json::array();
  for (const auto& c : list) out.push_back(w.PathOf(ObjectOf(c.get())));
  return out;
}

// A list of records: each element read and written by the record's own pair of functions.
template <class T, class R, class ReadOne>
auto ListReader(std::vector<R> T::*member, ReadOne readOne) {
  // The member pointer and the record function are captured by value because the closure outlives
  // this call. The records gather in a local list that replaces the member at the end, so nothing
  // is appended to old content, and a record that throws leaves the member as it was.
  return [member, readOne](T& t, const Json& j, const engine::TemplateReader& r) {
    std::vector<R> list;
    for (const Json& e : j) list.push_back(readOne(e, r));
    t.*member = std::move(list);
  };
}

template <class T, class R, class WriteOne>
auto ListWriter(std::string name, std::vector<R> T::*member, WriteOne writeOne) {
  // The closure owns its copy of the name, which must equal the key given to Field beside it,
  // since the two are passed separately.
  return [name, member, writeOne](const T& t, Json& out, const engine::TemplateWriter& w) {
    Json list = Json::array();
    for (const R& e : t.*member) list.push_back(writeOne(e, w));
    out[name] = std::move(list);
  };
}

// The component of type C at the path under `key`, or none when the record leaves it out.
template <class C>
engine::Ref<C> RefAt(const Json& e, const char* key, const engine::TemplateReader& r) {
  // The lookup runs only when the key is present; a key that is present with an empty value still
  // goes to the reader.
  return engine::Ref<C>(e.contains(key) ? r.FindComponent<C>(e[key]) : nullptr);
}

UIActionQueue::UIActionConfig ReadAction(const Json& e, const engine::TemplateReader& r) {
  UIActionQueue::UIActionConfig c;
  // The type is the one key read without a contains test, so a record has to carry it. The other
  // keys may be left out, which leaves the references unset and the argument empty.
  c.type = static_cast<UIAction::ActionType>(engine::templates::ReadEnumIndex(e.at("type"), kActionTypes));
  c.dialog = RefAt<UIDialog>(e, "dialog", r);
  c.animator = RefAt<engine::Animator>(e, "animator", r);
  c.stController = RefAt<UIStatusController>(e, "stController", r);
  if (e.contains("arg")) c.arg = engine::templates::ReadString(e["arg"]);
  return c;
}

Json WriteAction(const UIActionQueue::UIActionConfig& c, const engine::TemplateWriter& w) {
  // All five keys are written, even for unset references. The name lookup is not range-checked, so
  // the type must be one of the values 0 to 5.
  return {{"type", kActionTypes[static_cast<size_t>(c.type)]},
          {"dialog", w.PathOf(ObjectOf(c.dialog.get()))},
          {"animator", w.PathOf(ObjectOf(c.animator.get()))},
          {"stController", w.PathOf(ObjectOf(c.stController.get()))},
          {"arg", c.arg}};
}

UIStatusController::UIStatusConfig ReadStatus(const Json& e, const engine::TemplateReader& r) {
  UIStatusController::UIStatusConfig c;
  // A key that is left out keeps the struct's default: an empty list here, and 0 for the status.
  if (e.contains("objShow")) c.objShow = ReadRefs<engine::GameObject>(e["objShow"], r);
  if (e.contains("objHide")) c.objHide = ReadRefs<engine::GameObject>(e["objHide"], r);
  c.from = RefAt<UIDialog>(e, "from", r);
  c.loading = RefAt<UIDialog>(e, "loading", r);
  c.to = RefAt<UIDialog>(e, "to", r);
  if (e.contains("status")) c.status = engine::templates::ReadInt(e["status"]);
  return c;
}

Json WriteStatus(const UIStatusController::UIStatusConfig& c, const engine::TemplateWriter& w) {
  // The keys must match those ReadStatus looks for; a key renamed on one side only would be taken
  // as left out when read back.
  return {{"objShow", WriteRefs(c.objShow, w)},       {"objHide", WriteRefs(c.objHide, w)},
          {"from", w.PathOf(ObjectOf(c.from.get()))}, {"loading", w.PathOf(ObjectOf(c.loading.get()))},
          {"to", w.PathOf(ObjectOf(c.to.get()))},     {"status", c.status}};
}

template <class D>
engine::templates::FieldTable<D> DialogFields() {
  // The table is typed to the concrete dialog class, so this shared field is built anew for each
  // one. Returning the table lets a caller chain further fields before registering it.
  return engine::templates::FieldTable<D>().Ref("anim", &D::animator, &D::SetAnimator);
}

}  // namespace

void RegisterActionTemplateTypes() {
  DialogFields<UIDialog>().Register("UIDialog");
  DialogFields<UIFloatDialog>()
      .Value("escape", &UIFloatDialog::escape, &UIFloatDialog::escape)
      .Value("dialogMsg", &UIFloatDialog::dialogMsg, &UIFloatDialog::dialogMsg)
      .Register("UIFloatDialog");
  // The two dialog lists need their own read and write functions, while the single loading dialog
  // fits Ref. The click event has no field here, so its listeners are not part of the template.
  engine::templates::FieldTable<UIActiveButton>()
      .Field(
          "from", [](UIActiveButton& b, const Json& j, const engine::TemplateReader& r) { b.from = ReadRefs<UIDialog>(j, r); },
          [](const UIActiveButton& b, Json& out, const engine::TemplateWriter& w) { out["from"] = WriteRefs(b.from, w); })
      .Field(
          "to", [](UIActiveButton& b, const Json& j, const engine::TemplateReader& r) { b.to = ReadRefs<UIDialog>(j, r); },
          [](const UIActiveButton& b, Json& out, const engine::TemplateWriter& w) { out["to"] = WriteRefs(b.to, w); })
      .Ref("loading", [](const UIActiveButton& b) { return b.loading.get(); },
           [](UIActiveButton& b, UIDialog* d) { b.loading = d; })
      .Value("interactable", &UIActiveButton::interactable, &UIActiveButton::interactable)
      .Register("UIActiveButton");
  // The sound counter is left out because it is run-time state that OnEnable sets back to 0.
  engine::templates::FieldTable<UIAnimationHelper>()
      .Field(
          "actions",
          [](UIAnimationHelper& h, const Json& j, const engine::TemplateReader& r) {
            h.actions = ReadRefs<UIActionQueue>(j, r);
          },
          [](const UIAnimationHelper& h, Json& out, const engine::TemplateWriter& w) {
            out["actions"] = WriteRefs(h.actions, w);
          })
      .Ref("self", [](const UIAnimationHelper& h) { return h.self.get(); },
           [](UIAnimationHelper& h, engine::GameObject* g) { h.self = g; })
      .Register("UIAnimationHelper");
  engine::templates::FieldTable<UIActionQueue>()
      .Field("actions", ListReader(&UIActionQueue::actions, ReadAction),
             ListWriter("actions", &UIActionQueue::actions, WriteAction))
      .Register("UIActionQueue");
  // The current status has no field either; a new controller starts at 0 from its member
  // initializer.
  engine::templates::FieldTable<UIStatusController>()
      .Value("interactable", &UIStatusController::interactable, &UIStatusController::interactable)
      .Ref("uiIndex", [](const UIStatusController& c) { return c.uiIndex.get(); },
           [](UIStatusController& c, engine::GameObject* g) { c.uiIndex = g; })
      .Field("statusConfigs", ListReader(&UIStatusController::statusConfigs, ReadStatus),
             ListWriter("statusConfigs", &UIStatusController::statusConfigs, WriteStatus))
      .Register("UIStatusController");
  // The parent is held as a transform but goes through the table as its game object, so both
  // accessors convert, and null stays null each way.
  engine::templates::FieldTable<UIListManager>()
      .Ref("uiListParent", [](const UIListManager& l) { return l.uiListParent ? l.uiListParent->gameObject() : nullptr; },
           [](UIListManager& l, engine::GameObject* g) { l.uiListParent = g ? g->transform() : nullptr; })
      .Field(
          "statusConfig",
          [](UIListManager& l, const Json& j, const engine::TemplateReader&) {
            // The loop appends, so the old values go first: reading [1, 2] over an existing [1, 2]
            // gives two entries, not four.
            l.statusConfig.clear();
            for (const Json& e : j) l.statusConfig.push_back(engine::templates::ReadInt(e));
          },
          [](const UIListManager& l, Json& out, const engine::TemplateWriter&) { out["statusConfig"] = l.statusConfig; })
      .Ref("itemTemplate", [](const UIListManager& l) { return l.itemTemplate.get(); },
           [](UIListManager& l, engine::GameObject* g) { l.itemTemplate = g; })
      .Register("UIListManager");
}

}  // namespace ZenkorGame
