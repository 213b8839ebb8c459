/*
 * Builds the whole "ui-demo" scene in code, drawing its placeholder sprites pixel by pixel and
 * loading no art. BuildUiDemo first makes the shared sprites and the default sprite sheet, then
 * the camera, canvas and event system, then the controls from the top of the screen down. The
 * helpers stack up: Ui makes a placed object, Picture and Label add an image or text to it, and
 * Caption fills its parent with text. The main functions take their positions and colours from
 * UiDemoLayout where it has them, so the header and the scene agree. None of this runs at
 * registration: RegisterUiDemoScene only hands the builder to the scene manager under its name.
 */
#include "app/UiDemo.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Placeholder art drawn in code: a rounded panel (sliced by its 24-pixel corners), a disc and a coin.
std::shared_ptr<Sprite> RoundedPanel() {
  const int n = 64, r = 20;
  auto tex = Texture::Create(n, n, "panel");
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Distance beyond the nearer corner centre on each axis, zero in between. The centres sit at
      // 20 and 43, so along straight edges one of dx and dy is 0 and only the corners curve.
      float dx = std::max({0.0f, static_cast<float>(r - x), static_cast<float>(x - (n - 1 - r))});
      float dy = std::max({0.0f, static_cast<float>(r - y), static_cast<float>(y - (n - 1 - r))});
      // The half pixel softens the edge. At x = 0, y = 32 the distance is 20 and alpha 0.5; at x =
      // 1 it is already 1; the corner pixel (0, 0) lies 28.3 away and is fully transparent.
      float a = Mathf::Clamp01(r + 0.5f - std::sqrt(dx * dx + dy * dy));
      tex->SetPixel(x, y, Color(1, 1, 1, a));
    }
  tex->Apply();
  // The 24-pixel borders are wider than the 20-pixel radius, so the curves stay in the unstretched
  // corners and only the middle 16 pixels stretch both ways.
  return Sprite::Create(tex, {}, {0.5f, 0.5f}, 100, {24, 24, 24, 24});
}

// Inner colour up to 24 pixels from the centre, rim colour beyond, fading out at 31.5. Passing
// white for both gives a plain disc that an Image can tint with its own colour.
std::shared_ptr<Sprite> Disc(const std::string& name, Color inner, Color rim) {
  const int n = 64;
  auto tex = Texture::Create(n, n, name);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = std::hypot(x - 31.5f, y - 31.5f);
      Color c = d < 24 ? inner : rim;
      c.a = Mathf::Clamp01(31.5f - d);
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return Sprite::Create(tex);
}

GameObject* Ui(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = g->transformAs<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return g;
}

// A null sprite leaves a plain coloured rectangle. The raycast setting is not touched here, so a
// picture that must let clicks through, such as a checkmark, turns it off itself.
Image* Picture(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
               std::shared_ptr<Sprite> sprite = nullptr, Image::Type type = Image::Type::Simple) {
  auto* img = Ui(name, parent, pos, size)->AddComponent<Image>();
  img->SetColor(color);
  img->SetSprite(std::move(sprite));
  img->SetType(type);
  return img;
}

Text* Label(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
            int fontSize, TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white()) {
  auto* t = Ui(name, parent, pos, size)->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(align);
  t->SetColor(color);
  // Text lies over or beside controls, so it must not catch the pointer in their place.
  t->SetRaycastTarget(false);
  return t;
}

Text* Caption(Transform* parent, const std::string& text) {
  auto* rt = GameObject::CreateWith<RectTransform>("Label", parent)->transformAs<RectTransform>();
  // Stretching ties the text to the parent's rectangle, so no size is passed and it follows a
  // parent that a layout group resizes.
  rt->Stretch();
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(36);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetRaycastTarget(false);
  return t;
}

