/*
 * Builds the UI canvas and its layers, then answers where a panel goes. Init runs CreateCanvas
 * first, which stores mainCanvas and mainCanvasScaler; AddLayer then hangs a layer under that
 * canvas and files it in dicLayer. Callers reach a layer through GetLayer or GetTransformLayer,
 * which read that map, while Adapt changes only the scaler. Until Init has run, the canvas and
 * camera getters return null and the layer getters throw.
 */
#include "game/panels/LayerManager.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/ScreenRatio.h"
#include "game/panels/UIBase.h"

using namespace engine;

namespace {
constexpr const char* kSortingLayer = "UI2";
constexpr int kUiLayer = 5;
}  // namespace

void LayerManager::Init() {
  CreateCanvas();
  AddLayer("Normal", static_cast<int>(CoreUILayer::Normal), 0);
  AddLayer("Effect", static_cast<int>(CoreUILayer::Effect), -300);
  AddLayer("Popup", static_cast<int>(CoreUILayer::Popup), -600);
  AddLayer("Guide", static_cast<int>(CoreUILayer::Guide), -900);
  AddLayer("Notice", static_cast<int>(CoreUILayer::Notice), -1200);
}

void LayerManager::CreateCanvas() {
  SortingLayer::AddLayer(kSortingLayer);
  GameObject* root = GameObject::CreateWith<RectTransform>("UIRoot");
  root->transform()->SetLocalScale(Vector3::one());
  root->SetLayer(kUiLayer);
  auto* canvas = root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();
  Camera* camera = CreateUICamera();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  // At distance 0 the canvas lies in the camera's own plane; the near plane of -3000 set in
  // CreateUICamera keeps it inside the view.
  canvas->SetPlaneDistance(0);
  canvas->SetWorldCamera(camera);
  canvas->SetSortingLayerName(kSortingLayer);
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(0);
  scaler->SetReferenceResolution({static_cast<float>(designWidth), static_cast<float>(designHeight)});
  GameObject::DontDestroyOnLoad(root);
  mainCanvas = canvas;
  mainCanvasScaler = scaler;
  root->GetOrAddComponent<ScreenRatio>();
}

Camera* LayerManager::CreateUICamera() {
  GameObject* go = GameObject::Create("UICamera");
  go->transform()->SetLocalPosition(Vector3::zero());
  go->transform()->SetLocalScale(Vector3::one());
  auto* camera = go->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Depth);
  // 1 << 5 is 32: the camera draws only objects on layer 5, so whatever is put on a panel needs
  // that layer to be seen.
  camera->SetCullingMask(1 << kUiLayer);
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(600);
  camera->SetNearClipPlane(-3000);
  camera->SetFarClipPlane(3000);
  camera->SetDepth(3);
  go->AddComponent<AudioListener>();
  // The camera is a root object, not a child of UIRoot, so it has to be kept across scene loads by
  // itself.
  GameObject::DontDestroyOnLoad(go);
  return camera;
}

void LayerManager::AddLayer(const char* layerName, int layerIndex, int zIndex) {
  RectTransform* rootRect = GetMainCanvasTransform();
  GameObject* layer = GameObject::CreateWith<RectTransform>(layerName, rootRect);
  layer->transform()->SetLocalScale(Vector3::one());
  layer->SetLayer(kUiLayer);
  auto* canvas = layer->AddComponent<Canvas>();
  // Without the override a nested canvas sorts with its parent, and layerIndex would have no
  // effect.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(kSortingLayer);
  canvas->SetSortingOrder(layerIndex);
  layer->AddComponent<GraphicRaycaster>();
  Extension::StretchRect(layer);
  layer->transform()->SetLocalPosition({0, 0, static_cast<float>(zIndex)});
  dicLayer[layerIndex] = layer;
}

void LayerManager::Adapt() {
  if (!mainCanvasScaler) return;
  // Integer division: 3840 x 1080 gives 2 > 1 and matches height, but 2340 x 1080 gives 1 > 1,
  // which is false, and matches width.
  bool wider = Screen::width() / designWidth > Screen::height() / designHeight;
  mainCanvasScaler->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

RectTransform* LayerManager::GetMainCanvasTransform() const {
  return mainCanvas ? mainCanvas->rectTransform() : nullptr;
}

Camera* LayerManager::GetUICamera() const { return mainCanvas ? mainCanvas->worldCamera() : nullptr; }

GameObject* LayerManager::GetLayer(int layerIndex) const {
  auto it = dicLayer.find(layerIndex);
  if (it == dicLayer.end()) throw std::out_of_range("LayerManager: no layer " + std::to_string(layerIndex));
  return it->second.get();
}

Transform* LayerManager::GetTransformLayer(int layerIndex) const {
  GameObject* layer = GetLayer(layerIndex);
  return layer ? layer->transform() : nullptr;
}

bool LayerManager::OnlyHashFramePanel() const {
  // A layer whose object is destroyed counts as empty; one never added throws from GetLayer.
  // Effect and Notice are left out, so their content does not change the answer.
  auto children = [this](CoreUILayer layer) {
    Transform* t = GetTransformLayer(static_cast<int>(layer));
    return t ? t->childCount() : 0;
  };
  return children(CoreUILayer::Normal) == 1 && children(CoreUILayer::Guide) == 0 && children(CoreUILayer::Popup) == 0;
}
