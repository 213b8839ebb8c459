/*
 * Builds a small modal window out of UI objects in code and hands what the player typed to a
 * stored callback. Ask fills the shared PromptState with the window's root and the callback, and
 * both buttons as well as a later Ask end in Close, which empties that state again. Everything
 * runs synchronously: the callback is called inside the button press, or inside the Ask that
 * replaces an open prompt.
 */
#include "engine/services/cloud/LoginPrompt.h"

#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/services/OverlayUi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr int kPromptOrder = 30001;  // above every panel, tip and test ad

struct PromptState final : Module {
  explicit PromptState(App&) {}
  Ref<GameObject> root;
  // Null while no prompt is open, which is how Close knows that nobody is waiting.
  std::shared_ptr<std::function<void(const std::string&)>> answer;
};

using overlay_ui::MakeUi;
using overlay_ui::Rt;
Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Vector2 pos, Vector2 box) {
  return overlay_ui::MakeLabel(name, parent, text, size, pos, box);
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Vector2 pos) {
  GameObject* go = MakeUi(name, parent);
  Rt(go)->SetSizeDelta({300, 110});
  Rt(go)->SetAnchoredPosition(pos);
  auto* face = go->AddComponent<Image>();
  face->SetColor(Color(0.3f, 0.4f, 0.6f, 1));
  auto* button = go->AddComponent<Button>();
  button->SetTargetGraphic(face);
  Label("Text", go->transform(), text, 44, {0, 0}, {300, 110});
  return button;
}

// Closes the prompt and gives its answer, once.
void Close(const std::string& user) {
  PromptState& s = Use<PromptState>();
  // The callback leaves the state and the window goes before it is called, so it may open a new
  // prompt itself, and a second press finds nothing to call.
  auto answer = std::move(s.answer);
  s.answer.reset();
  if (GameObject* root = s.root.get()) Object::Destroy(root);
  s.root = {};
  if (answer && *answer) (*answer)(user);
}

}  // namespace

void LoginPrompt::Ask(std::function<void(const std::string&)> answer) {
  if (Open()) Close("");
  PromptState& s = Use<PromptState>();
  GameObject* root = overlay_ui::MakeRootCanvas("LoginPrompt", kPromptOrder);
  GameObject* backdrop = MakeUi("Backdrop", root->transform());
  Rt(backdrop)->Stretch();
  backdrop->AddComponent<Image>()->SetColor(Color(0.05f, 0.06f, 0.1f, 0.9f));
  Transform* t = root->transform();
  Label("Title", t, "Log in (local stand-in)", 64, {0, 300}, {1000, 100});
  Label("Hint", t, "User id: letters, digits, - and _", 40, {0, 200}, {1000, 70});
  GameObject* field = MakeUi("UserField", t);
  Rt(field)->SetSizeDelta({800, 120});
  Rt(field)->SetAnchoredPosition({0, 60});
  field->AddComponent<Image>()->SetColor(Color(0.15f, 0.16f, 0.22f, 1));
  auto* input = field->AddComponent<InputField>();
  input->SetTextComponent(Label("Text", field->transform(), "", 52, {0, 0}, {760, 110}));
  input->SetCharacterLimit(128);
  // The listener holds a Ref instead of the raw pointer, so a press after the field is gone
  // answers with an empty text, as a cancel does.
  Ref<InputField> typed(input);
  // Two buttons 300 wide, centred 340 apart, leave a gap of 40.
  MakeButton("LoginBtn", t, "Log in", {-170, -120})->onClick().AddListener([typed] {
    Close(typed.get() ? typed.get()->text() : std::string());
  });
  MakeButton("CancelBtn", t, "Cancel", {170, -120})->onClick().AddListener([] { Close(""); });
  s.root = Ref<GameObject>(root);
  s.answer = std::make_shared<std::function<void(const std::string&)>>(std::move(answer));
}

GameObject* LoginPrompt::Open() { return Use<PromptState>().root.get(); }

}  // namespace engine
