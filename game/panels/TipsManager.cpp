/*
 * Turns a text into a pooled label that rises, holds, fades and returns to its pool. LoadFrom must
 * run first: it fills the table, builds the pool and subscribes ShowTip to the broadcast. From
 * then on texts arrive by broadcast, by direct call, or from Update, which polls the preference
 * store for notices; ShowTip plays them all. Without a pool, ShowTip only logs the text and Update
 * leaves notices untaken.
 */
#include "game/panels/TipsManager.h"

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/scene/ColorExtension.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/UIBase.h"
#include "game/startup/ResourceManager.h"

// Defined here, where SceneObjectPool.h is included: the header only forward-declares the pool,
// and unique_ptr needs the full type to delete it.
TipsManager::TipsManager() = default;
TipsManager::~TipsManager() = default;

void TipsManager::LoadData() { LoadFrom(ResourceManager::LoadXxteaJson("Tips")); }

void TipsManager::LoadFrom(std::string_view tipsJson) {
  originalColor_ = ColorExtension::HtmlStringToColor("#8e394f");
  std::vector<TipsObject> rows;
  engine::json::FromText(tipsJson, rows);
  tipsObjects_ = std::move(rows);
  // The template's copy waits, hidden, under the manager; the pool copies it.
  engine::GameObject* tip = UIBase::CopyTemplate(kTemplatePath, transform());
  if (tip) {
    tip->SetActive(false);
    pool_ = std::make_unique<SceneObjectPool>(tip, gameObject(), kPooledTips);
  } else {
    pool_.reset();
    engine::Log::Error(std::string("floating tips: no template ") + kTemplatePath);
  }
  // A repeated load must not subscribe twice, or one broadcast would show two tips.
  if (!listening_) PubSub::AddListener(kShowTip, this, &TipsManager::ShowTip);
  listening_ = true;
}

std::string SaveNoticeText(engine::PrefsNotice notice) {
  // One line each: a tip shows a single line of its size.
  switch (notice) {
    case engine::PrefsNotice::OutOfSpace: return "Device full: not saved";
    case engine::PrefsNotice::CannotWrite: return "Game cannot be saved";
    case engine::PrefsNotice::InUse: return "Save open elsewhere";
    case engine::PrefsNotice::SavedAgain: return "Game saved again";
    case engine::PrefsNotice::None: break;
  }
  return {};
}

void TipsManager::Update() {
  // A notice waits in the store until a tip can show it: the store may fail before the tips are loaded.
  if (!pool_) return;
  if (std::string text = SaveNoticeText(engine::PlayerPrefs::TakeNotice()); !text.empty()) ShowTip(std::move(text));
}

void TipsManager::OnDestroy() {
  Singleton<TipsManager>::OnDestroy();
  if (listening_) PubSub::RemoveListener(kShowTip, this, &TipsManager::ShowTip);
  listening_ = false;
}

// The pointer is into the table and dangles once LoadFrom replaces it.
const TipsObject* TipsManager::GetTipsObject(int id) const {
  for (const TipsObject& row : tipsObjects_)
    if (row.Id == id) return &row;
  return nullptr;
}

void TipsManager::ShowTip(std::string tipContent) {
  if (!pool_) {
    engine::Log::Warning("floating tip not shown (no tip template): " + tipContent);
    return;
  }
  engine::GameObject* tip = pool_->GetObject();
  if (!tip) return;
  LayerManager* layers = LayerManager::Instance();
  tip->transform()->SetParent(layers ? layers->GetTransformLayer(CoreUILayer::Notice) : nullptr, false);
  // A reused tip still carries the height its last rise left, so its place is reset before the
  // next one.
  tip->transform()->SetLocalPosition({0, 0, 0});
  tip->transform()->SetLocalScale({1, 1, 1});
  engine::Text* label = nullptr;
  if (engine::Transform* content = tip->transform()->Find("Content")) label = content->gameObject()->GetComponent<engine::Text>();
  if (label) {
    label->SetText(std::move(tipContent));
    label->SetColor(originalColor_);  // full opacity again after an earlier fade
  }
  engine::Sequence s = engine::Tweens::NewSequence();
  // 1.5 s rise + 0.2 s hold + 0.3 s fade = 2 s; without a label the fade is skipped and the tip
  // goes back after 1.7 s.
  s.Append(engine::Tweens::MoveY(tip->transform(), kRiseTo, kRiseTime)).AppendInterval(kHoldTime);
  if (label) s.Append(engine::UITweens::Fade(label, 0, kFadeTime));
  engine::Ref<engine::GameObject> back(tip);
  engine::Ref<TipsManager> self(this);
  // Tip or manager may be gone by the time this runs, so both are held as Ref and tested before
  // use.
  s.AppendCallback([back, self] {
    engine::Contained("floating tip return", [&] {
      if (self && back && self->pool_) self->pool_->PushObject(back.get());
    });
  });
}
