/*
 * Checks the built canvas tree, the press order between layers, the main-screen test and the
 * scaling to the screen's shape. The fixture sets a 1920 x 1080 screen, runs Init on the shared
 * manager and steps one frame, so a test starts from a finished canvas. Panels are stood in for by
 * full-screen images put on a layer. The scaling tests then change the screen or the root's size
 * and read back the scaler's match or a background's scale.
 */
#include "game/panels/LayerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/panels/AutoBackgroupAdapt.h"
#include "game/panels/ScreenRatio.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class LayerManagerTest : public ::testing::Test {
 protected:
  // The resolution is set before Init and the frame is run after it, so the components on the new
  // canvas have had a first update at the design size.
  void SetUp() override {
    engine::Screen::SetResolution(1920, 1080);
    layers = LayerManager::Instance();
    layers->Init();
    app.Step();
  }

  // Anchors at 0 and 1 with a zero size delta make the image fill its layer, so two of them
  // overlap at every point of the screen.
  GameObject* FullScreenImage(const char* name, CoreUILayer layer) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, layers->GetTransformLayer(layer));
    g->SetLayer(5);
    auto* rt = g->transformAs<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    g->AddComponent<engine::Image>();
    return g;
  }

  engine::App app;
  LayerManager* layers = nullptr;
};

TEST_F(LayerManagerTest, BuildsTheRootItsCameraAndFiveLayersInOrder) {
  GameObject* root = GameObject::Find("UIRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layer(), 5);
  engine::Canvas* canvas = layers->GetMainCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->sortingLayerName(), "UI2");
  EXPECT_EQ(layers->mainCanvasScaler->referenceResolution(), engine::Vector2(1920, 1080));
  EXPECT_NE(root->GetComponent<ScreenRatio>(), nullptr);

  engine::Camera* camera = layers->GetUICamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->name(), "UICamera");
  EXPECT_EQ(camera->gameObject()->transform()->parent(), nullptr);
  // 32 is 1 << 5, the bit of the layer that the root and its layer canvases are on.
  EXPECT_EQ(camera->cullingMask(), 32);
  EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Depth);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 600);
  EXPECT_FLOAT_EQ(camera->depth(), 3);

  struct Expected {
    CoreUILayer layer;
    const char* name;
    float z;
  };
  const Expected expected[] = {{CoreUILayer::Normal, "Normal", 0},
                               {CoreUILayer::Effect, "Effect", -300},
                               {CoreUILayer::Popup, "Popup", -600},
                               {CoreUILayer::Guide, "Guide", -900},
                               {CoreUILayer::Notice, "Notice", -1200}};
  ASSERT_EQ(layers->dicLayer.size(), 5u);
  // The index is also the expected child index under the root, so this checks the order of
  // creation as well as the keys.
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    GameObject* layer = layers->GetLayer(static_cast<int>(expected[i].layer));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), expected[i].name);
    EXPECT_EQ(layer->transform()->parent(), root->transform());
    EXPECT_EQ(root->transform()->GetChild(static_cast<int>(i)), layer->transform());
    auto* c = layer->GetComponent<engine::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->overrideSorting());
    EXPECT_EQ(c->sortingOrder(), static_cast<int>(expected[i].layer));
    EXPECT_NE(layer->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_FLOAT_EQ(layer->transform()->localPosition().z, expected[i].z);
    EXPECT_EQ(layer->transformAs<RectTransform>()->anchorMax(), engine::Vector2(1, 1));
  }
  // Keys are matched exactly: 1500 lies between Normal and Effect and still throws. The 0 below
  // shows that the throw passes through GetTransformLayer.
  EXPECT_THROW(layers->GetLayer(1500), std::out_of_range);
  EXPECT_THROW(layers->GetTransformLayer(0), std::out_of_range);
}

TEST_F(LayerManagerTest, AHigherLayerTakesThePressWhateverOrderItsPanelsOpened) {
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  // The popup opens first, so the later OnNormal would come out on top if opening order decided;
  // sorting order 3000 against 1000 puts the popup first in the hits.
  GameObject* popup = FullScreenImage("OnPopup", CoreUILayer::Popup);
  FullScreenImage("OnNormal", CoreUILayer::Normal);
  app.Step();
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::RaycastAll({960, 540}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, popup);
}

