// The template forms of the dialogs and the action-queue components.
#include "engine/animation/Animator.h"
#include "engine/templates/FieldTable.h"
#include "game/panels/UIActionQueue.h"
#include "game/panels/UIDialog.h"

namespace ZenkorGame {

namespace {

using engine::json::Json;

// A list of references to components of the same template, by path.
template <class C>
std::vector<engine::Ref<C>> ReadRefs(const Json& j, const engine::TemplateReader& r) {
  std::vector<engine::Ref<C>> out;
  for (const Json& e : j) out.emplace_back(r.FindComponent<C>(e));
  return out;
}

template <class C>
Json WriteRefs(const std::vector<engine::Ref<C>>& list, const engine::TemplateWriter& w) {
  Json out = Json::array();
  for (const auto& c : list) out.push_back(w.PathOf(c ? c->gameObject() : nullptr));
  return out;
}

template <class D>
engine::templates::FieldTable<D> DialogFields() {
  return engine::templates::FieldTable<D>().Ref("anim", &D::animator, &D::SetAnimator);
}

}  // namespace

void RegisterActionTemplateTypes() {
  DialogFields<UIDialog>().Register("UIDialog");
  DialogFields<UIFloatDialog>()
      .Value("escape", &UIFloatDialog::escape, &UIFloatDialog::escape)
      .Value("dialogMsg", &UIFloatDialog::dialogMsg, &UIFloatDialog::dialogMsg)
      .Register("UIFloatDialog");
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
  engine::Templates::RegisterComponent<UIActionQueue>("UIActionQueue");
  engine::Templates::RegisterComponent<UIStatusController>("UIStatusController");
  engine::Templates::RegisterComponent<UIListManager>("UIListManager");
}

}  // namespace ZenkorGame
