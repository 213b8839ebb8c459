/*
 * Draws bars as rows of separate segment images and pulses the last one while the bar is not full.
 * Both bar classes build through BuildSegments, which does the shared geometry and hands each
 * image to a callback for its picture. Values must be set before Init, because the segments are
 * created from them once. After that the panel bar rebuilds everything on a change, while the mini
 * bar only drops segments from its end. The pulses loop without end, so they are killed before
 * their images are destroyed during updates.
 */
#include "game/board/UIGreenBar.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/foundation/Utils.h"
#include "game/panels/SpritesManager.h"

namespace board {
// The look follows the place on the full track, not the number of segments drawn. A maximum of 4
// gives Left, Middle, Middle, Right, so a value of 2 shows Left and Middle with no right end. The
// first index is tested first because with a maximum of 1 it is also the last.
SegmentLook SegmentLookOf(int i, int maxValue) {
  if (i == 0) return maxValue == 1 ? SegmentLook::Whole : SegmentLook::Left;
  return i == maxValue - 1 ? SegmentLook::Right : SegmentLook::Middle;
}
}  // namespace board

namespace {

using board::SegmentLook;

constexpr engine::Color kSegmentGreen{0.38f, 0.78f, 0.27f, 1};

std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
  return SpritesManager::Instance()->GetSpriteById(name);
}

// The segment objects of a bar, or none (logged) for a value outside 1..maxValue.
template <class Look>
std::vector<engine::Ref<engine::Image>> BuildSegments(engine::Transform* bar, int cur, int max, float startX,
                                                      float width, float height, const Look& look) {
  std::vector<engine::Ref<engine::Image>> out;
  // A value that passes also proves max is at least 1, so the division below cannot be by zero.
  if (cur < 1 || cur > max) {
    Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, " data error");
    return out;
  }
  // The mini bar's width of 125 with a maximum of 5 gives 25 per segment, so with startX 3 the
  // left edges lie at 3, 28, 53, 78 and 103.
  const float segment = width / static_cast<float>(max);
  for (int i = 0; i < cur; ++i) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("img", bar);
    auto* rt = go->transformAs<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetType(engine::Image::Type::Sliced);
    rt->SetLocalScale({1, 1, 1});
    // Pivot and anchors sit at the left middle, which makes the x position below the segment's
    // left edge.
    rt->SetPivot({0, 0.5f});
    rt->SetAnchorMin({0, 0.5f});
    rt->SetAnchorMax({0, 0.5f});
    rt->SetSizeDelta({segment, height});
    rt->SetAnchoredPosition3D({startX + segment * static_cast<float>(i), 0, 0});
    // Runs after the geometry is set, so that the Whole look can replace the size, position and
    // anchors.
    look(*image, *rt, board::SegmentLookOf(i, max));
    // Without its picture a segment is still a green step, not a white box.
    if (!image->sprite()) image->SetColor(kSegmentGreen);
    out.emplace_back(image);
  }
  return out;
}

void KillAll(const std::vector<engine::Ref<engine::Image>>& list) {
  for (const auto& img : list)
    if (img) engine::Tweens::Kill(img.get());
}

// Picks the segment to pulse: the third for 3 of 5, none for 5 of 5. Its running tween is killed
// first, so callers can start a new fade without two of them working on one image.
engine::Image* PulsingSegment(const std::vector<engine::Ref<engine::Image>>& list, int cur, int max) {
  if (cur <= 0 || cur >= max || list.empty()) return nullptr;
  engine::Image* last = list.back().get();
  if (last) engine::Tweens::Kill(last);
  return last;
}

}  // namespace

// ---- Panel bar -----------------------------------------------------------------------------------------------

void UIGreenBar::LoadSprite() {
  // Runs from Awake and fills only the empty sprites, so one assigned beforehand is kept. Changing
  // a name after its sprite has loaded has no effect on the bar.
  if (!leftImgName) leftImgName = SpriteNamed(_leftImgName);
  if (!middleImgName) middleImgName = SpriteNamed(_middleImgName);
  if (!rightImgName) rightImgName = SpriteNamed(_rightImgName);
  if (!green) green = SpriteNamed(_green);
}

void UIGreenBar::Init() {
  // The old list is overwritten without destroying its objects, so a bar that already has segments
  // needs Clear first, as ForceUpdate does.
  list = BuildSegments(transform(), curValue, maxValue, startX, width, height,
                       [this](engine::Image& image, engine::RectTransform& rt, SegmentLook look) {
                         switch (look) {
                           case SegmentLook::Left: image.SetSprite(leftImgName); break;
                           case SegmentLook::Middle: image.SetSprite(middleImgName); break;
                           case SegmentLook::Right: image.SetSprite(rightImgName); break;
                           case SegmentLook::Whole:
                             // A single step is stretched over the whole bar object by its
                             // anchors, so startX, width and height play no part here.
                             image.SetSprite(green);
                             image.SetType(engine::Image::Type::Simple);
                             rt.SetAnchorMin({0, 0});
                             rt.SetAnchorMax({1, 1});
                             rt.SetSizeDelta({0, 0});
                             rt.SetAnchoredPosition3D({});
                             break;
                         }
                       });
  PlayAnimate();
}

