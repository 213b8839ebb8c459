/*
 * Drives the Extension helpers against a running engine: child lookup, animation playback,
 * counting texts, tweens, rect stretching and reparenting. A test builds its scene objects, starts
 * a helper, lets simulated time pass through the fixture's App, then reads the result back from
 * the objects or from what callbacks recorded. Since time advances in fixed frames, values
 * part-way through a tween or clip can be worked out beforehand and compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/scene/Extension.h"

using namespace engine;

namespace {

class ExtensionTest : public ::testing::Test {
 protected:
  // A quarter second is exact in binary floating point, so frame times add up without rounding and
  // a callback time such as 1.5 can be compared with ==.
  void Run(double seconds) { app_.RunFor(seconds, 0.25f); }
  // Each call builds its own canvas, so two texts made in one test share no parent.
  Text* MakeText() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    return GameObject::CreateWith<RectTransform>("label", canvas->transform())->AddComponent<Text>();
  }
  App app_;
};

TEST_F(ExtensionTest, ChildFollowsDirectChildrenAndSaysWhatIsMissing) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* bg = GameObject::Create("Bg", panel->transform());
  GameObject* title = GameObject::Create("Title", bg->transform());
  // Switched off so that the lookups below also show that an inactive child is still found.
  title->SetActive(false);
  EXPECT_EQ(Extension::Child(panel, "Bg/Title"), title->transform());
  EXPECT_EQ(Extension::Child(bg->transform(), "Title"), title->transform());
  EXPECT_EQ(Extension::Child(panel->transform(), "Title"), nullptr) << "direct children only";
  // The cast picks the Transform form, which answers a null start with null; the GameObject form
  // further down throws for it.
  EXPECT_EQ(Extension::Child(static_cast<Transform*>(nullptr), "Title"), nullptr);
  EXPECT_EQ(Extension::Child(static_cast<Component*>(panel->transform()), "Nope"), nullptr);
  // The message carries the whole path asked for, not just the segment that failed.
  try {
    Extension::Child(panel, "Bg/Nope");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no Transform found: parent Panel child Bg/Nope");
  }
  // Without a parent there is no name to print, so the "parent" part drops out of the message.
  try {
    Extension::Child(static_cast<GameObject*>(nullptr), "Bg");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no Transform found: child Bg");
  }
  EXPECT_THROW(Extension::Child(static_cast<const Component*>(nullptr), "Bg"), std::runtime_error);
}

TEST_F(ExtensionTest, PlayCallsBackAfterTheClipsLengthUnlessTheObjectIsGone) {
  auto controller = std::make_shared<AnimatorController>("Popup");
  controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
  // 1.5 s ends between the two one-second runs below, which leaves time to destroy one object
  // while its callback is still pending.
  controller->AddState("Open", std::make_shared<AnimationClip>("Open", 1.5f));
  auto makeAnimator = [&](const char* name) {
    auto* a = GameObject::Create(name)->AddComponent<Animator>();
    a->SetController(controller);
    return a;
  };
  Animator* kept = makeAnimator("kept");
  Animator* doomed = makeAnimator("doomed");
  std::vector<float> calls;
  Extension::Play(kept, "Open", [&] { calls.push_back(Time::time()); });
  // Records -1, a value no clock reading gives, so a callback for the destroyed object would be
  // visible in the list.
  Extension::Play(doomed, "Open", [&] { calls.push_back(-1); });
  EXPECT_EQ(kept->currentStateName(), "Open");
  Run(1.0);
  Object::Destroy(doomed->gameObject());
  Run(1.0);
  // A single 1.5 proves both halves: the kept object's callback came on the frame that completes
  // the clip, and the doomed one's never came.
  EXPECT_EQ(calls, std::vector<float>{1.5f});

  // Compared with the count just before the call, so routines left from the first half do not
  // matter.
  int before = Routines::Count();
  Extension::Play(kept, "Idle");
  EXPECT_EQ(Routines::Count(), before) << "no callback, nothing scheduled";
  EXPECT_EQ(kept->currentStateName(), "Idle");
}

TEST_F(ExtensionTest, PlayAnimStartsALegacyClipAtItsTimeAndSpeed) {
  GameObject* go = GameObject::Create("coin");
  auto* player = go->AddComponent<Animation>();
  auto spin = std::make_shared<AnimationClip>("Spin", 2.0f, true);
  player->AddClip(spin);
  Extension::PlayAnim(player, spin, 0.5f, 2.0f);
  EXPECT_TRUE(player->IsPlaying("Spin"));
  Run(0.5);
  // Start 0.5 plus 0.5 s at speed 2 gives 1.5, still inside the 2 s clip, so wrapping plays no
  // part.
  EXPECT_FLOAT_EQ(player->GetState("Spin")->time, 1.5f);
}

TEST_F(ExtensionTest, RollTextCountsToTheWholeNumberPaddedOrNot) {
  Text* padded = MakeText();
  Text* plain = MakeText();
  // Padding is the default; the second text turns it off with the last argument.
  Extension::RollText(0, 42, 0.5f, padded);
  Extension::RollText(0, 42, 0.5f, plain, false);
  Run(0.25);
  // Half-way only the width is checked, because the number shown there depends on the easing
  // curve.
  EXPECT_EQ(padded->text().size(), 9u);
  Run(0.25);
  EXPECT_EQ(padded->text(), "000000042");
  EXPECT_EQ(plain->text(), "42");
}

// Frames show the count after their time has passed, so a count down from two hours shows the hours form
// first (one exactly on the hour would show 59:59 on its first frame already).
TEST_F(ExtensionTest, RollTimeTextCountsDownThroughBothFormsAndLeavesADestroyedTextAlone) {
  Text* text = MakeText();
  std::vector<std::string> shown;
  // The callback reads the text after the tween has written it, so each entry is what that frame
  // displays.
  Sequence s = Extension::RollTimeText(7200, 0, 1.0f, text).OnUpdate([&] { shown.push_back(text->text()); });
  Run(1.0);
  // Four frames of 0.25 s fill the one second. ASSERT stops the test here, since shown[0] below
  // would be out of range on an empty list.
  ASSERT_EQ(shown.size(), 4u);
  // 4050 s is 3600 + 7 × 60 + 30.
  EXPECT_EQ(shown[0], "01:07:30");  // OutQuad at a quarter: 7200 × (1 - 0.4375) = 4050 s
  // Under an hour the hours part disappears, so the count ends in the short form.
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_FALSE(s.IsActive());

  Text* doomed = MakeText();
  Sequence t = Extension::RollText(0, 100, 1.0f, doomed);
  // One frame first, so the tween is already writing when its text goes.
  Run(0.25);
  Object::DestroyImmediate(doomed->gameObject());
  Run(1.0);  // under ASan this would catch a write to the destroyed text
  EXPECT_FALSE(t.IsActive());
}

TEST_F(ExtensionTest, TweenFloatToStretchRectAndSetParent) {
  float v = -1;
  // Linear replaces the default curve, making the half-way value the plain midpoint, 15.
  Extension::TweenFloatTo([&](float x) { v = x; }, 10, 20, 0.5f).SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_FLOAT_EQ(v, 15.0f);

  GameObject* parent = GameObject::CreateWith<RectTransform>("parent");
  GameObject* child = GameObject::CreateWith<RectTransform>("child", parent->transform());
  auto* rt = child->transformAs<RectTransform>();
  // Offset and scale are moved off the expected results first, so the checks below cannot pass on
  // untouched values.
  rt->SetAnchoredPosition({5, 5});
  rt->SetLocalScale({3, 3, 3});
  Extension::StretchRect(child);
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(rt->sizeDelta(), Vector2(0, 0));
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(0, 0, 0));
  EXPECT_EQ(rt->localScale(), Vector3::one());
  Extension::StretchRect(GameObject::Create("no rect"));  // nothing happens
  Extension::StretchRect(static_cast<RectTransform*>(nullptr));

  GameObject* holder = GameObject::Create("holder");
  // With the holder off the origin, a kept world position and a kept local one give different
  // results.
  holder->transform()->SetPosition({10, 0, 0});
  GameObject* item = GameObject::Create("item");
  item->transform()->SetPosition({1, 1, 0});
  // The GameObject form keeps the world position: the item stays at (1, 1, 0), which is (-9, 1, 0)
  // as seen from the holder.
  Extension::SetParent(item, holder);
  EXPECT_EQ(item->transform()->parent(), holder->transform());
  EXPECT_EQ(item->transform()->position(), Vector3(1, 1, 0));
  // A null parent does not detach the item; it stays under the holder.
  Extension::SetParent(item->transform(), static_cast<Transform*>(nullptr));
  EXPECT_EQ(item->transform()->parent(), holder->transform()) << "nothing unless both exist";
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({-5, 0, 0});
  Extension::SetParent(item->transform(), other->transform());
  EXPECT_EQ(item->transform()->parent(), other->transform());
  EXPECT_EQ(item->transform()->position(), Vector3(-5, 0, 0)) << "two transforms: local placement reset";
}

}  // namespace
