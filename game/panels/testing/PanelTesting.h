#pragma once
// A headless run with a canvas layer, the timing wheel and the panel hooks filled by a recording stand-in of the
// manager, plus a small generated view over an in-memory template, for the panel framework's tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ports/Port.h"
#include "game/ports/Settings.h"
#include "game/startup/AudioManager.h"
#include "game/startup/TimerManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIViewBase.h"

namespace panels_test {

// A generated view with a close animation optional: Mask 0, OkBtn 1, Desc 2, Toggle 3, (empty) 4, CloseBtn 5,
// Name 6. Every virtual it reaches is written to `calls`.
class UITestPanel : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_OkBtn;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Toggle> m_Toggle;
  engine::Ref<engine::Button> m_Empty;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::InputField> m_Name;

  std::string desc;  // an argument of Create
  std::string descInAwake = "unset", descInStart = "unset", descInCreate = "unset";
  std::vector<std::string> calls;
  int delaySeen = -1;

  void OnStart() override {
    calls.push_back("OnStart");
    descInStart = desc;
    UIViewBase::OnStart();
  }
  void OnCreate() override {
    calls.push_back("OnCreate");
    descInCreate = desc;
  }
  void OnClick(const std::string& name) override { calls.push_back("OnClick:" + name); }
  void OnToggleChanged(const std::string& name, bool isOn) override {
    calls.push_back("OnToggleChanged:" + name + (isOn ? ":on" : ":off"));
  }
  void OnInputFieldChanged(const std::string& name, const std::string& v, bool isEnd) override {
    calls.push_back("OnInputFieldChanged:" + name + ":" + v + (isEnd ? ":end" : ""));
  }
  void ActiveClose() override { calls.push_back("ActiveClose"); }
  void OnClose() override {
    calls.push_back("OnClose");
    UIViewBase::OnClose();
  }
  void Opened() override { calls.push_back("Opened"); }
  void Closed() override {
    calls.push_back("Closed");
    UIViewBase::Closed();
  }
  void SyncSystemTime() override { delaySeen = delayTime; }

 protected:
  void Awake() override {
    descInAwake = desc;
    UIViewBase::Awake();
  }
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_OkBtn, 1, "OkBtn");
    Bind(m_Desc, 2);
    Bind(m_Toggle, 3, "Toggle");
    Bind(m_Empty, 4);
    Bind(m_CloseBtn, 5, "CloseBtn");
    Bind(m_Name, 6, "Name");
  }
};

// A template of the test panel; `animated` gives its root the "Windows2" animator.
inline std::string PanelTemplate(bool animated, const std::string& panelType = "UITestPanel") {
  const std::string button = R"([{"type": "Image"}, {"type": "Button"}])";
  std::string root = R"({"name": "UITestPanel", "transform": {"type": "RectTransform", "sizeDelta": [300, 200]},
    "components": [)";
  if (animated) root += R"({"type": "Animator", "fields": {"controller": "Windows2"}}, )";
  root += R"({"type": "UIView", "fields": {"components": [
        {"path": "Mask", "type": "Button"}, {"path": "OkBtn", "type": "Button"}, {"path": "Desc", "type": "Text"},
        {"path": "Toggle", "type": "Toggle"}, null, {"path": "Panel/CloseBtn", "type": "Button"},
        {"path": "Name", "type": "InputField"}]}})";
  if (!panelType.empty()) root += R"(, {"type": ")" + panelType + R"("})";
  root += R"(], "children": [
      {"name": "Mask", "transform": {"type": "RectTransform"}, "components": )" + button + R"(},
      {"name": "OkBtn", "transform": {"type": "RectTransform"}, "components": )" + button + R"(},
      {"name": "Desc", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
      {"name": "Toggle", "transform": {"type": "RectTransform"}, "components": [{"type": "Toggle"}]},
      {"name": "Name", "transform": {"type": "RectTransform"}, "components": [{"type": "InputField"}]},
      {"name": "Panel", "transform": {"type": "RectTransform"}, "children": [
        {"name": "CloseBtn", "transform": {"type": "RectTransform"}, "components": )" + button + R"(},
        {"name": "Hidden", "active": false, "transform": {"type": "RectTransform"}, "children": [
          {"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]}]}]})";
  return root;
}

inline constexpr const char* kWindows2 = R"({"name": "Windows2", "defaultState": "Open", "states": [
    {"name": "Open", "clip": {"length": 0.5}}, {"name": "Opened"}, {"name": "Close", "clip": {"length": 0.5}}],
    "transitions": [{"from": "Open", "to": "Opened", "exitTime": 1}]})";

// Sound on, music off: a panel's sounds are heard and no music starts.
struct PanelTestSwitches final : Settings::Absent {
  bool Music() override { return false; }
};

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTemplates();
    UIView::RegisterTemplateTypes();
    if (!engine::Templates::IsRegistered("UITestPanel")) engine::Templates::RegisterComponent<UITestPanel>("UITestPanel");
    engine::Resources::Add("Windows2", engine::ControllerAsset::Parse("Windows2", kWindows2));
    AddTemplate("Prefabs/UI/UITestPanel", PanelTemplate(false));
    AddTemplate("Prefabs/UI/UITestPanelAnimated", PanelTemplate(true));
    AddTemplate("Prefabs/UI/UINoPanel", PanelTemplate(false, ""));
    auto device = std::make_unique<engine::HeadlessAudioDevice>();
    audio = device.get();
    engine::Audio::SetDevice(std::move(device));
    ports::Install<Settings>(std::make_unique<PanelTestSwitches>());
    AudioManager::Instance()->Init();
    TimerManager::Init();
    // The canvas's layers as the layer manager holds them: the Popup layer only, the others' objects gone.
    layer = engine::GameObject::CreateWith<engine::RectTransform>("Popup")->transform();
    layer->gameObject()->AddComponent<engine::Canvas>();
    LayerManager* layers = LayerManager::Instance();
    for (CoreUILayer l : {CoreUILayer::Normal, CoreUILayer::Effect, CoreUILayer::Guide, CoreUILayer::Notice})
      layers->dicLayer[static_cast<int>(l)] = {};
    layers->dicLayer[static_cast<int>(CoreUILayer::Popup)] = engine::Ref<engine::GameObject>(layer->gameObject());
  }

  // The panel manager lists `panel` as open under the module of its class (None for the test panel's).
  static void Manage(UIBase* panel) {
    UIManager::Instance()->uiList.push_back({ModuleEnum::None, engine::Ref<UIBase>(panel)});
  }
  // The manager still lists a module None as open.
  static bool Listed() {
    for (const UIObject& open : UIManager::Instance()->uiList)
      if (open.moduleEnum == ModuleEnum::None) return true;
    return false;
  }

  static void AddTemplate(const std::string& path, const std::string& text) {
    engine::Resources::Add(path, engine::GameObjectTemplate::Parse(path, text));
  }

  // What a panel's Create does: the template copied onto the Popup layer, then its argument stored.
  UITestPanel* Create(bool animated, const std::string& desc = "hello") {
    auto* panel = UIBase::CreateUI<UITestPanel>(animated ? "Prefabs/UI/UITestPanelAnimated" : "Prefabs/UI/UITestPanel",
                                                3000);
    if (panel) panel->desc = desc;
    return panel;
  }
  void Run(double seconds) { app.RunFor(seconds); }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& r : audio->requests()) out.push_back(r.name);
    return out;
  }

  engine::Transform* layer = nullptr;
  engine::HeadlessAudioDevice* audio = nullptr;
  engine::App app;  // last, so the run ends first
};

}  // namespace panels_test
