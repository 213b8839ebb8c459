#pragma once
// A choice among options. A press opens a list above everything on its root canvas, with a blocker behind it
// that closes the list when pressed; choosing an option sets the value (firing onValueChanged on change) and
// closes the list.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Dropdown() = default;
  Dropdown(const Dropdown& o);

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> o);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  void ClearOptions();
  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Shows the chosen option's text and image in the caption.
  void RefreshShownValue();
  Text* captionText() const { return caption_.get(); }
  void SetCaptionText(Text* t);
  Image* captionImage() const { return captionImage_.get(); }
  void SetCaptionImage(Image* i);
  UIEvent<int>& onValueChanged() { return onValueChanged_; }

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list (null when closed), for code and tests that pick an option.
  GameObject* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  friend class DropdownItem;
  void Set(int v, bool notify);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> caption_;
  Ref<Image> captionImage_;
  Ref<GameObject> list_, blocker_;
  UIEvent<int> onValueChanged_;
};

// One row of an open dropdown list, or its blocker (index -1).
class DropdownItem : public Cloneable<DropdownItem, MonoBehaviour>, public IPointerClickHandler {
 public:
  DropdownItem() = default;
  void Bind(Dropdown* owner, int index) {
    owner_ = owner;
    index_ = index;
  }
  int index() const { return index_; }
  void OnPointerClick(PointerEventData& e) override;

 private:
  Ref<Dropdown> owner_;
  int index_ = -1;
};

}  // namespace engine
