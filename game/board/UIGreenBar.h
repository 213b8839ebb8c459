#pragma once
// The segmented green bars that count steps left: `UIGreenBar` inside panels (the panel sets curValue and
// maxValue, then ForceUpdate), and `UIGreenMiniBar` over an obstacle or resource piece on the board (the cuts
// still needed). A bar of maximum M and value C shows C segments on a track of M; while not full, its last
// segment pulses. Values outside 1..maxValue draw nothing and log " data error".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace board {
// What segment i of a bar shows.
enum class SegmentLook { Left, Middle, Right, Whole };
SegmentLook SegmentLookOf(int i, int maxValue);
}  // namespace board

class UIGreenBar : public engine::Cloneable<UIGreenBar, engine::MonoBehaviour> {
 public:
  void Init();
  void PlayAnimate();
  void ForceUpdate();
  void Clear();

  int maxValue = 10;
  int curValue = 10;
  float startX = 3;
  float width = 173.2938f;
  float height = 34.01f;
  std::string _leftImgName = "img_map_progress_green_left";
  std::string _middleImgName = "img_map_progress_green_middle";
  std::string _rightImgName = "img_map_progress_green_right";
  std::string _green = "img_progress_green";
  std::shared_ptr<engine::Sprite> leftImgName, middleImgName, rightImgName, green;
  std::vector<engine::Ref<engine::Image>> list;

 protected:
  void Awake() override { LoadSprite(); }
  void OnDestroy() override;

 private:
  void LoadSprite();
};

class UIGreenMiniBar : public engine::Cloneable<UIGreenMiniBar, engine::MonoBehaviour> {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGreenMiniBar";
  // On the board's canvas when `parent` is null; pops in from scale 0. Null when the template does not load.
  static UIGreenMiniBar* Create(engine::Vector3 pos, int curValue, int maxValue, engine::Transform* parent = nullptr);

  void Init();
  void Show();
  void Hide();
  void PlayAnimate();
  // The value drops by `newValue`; below 1 the bar goes.
  void UpdateBar(int newValue);
  void ForceUpdate();
  void Destory();
  void StopAnimate();
  void UpdatePosition(engine::Vector3 pos);
  void ShowBar();
  void HideBar();

  int maxValue = 10;
  int curValue = 10;
  float startX = 3;
  float width = 125;
  float height = 34.01f;
  std::string leftImgName = "img_progress_green_mini_left";
  std::string middleImgName = "img_progress_green_mini_middle";
  std::string rightImgName = "img_progress_green_mini_right";
  std::string green = "img_progress_green";
  engine::Color white{1, 1, 1, 1};
  std::vector<engine::Ref<engine::Image>> list;

 protected:
  void OnDestroy() override;
};
