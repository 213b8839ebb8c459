#pragma once
// Floating tips: a short line in the middle of the top layer that rises, fades and goes back to a pool. Anyone
// asks for one by broadcasting "Show_Tip" with the text; the "Tips" table gives the numbered texts. The
// preference store's notices (saving stopped, saving again) are shown the same way.
//
//   TipsManager::Instance()->LoadData();                  // first loading step
//   PubSub::Broadcast("Show_Tip", std::string("Not enough coins"));
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

class SceneObjectPool;

struct TipsObject {
  int Id = 0;
  std::string LocalizationID;  // empty: the tip has no translation and shows Tips
  std::string Tips;
  JSON_RECORD(TipsObject, Id, LocalizationID, Tips)
};

// The player's words for a notice of the preference store; empty for none.
std::string SaveNoticeText(engine::PrefsNotice notice);

class TipsManager : public Singleton<TipsManager> {
 public:
  static constexpr const char* kShowTip = "Show_Tip";
  static constexpr const char* kTemplatePath = "Prefabs/UI/UITips";
  static constexpr int kPooledTips = 5;
  static constexpr float kRiseTo = 80.0f;  // world y
  static constexpr float kRiseTime = 1.5f;
  static constexpr float kHoldTime = 0.2f;
  static constexpr float kFadeTime = 0.3f;

  TipsManager();
  ~TipsManager() override;

  // Reads the enciphered table "Tips" (a missing table throws), makes the pool and listens for "Show_Tip".
  void LoadData();
  // As LoadData, with the table's JSON text given.
  void LoadFrom(std::string_view tipsJson);

  const TipsObject* GetTipsObject(int id) const;
  // Shows `tipContent` on the top layer for two seconds; tips shown together overlap.
  void ShowTip(std::string tipContent);

  const std::vector<TipsObject>& tipsObjects() const { return tipsObjects_; }
  const SceneObjectPool* pool() const { return pool_.get(); }
  engine::Color originalColor() const { return originalColor_; }

  void OnDestroy() override;
  // Tells the player, once, when their progress stops being saved and when it is saved again.
  void Update() override;

 private:
  std::vector<TipsObject> tipsObjects_;
  std::unique_ptr<SceneObjectPool> pool_;
  engine::Color originalColor_;
  bool listening_ = false;
};
