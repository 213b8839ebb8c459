/*
 * Runs UI tweens against live targets by stepping an App a quarter second at a time and reading
 * the targets back. The fixture puts a rectangle, an image and a canvas group on one panel, and
 * the tests tween those shared components. The table test plays half-second tweens one after
 * another and checks each halfway and at its end. The other test looks at a fade partway through
 * and at killing tweens by their target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class UITweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = GameObject::CreateWith<RectTransform>("Canvas");
    canvas_->AddComponent<Canvas>();
    go_ = GameObject::CreateWith<RectTransform>("panel", canvas_->transform());
    rt_ = go_->transformAs<RectTransform>();
    image_ = go_->AddComponent<Image>();
    group_ = go_->AddComponent<CanvasGroup>();
  }
  App app_;
  GameObject* canvas_ = nullptr;
  GameObject* go_ = nullptr;
  RectTransform* rt_ = nullptr;
  Image* image_ = nullptr;
  CanvasGroup* group_ = nullptr;
};

TEST_F(UITweensTest, EachTargetReachesItsEndValue) {
  struct Case {
    // Starting is wrapped in a function so that a tween begins when its row's turn comes, not when
    // the table is built.
    std::string name;
    std::function<Tween()> start;
    std::function<bool()> arrived;
  };
  image_->SetColor({1, 0, 0, 1});
  // The fill has to start away from the 0.75 its row ends on, or the halfway check would find it
  // already arrived.
  image_->SetFillAmount(0);
  GameObject* camGo = GameObject::Create("cam");
  Camera* cam = camGo->AddComponent<Camera>();
  // The order of the rows matters, because each starts from what earlier rows left. The "anchored
  // x" row expects the y of -40 set by "anchored", and "punch" must come back to the {1, 2, 3}
  // that "anchored 3D" reached. Moving a row means revisiting the values expected after it.
  const Case cases[] = {
      {"anchored", [&] { return UITweens::AnchorPos(rt_, {30, -40}, 0.5f); },
       [&] { return rt_->anchoredPosition() == Vector2(30, -40); }},
      {"anchored x", [&] { return UITweens::AnchorPosX(rt_, 7, 0.5f); },
       [&] { return rt_->anchoredPosition() == Vector2(7, -40); }},
      {"anchored 3D", [&] { return UITweens::AnchorPos3D(rt_, {1, 2, 3}, 0.5f); },
       [&] { return rt_->anchoredPosition3D() == Vector3(1, 2, 3); }},
      {"size", [&] { return UITweens::SizeDelta(rt_, {300, 50}, 0.5f); },
       [&] { return rt_->sizeDelta() == Vector2(300, 50); }},
      {"fill", [&] { return UITweens::FillAmount(image_, 0.75f, 0.5f); },
       [&] { return image_->fillAmount() == 0.75f; }},
      {"fade graphic", [&] { return UITweens::Fade(image_, 0.5f, 0.5f); },
       [&] { return image_->color() == engine::Color(1, 0, 0, 0.5f); }},
      {"colour", [&] { return UITweens::Color(image_, {0, 1, 0, 1}, 0.5f); },
       [&] { return image_->color() == engine::Color(0, 1, 0, 1); }},
      {"fade group", [&] { return UITweens::Fade(group_, 0, 0.5f); }, [&] { return group_->alpha() == 0; }},
      {"ortho size", [&] { return UITweens::OrthoSize(cam, 600, 0.5f); },
       [&] { return cam->orthographicSize() == 600; }},
      {"punch", [&] { return UITweens::PunchAnchorPos(rt_, {0, 50}, 0.5f); },
       [&] { return rt_->anchoredPosition3D() == Vector3(1, 2, 3); }},
  };
  for (const auto& c : cases) {
    Tween t = c.start();
    app_.RunFor(0.25, 0.25f);
    EXPECT_FALSE(c.arrived()) << c.name << " halfway";
    app_.RunFor(0.25, 0.25f);
    // The predicates compare exactly, so a tween has to land on its end value and not merely close
    // to it.
    EXPECT_TRUE(c.arrived()) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
  }
}

TEST_F(UITweensTest, AFadeKeepsTheColourAndDiesWithItsTarget) {
  image_->SetColor({0.2f, 0.4f, 0.6f, 1});
  // With linear easing the alpha going from 1 to 0 over one second is 0.5 after half a second;
  // another curve could give a different halfway value.
  Tween fade = UITweens::Fade(image_, 0, 1).SetEase(Ease::Linear);
  Tween groupFade = UITweens::Fade(group_, 0, 1);
  app_.RunFor(0.5, 0.25f);
  EXPECT_EQ(image_->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(UITweens::Fade(group_, 1, 1).IsActive(), true);
  // A second fade on the group does not replace the first, so both are still there to be counted.
  EXPECT_EQ(Tweens::Kill(group_), 2);
  Object::Destroy(image_);
  app_.RunFor(0.5, 0.25f);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(groupFade.IsActive());
}

}  // namespace
