#pragma once
// Text entry: a press focuses it; typed text arrives through InputFeed while it is selected. Every change of the
// text fires onValueChanged; leaving the field (Return on a single line, a press elsewhere, Escape, or
// DeactivateInputField) fires onEndEdit once with the final text. Escape first puts back the text it had when
// focused.
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  InputField() = default;
  InputField(const InputField& o);

  const std::string& text() const { return text_; }
  void SetText(std::string t) { Set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);
  // In code points; 0 means no limit.
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int n) { limit_ = n; }
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  UIEvent<std::string>& onValueChanged() { return onValueChanged_; }
  UIEvent<std::string>& onEndEdit() { return onEndEdit_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(std::string t, bool notify);
  bool Accepts(char32_t c, const std::string& current) const;
  void Refresh();

  std::string text_, original_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  int limit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool focused_ = false;
  UIEvent<std::string> onValueChanged_, onEndEdit_;
};

}  // namespace engine