void BuildUiDemo() {
  namespace L = UiDemoLayout;
  auto panel = RoundedPanel();
  auto disc = Disc("disc", Color::white(), Color::white());
  auto sheet = std::make_shared<TextSpriteSheet>();
  sheet->Add("coin", Disc("coin", Color::FromBytes(255, 204, 0), Color::FromBytes(200, 140, 0)));
  sheet->Add("gem", Disc("gem", Color::FromBytes(90, 200, 255), Color::FromBytes(40, 120, 200)));
  // Set before the rich text label is made, because its sprite tags name "coin" and "gem" from
  // this default sheet.
  TextSpriteSheet::SetDefault(sheet);

  GameObject* camGo = GameObject::Create("UICamera");
  camGo->transform()->SetPosition({0, 0, -100});
  auto* cam = camGo->AddComponent<Camera>();
  // Half of the 1920-unit canvas height, so one world unit is one pixel at 1080 × 1920. The camera
  // sits at z = -100 and the plane distance is 100, which puts the canvas at z = 0.
  cam->SetOrthographicSize(960);
  cam->SetBackgroundColor(L::kBackground);
  cam->SetNearClipPlane(-3000);
  cam->SetFarClipPlane(3000);

  GameObject* root = GameObject::CreateWith<RectTransform>("UIRoot");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  canvas->SetPlaneDistance(100);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  // Zero matches the width alone: a 540-pixel-wide screen scales by 0.5 whatever its height.
  scaler->SetMatchWidthOrHeight(0);
  root->AddComponent<GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Transform* ui = root->transform();

  Label("Title", ui, {0, 880}, {1000, 80}, "<b>UI demo</b>  every control", 54);

  // Images: plain, sliced, radial and horizontal fills.
  Picture("Swatch", ui, L::kSwatch, {140, 140}, L::kSwatchColor);
  Picture("Sliced", ui, {-150, 760}, {260, 140}, Color::FromBytes(240, 180, 70), panel, Image::Type::Sliced);
  auto* radial = Picture("Radial", ui, {110, 760}, {140, 140}, Color::FromBytes(120, 220, 140), disc, Image::Type::Filled);
  radial->SetFillAmount(0.7f);
  Picture("BarBack", ui, {370, 760}, {260, 40}, Color::FromBytes(70, 80, 100));
  auto* bar = Picture("BarFill", ui, {370, 760}, {260, 40}, Color::FromBytes(90, 160, 255), nullptr, Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  // Drawn over BarBack at the same place and size, so 0.6 covers 156 of its 260 units and the rest
  // shows the back.
  bar->SetFillAmount(0.6f);

  // Rich text with inline sprites.
  Label("Rich", ui, {0, 610}, {1000, 90},
        "<b>Coins</b> <sprite name=coin> <color=#ffcc00>1,250</color>  <sprite name=gem> <size=30>(+5)</size>", 48);

  // Button that counts its clicks.
  auto* button = Picture("Button", ui, L::kButton, L::kButtonSize, L::kButtonColor, panel, Image::Type::Sliced)
                     ->gameObject()->AddComponent<Button>();
  Caption(button->transform(), "Press me");
  Text* clicks = Label("Clicks", ui, {300, 450}, {300, 100}, "clicks: 0", 36, TextAnchor::MiddleLeft);
  Ref<Text> clicksRef(clicks);
  // The listener outlives this function, so the counter is shared with it instead of being a
  // local. The text is held by Ref and tested first, as it may be gone when a click arrives.
  auto count = std::make_shared<int>(0);
  button->onClick().AddListener([clicksRef, count] {
    if (clicksRef) clicksRef->SetText("clicks: " + std::to_string(++*count));
  });

  // Toggle group.
  GameObject* toggles = Ui("Toggles", ui, {0, 300}, {900, 100});
  auto* group = toggles->AddComponent<ToggleGroup>();
  const char* names[] = {"Easy", "Normal", "Hard"};
  for (int i = 0; i < 3; ++i) {
    auto* box = Picture(std::string("Toggle ") + names[i], toggles->transform(), {-300.0f + i * 300, 0}, {70, 70},
                        Color::FromBytes(230, 230, 240), panel, Image::Type::Sliced);
    auto* t = box->gameObject()->AddComponent<Toggle>();
    auto* check = Picture("Checkmark", box->transform(), {}, {40, 40}, Color::FromBytes(40, 160, 90), disc);
    check->SetRaycastTarget(false);
    t->SetGraphic(check);
    // Only "Normal" starts on. It is set without notifying, since this is the starting state and
    // not a player's choice.
    t->SetIsOnWithoutNotify(i == 1);
    t->SetGroup(group);
    Label("Label", box->transform(), {110, 0}, {160, 70}, names[i], 34, TextAnchor::MiddleLeft);
  }

  // Slider with fill and handle.
  auto* track = Picture("Slider", ui, L::kSliderTrack, L::kSliderTrackSize, L::kSliderTrackColor, panel, Image::Type::Sliced);
  auto* slider = track->gameObject()->AddComponent<Slider>();
  auto* fill = Picture("Fill", track->transform(), {}, {0, 0}, L::kSliderFillColor, panel, Image::Type::Sliced);
  // Both x anchors at 0 and y from 0 to 1: the fill starts with no width at the track's left edge
  // and keeps the track's full height.
  fill->rectTransform()->SetAnchors({0, 0}, {0, 1});
  fill->SetRaycastTarget(false);
  auto* handle = Picture("Handle", track->transform(), {}, {56, 56}, Color::white(), disc);
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  // Set after the fill and handle are attached. On a 0 to 1 range, 0.3 of the 700-unit track is
  // 210 units from its left end.
  slider->SetValue(L::kSliderValue);

  // Input field with placeholder.
  auto* field = Picture("InputField", ui, {0, 0}, {700, 100}, Color::FromBytes(245, 245, 250), panel, Image::Type::Sliced)
                    ->gameObject()->AddComponent<InputField>();
  auto* entry = Caption(field->transform(), "");
  entry->SetColor(Color::FromBytes(30, 30, 40));
  entry->SetAlignment(TextAnchor::MiddleLeft);
  // A 24-unit left inset keeps the text off the rounded corner. The hint below has the same one,
  // so typing starts where the hint stood.
  entry->rectTransform()->SetOffsetMin({24, 0});
  auto* hint = Caption(field->transform(), "Type your name");
  hint->SetColor(Color::FromBytes(150, 150, 160));
  hint->SetAlignment(TextAnchor::MiddleLeft);
  hint->rectTransform()->SetOffsetMin({24, 0});
  field->SetTextComponent(entry);
  field->SetPlaceholder(hint);
  field->SetCharacterLimit(20);

  // Dropdown.
  auto* dd = Picture("Dropdown", ui, {0, -150}, {700, 100}, Color::FromBytes(245, 245, 250), panel, Image::Type::Sliced)
                 ->gameObject()->AddComponent<Dropdown>();
  auto* ddLabel = Caption(dd->transform(), "");
  ddLabel->SetColor(Color::FromBytes(30, 30, 40));
  dd->SetCaptionText(ddLabel);
  dd->AddOptions({"Main island", "Event island", "Codex"});
  // The caption was made empty, so it is refreshed once the options exist.
  dd->RefreshShownValue();

  // Scroll view: masked, a vertical list of rows, a scrollbar.
  auto* view = Picture("Scroll View", ui, {-230, -480}, {520, 420}, Color::FromBytes(50, 60, 80), panel, Image::Type::Sliced);
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  GameObject* content = Ui("Content", view->transform(), {}, {0, 0});
  auto* crt = content->transformAs<RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  // Anchored and pivoted at the top, the content grows downwards and starts at its first row.
  crt->SetPivot({0.5f, 1});
  auto* vlg = content->AddComponent<VerticalLayoutGroup>();
  vlg->SetPadding({16, 40, 16, 16});
  vlg->SetSpacing(10);
  vlg->SetChildForceExpandHeight(false);
  // The content's height comes from its rows: 12 × 70, 11 gaps of 10 and 32 of padding make 982
  // units, more than the 420-unit view, so there is something to scroll.
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 12; ++i) {
    auto* row = Picture("Row " + std::to_string(i), crt, {}, {0, 0},
                        Color::FromBytes(static_cast<uint8_t>(90 + i * 10), 110, 170), panel, Image::Type::Sliced);
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(70);
    Caption(row->transform(), "Row " + std::to_string(i + 1))->SetFontSize(30);
  }
  scroll->SetContent(crt);
  scroll->SetHorizontal(false);
  // A child of the view and not of the content, so it stays put while the rows move.
  auto* sbar = Picture("Scrollbar", view->transform(), {0, 0}, {20, 0}, Color::FromBytes(35, 40, 55))
                   ->gameObject()->AddComponent<Scrollbar>();
  auto* sbarRt = sbar->gameObject()->transformAs<RectTransform>();
  sbarRt->SetAnchors({1, 0}, {1, 1});
  sbarRt->SetPivot({1, 0.5f});
  sbarRt->SetAnchoredPosition({-6, 0});
  // Stretched between the view's bottom and top, less 20: 400 units high. Its 20 units of width
  // and 6 of margin fit in the 40 units of padding the rows leave.
  sbarRt->SetSizeDelta({20, -20});
  auto* sHandle = Picture("Handle", sbarRt, {}, {0, 0}, Color::FromBytes(200, 200, 220), panel, Image::Type::Sliced);
  sbar->SetHandleRect(sHandle->rectTransform());
  sbar->SetDirection(SliderDirection::BottomToTop);
  scroll->SetVerticalScrollbar(sbar);

  // Grid of chips in a half-faded group, and a horizontal strip.
  GameObject* gridGo = Ui("Grid", ui, {300, -480}, {330, 330});
  gridGo->AddComponent<CanvasGroup>()->SetAlpha(0.6f);
  auto* grid = gridGo->AddComponent<GridLayoutGroup>();
  // Three 100-unit cells and two 15-unit gaps make exactly 330, so the nine cells form a 3 × 3
  // square.
  grid->SetCellSize({100, 100});
  grid->SetSpacing({15, 15});
  for (int i = 0; i < 9; ++i)
    Picture("Cell " + std::to_string(i), gridGo->transform(), {}, {0, 0},
            Color::FromBytes(static_cast<uint8_t>(255 - i * 20), static_cast<uint8_t>(100 + i * 15), 90), panel,
            Image::Type::Sliced);
  GameObject* strip = Ui("Strip", ui, {0, -800}, {900, 100});
  auto* hlg = strip->AddComponent<HorizontalLayoutGroup>();
  hlg->SetSpacing(20);
  for (int i = 0; i < 5; ++i) {
    auto* chip = Picture("Chip " + std::to_string(i), strip->transform(), {}, {0, 0}, Color::FromBytes(60, 70, 95),
                         panel, Image::Type::Sliced);
    Caption(chip->transform(), std::string(1, static_cast<char>('A' + i)));
  }
}

}  // namespace

// Must run before the scene is looked up or loaded by name; main does so once its App exists.
void RegisterUiDemoScene() { SceneManager::RegisterScene("ui-demo", BuildUiDemo); }
