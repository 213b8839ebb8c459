/*
 * Holds a panel's controls in template order and translates that list to and from JSON. Generated
 * views look controls up by position, so reading, writing and cloning all keep each entry at its
 * index, even an empty one. `RegisterTemplateTypes` has to run before a template with a UIView can
 * be read.
 */
#include "game/panels/UIView.h"

#include <stdexcept>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "game/panels/ClickEventListener.h"

engine::Component* UIView::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(components_.size()))
    throw std::out_of_range("UIView of '" + gameObject()->name() + "': no control " + std::to_string(index) + " in " +
                            std::to_string(components_.size()));
  return components_[static_cast<size_t>(index)].get();
}

// `found` must not be null: the typed `Get` returns early for an empty entry and comes here only
// after a failed cast.
void UIView::ThrowWrongKind(int index, const engine::Component* found) {
  throw InvalidCastException("UIView control " + std::to_string(index) + " on '" + found->gameObject()->name() +
                             "' is a " + found->TypeName());
}

void UIView::OnCloned(const engine::CloneMap& map) {
  // Without this the clone's list would still point at the controls of the panel it was copied
  // from.
  for (auto& ref : components_) map.Remap(ref);
}

void UIView::RegisterTemplateTypes() {
  // The UIView name stands for the whole registration, so a second call changes nothing.
  if (engine::Templates::IsRegistered("UIView")) return;
  engine::Templates::RegisterComponent<UIView>(
      "UIView",
      [](UIView& view, const engine::json::Json& fields, const engine::TemplateReader& reader) {
        // Reading replaces the list; entries left from before would shift the new indexes.
        view.components_.clear();
        if (!fields.contains("components")) return;
        const auto& list = fields["components"];
        if (!list.is_array()) {
          reader.Error("UIView", "components is not a list");
          return;
        }
        for (const auto& entry : list) {
          engine::Component* found = nullptr;
          if (entry.is_object() && entry.contains("path") && entry.contains("type") && entry["type"].is_string()) {
            if (engine::GameObject* go = reader.FindObject(entry["path"])) {
              found = go->GetComponent(entry["type"].get<std::string>());
              if (!found) reader.Error("UIView", "no " + entry["type"].get<std::string>() + " at '" +
                                                     entry["path"].dump() + "'");
            }
          } else if (!entry.is_null()) {
            reader.Error("UIView", "an entry is neither null nor {\"path\", \"type\"}");
          }
          // Runs for each item, also after an error or a null, so that later controls keep their
          // index. In a list of three whose second entry is bad, the third is still found at 2.
          view.components_.emplace_back(found);
        }
      },
      [](const UIView& view, engine::json::Json& fields, const engine::TemplateWriter& writer) {
        auto list = engine::json::Json::array();
        for (const auto& ref : view.components_) {
          engine::Component* c = ref.get();
          if (!c) {
            // An empty or vanished control is written as null, which reads back as an empty entry
            // at the same index.
            list.push_back(nullptr);
            continue;
          }
          list.push_back({{"path", writer.PathOf(c->gameObject())}, {"type", c->TypeName()}});
        }
        fields["components"] = std::move(list);
      });
  engine::Templates::RegisterComponent<ClickEventListener>("ClickEventListener");
}