TEST_F(LayerManagerTest, OnlyTheMainScreenMeansNoPopupOrGuideIsUp) {
  EXPECT_FALSE(layers->OnlyHashFramePanel());  // not even the main screen
  FullScreenImage("Frame", CoreUILayer::Normal);
  EXPECT_TRUE(layers->OnlyHashFramePanel());
  GameObject* popup = FullScreenImage("Settings", CoreUILayer::Popup);
  EXPECT_FALSE(layers->OnlyHashFramePanel());
  // Destroyed at once, so the child count has dropped by the next check although no frame runs in
  // between.
  GameObject::DestroyImmediate(popup);
  FullScreenImage("Fx", CoreUILayer::Effect);
  FullScreenImage("Tip", CoreUILayer::Notice);
  EXPECT_TRUE(layers->OnlyHashFramePanel());
  GameObject* guide = FullScreenImage("Reward", CoreUILayer::Guide);
  EXPECT_FALSE(layers->OnlyHashFramePanel());
  GameObject::DestroyImmediate(guide);
  // A second child on Normal makes the count 2, and the main screen is no longer alone.
  FullScreenImage("Orders", CoreUILayer::Normal);
  EXPECT_FALSE(layers->OnlyHashFramePanel());
}

// rateW is width / 1920 and rateH is height / 1080; windowRate is the smaller of the two in each
// row, and match is 1 only where rateW is the larger.
struct RatioCase {
  int width, height;
  float rateW, rateH, windowRate, match;
};

class ScreenRatioCases : public LayerManagerTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(ScreenRatioCases, MatchesTheLimitingSideEveryFrame) {
  const RatioCase& c = GetParam();
  engine::Screen::SetResolution(c.width, c.height);
  app.Step();
  auto* ratio = GameObject::Find("UIRoot")->GetComponent<ScreenRatio>();
  EXPECT_FLOAT_EQ(ratio->rateW, c.rateW);
  EXPECT_FLOAT_EQ(ratio->rateH, c.rateH);
  EXPECT_FLOAT_EQ(ScreenRatio::windowRate(), c.windowRate);
  EXPECT_FLOAT_EQ(ScreenRatio::screenRate(), 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(layers->mainCanvasScaler->matchWidthOrHeight(), c.match);
}

// 2340 / 1920 is 1.21875 against 1080 / 1080 = 1, so height is matched; with equal rates, as at
// 3840 x 2160, the match stays 0.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenRatioCases,
                         ::testing::Values(RatioCase{2340, 1080, 1.21875f, 1, 1, 1},
                                           RatioCase{1080, 2340, 0.5625f, 2340.0f / 1080.0f, 0.5625f, 0},
                                           RatioCase{1920, 1080, 1, 1, 1, 0},
                                           RatioCase{3840, 2160, 2, 2, 2, 0}));

TEST_F(LayerManagerTest, WholeNumberAdaptMatchesHeightOnlyForAWholeRatioWider) {
  struct Case {
    int w, h;
    float match;
  };
  // The whole ratios are 2 against 1, 1 against 1, 1 against 2, and 0 against 0. The last screen
  // is 2:1, wider than the design, yet both quotients truncate to 0 and width is matched.
  for (Case c : {Case{3840, 1080, 1}, Case{2340, 1080, 0}, Case{1920, 2160, 0}, Case{1000, 500, 0}}) {
    engine::Screen::SetResolution(c.w, c.h);
    // No frame runs between Adapt and the check, because a frame lets ScreenRatio set the match by
    // its own fractional rates.
    layers->Adapt();
    EXPECT_FLOAT_EQ(layers->mainCanvasScaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
  }
}

TEST_F(LayerManagerTest, ABackgroundCoversTheRootByItsLargerRatio) {
  GameObject* bg = GameObject::CreateWith<RectTransform>("Bg", layers->GetTransformLayer(CoreUILayer::Normal));
  bg->transformAs<RectTransform>()->SetSizeDelta({1920, 1080});
  auto* adapt = bg->AddComponent<AutoBackgroupAdapt>();
  // The ratios are 2340 / 1920 = 1.21875 and 1080 / 1080 = 1; the larger becomes the scale on all
  // three axes.
  layers->GetMainCanvasTransform()->SetSizeDelta({2340, 1080});
  adapt->Start();
  adapt->Scale();
  EXPECT_EQ(adapt->rectTransform.get(), layers->GetMainCanvasTransform());
  EXPECT_EQ(bg->transform()->localScale(), engine::Vector3(1.21875f, 1.21875f, 1.21875f));

  // A root with no width yet must leave the last scale in place.
  layers->GetMainCanvasTransform()->SetSizeDelta({0, 1080});
  adapt->Scale();
  EXPECT_EQ(bg->transform()->localScale(), engine::Vector3(1.21875f, 1.21875f, 1.21875f));
  layers->GetMainCanvasTransform()->SetSizeDelta({1920, 2160});
  adapt->Scale();
  EXPECT_EQ(bg->transform()->localScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