void UIGreenBar::PlayAnimate() {
  engine::Image* last = PulsingSegment(list, curValue, maxValue);
  if (!last) return;
  // Restart makes the segment fade to 0.3 and jump back, where the mini bar's Yoyo fades both
  // ways.
  engine::UITweens::Fade(last, 0.3f, 0.8f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void UIGreenBar::ForceUpdate() {
  Clear();
  Init();
  while (static_cast<int>(list.size()) > curValue) {
    if (engine::Image* img = list.back().get()) engine::Object::Destroy(img->gameObject());
    list.pop_back();
  }
}

void UIGreenBar::Clear() {
  // The tweens go first, since an endless pulse would otherwise keep working on a destroyed image.
  KillAll(list);
  for (const auto& img : list)
    if (img) engine::Object::Destroy(img->gameObject());
  list.clear();
}

void UIGreenBar::OnDestroy() { list.clear(); }

// ---- Mini bar on the board -------------------------------------------------------------------------------------

UIGreenMiniBar* UIGreenMiniBar::Create(engine::Vector3 pos, int curValue, int maxValue, engine::Transform* parent) {
  if (!parent)
    if (UIControl* control = BoardScene::Get().control.get()) parent = control->uiGameCanvas.get();
  auto original = engine::Resources::Load<engine::GameObjectTemplate>(kTemplate);
  if (!original) {
    engine::Log::Error(std::string("No template at '") + kTemplate + "' for a mini bar");
    return nullptr;
  }
  engine::GameObject* go = original->Instantiate(parent);
  auto* bar = go->GetComponent<UIGreenMiniBar>();
  if (!bar) bar = go->AddComponent<UIGreenMiniBar>();
  go->transform()->SetLocalPosition(pos);
  // Starts at scale 0 because Init calls Show, which grows the bar to its resting scale of 0.7.
  go->transform()->SetLocalScale({0, 0, 0});
  bar->curValue = curValue;
  bar->maxValue = maxValue;
  bar->Init();
  return bar;
}

void UIGreenMiniBar::Init() {
  list = BuildSegments(transform(), curValue, maxValue, startX, width, height,
                       [this](engine::Image& image, engine::RectTransform& rt, SegmentLook look) {
                         switch (look) {
                           case SegmentLook::Left: image.SetSprite(SpriteNamed(leftImgName)); break;
                           case SegmentLook::Middle: image.SetSprite(SpriteNamed(middleImgName)); break;
                           case SegmentLook::Right: image.SetSprite(SpriteNamed(rightImgName)); break;
                           case SegmentLook::Whole:
                             image.SetSprite(SpriteNamed(green));
                             image.SetType(engine::Image::Type::Simple);
                             // Unlike the panel bar, this keeps the left-middle anchors and uses a
                             // fixed size and offset.
                             rt.SetSizeDelta({128.3458f, 27.8382f});
                             rt.SetAnchoredPosition3D({1.46f, 2.0809f, 0});
                             break;
                         }
                       });
  Show();
  // The pulse starts during the pop-in and again when that ends; PulsingSegment removes the first
  // one, so they do not add up.
  PlayAnimate();
}

void UIGreenMiniBar::Show() {
  engine::Tweens::Kill(transform());
  engine::Ref<UIGreenMiniBar> self(this);
  engine::Tweens::Scale(transform(), 0.7f, 0.3f).OnComplete([self] {
    if (UIGreenMiniBar* b = self.get()) b->PlayAnimate();
  });
}

void UIGreenMiniBar::Hide() {
  // Also kills the scale tween on the transform, so an unfinished pop-in does not pull against the
  // shrinking. The bar object stays alive at scale 0 and Show can bring it back.
  StopAnimate();
  engine::Tweens::Scale(transform(), 0.0f, 0.3f);
}

void UIGreenMiniBar::PlayAnimate() {
  engine::Image* last = PulsingSegment(list, curValue, maxValue);
  if (!last) return;
  // A killed pulse leaves the segment partly faded. Full alpha is restored first, or the new pulse
  // would swing between two dim values.
  last->SetColor(last->sprite() ? white : kSegmentGreen);
  engine::UITweens::Fade(last, 0.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIGreenMiniBar::UpdateBar(int newValue) {
  curValue -= newValue;
  // Must come before PlayAnimate, which pulses whatever segment is now last. From 5 a drop of 2
  // leaves 3: two segments go and the third pulses. At 0 or below the bar is destroyed and
  // PlayAnimate finds nothing to pulse.
  ForceUpdate();
  PlayAnimate();
}

void UIGreenMiniBar::ForceUpdate() {
  if (curValue < 1) {
    Destory();
    return;
  }
  // Only shortens the bar. The segment at the end is the one that may be pulsing, hence the kill
  // before each destroy.
  while (static_cast<int>(list.size()) > curValue) {
    if (engine::Image* img = list.back().get()) {
      engine::Tweens::Kill(img);
      engine::Object::Destroy(img->gameObject());
    }
    list.pop_back();
  }
}

void UIGreenMiniBar::Destory() { engine::Object::Destroy(gameObject()); }

void UIGreenMiniBar::StopAnimate() {
  KillAll(list);
  engine::Tweens::Kill(transform());
}

void UIGreenMiniBar::UpdatePosition(engine::Vector3 pos) { transform()->SetLocalPosition(pos); }
void UIGreenMiniBar::ShowBar() { gameObject()->SetActive(true); }
// Switches the object off at once and keeps its scale and segments, unlike the animated Hide.
void UIGreenMiniBar::HideBar() { gameObject()->SetActive(false); }

void UIGreenMiniBar::OnDestroy() {
  // Has to precede the clearing, because the segment tweens are found through the list.
  StopAnimate();
  list.clear();
}
