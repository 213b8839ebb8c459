/*
 * Edits a string at its end from the keys and text that InputFeed holds for the frame, and mirrors
 * it into a label and a placeholder. Changes to the text go through Set, which trims, compares,
 * redraws and then notifies. focused_ gates editing: ActivateInputField raises it and saves the
 * text for Escape, and DeactivateInputField lowers it and reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/feed/InputFeed.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine {

// Focus, the saved text and the listeners are not taken over, so a copy starts unfocused with
// empty events. The two references still name the source's objects until OnCloned remaps them.
InputField::InputField(const InputField& o)
    : Cloneable(o), text_(o.text_), textComponent_(o.textComponent_), placeholder_(o.placeholder_), limit_(o.limit_),
      contentType_(o.contentType_), lineType_(o.lineType_) {}

void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(textComponent_);
  map.Remap(placeholder_);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  if (t) t->SetSupportRichText(false);
  Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  Refresh();
}

// Filters typed characters only; text given to SetText bypasses it. current is the text built so
// far, which is how a minus is limited to the first place.
bool InputField::Accepts(char32_t c, const std::string& current) const {
  if (c < 0x20 && c != '\n') return false;
  if (c == '\n' && lineType_ != LineType::MultiLineNewline) return false;
  bool digit = c >= '0' && c <= '9';
  bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  switch (contentType_) {
    case ContentType::IntegerNumber:
      return digit || (c == '-' && current.empty());
    case ContentType::DecimalNumber:
      return digit || (c == '-' && current.empty()) || ((c == '.' || c == ',') && current.find_first_of(".,") == std::string::npos);
    case ContentType::Pin:
      return digit;
    case ContentType::Alphanumeric:
      return digit || alpha;
    case ContentType::Name:
      return c != '\n' && !digit;
    case ContentType::EmailAddress:
      return digit || alpha || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) != std::string_view::npos;
    default:
      return true;
  }
}

void InputField::Set(std::string t, bool notify) {
  // The limit counts code points, so it becomes a byte offset first and no multi-byte character is
  // cut.
  if (limit_ > 0) t.resize(utf8::Offset(t, static_cast<size_t>(limit_)));
  // Compared after trimming: with limit 3, "abc" plus "d" is "abc" again and fires nothing.
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  // Comes last because a listener may destroy the field.
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent_.get()) {
    std::string shown = text_;
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
      shown.assign(utf8::Count(text_), '*');
    // A caret while focused, blinking twice a second.
    if (focused_ && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f) shown += '|';
    t->SetText(shown);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  original_ = text_;
  Select();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls back in returns at the guard and onEndEdit
  // fires once.
  focused_ = false;
  Refresh();
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnUpdateSelected(BaseEventData&) {
  if (!focused_) return;
  Ref<InputField> self(this);  // a value listener may destroy the field
  std::string t = text_;
  for (const KeySample& k : InputFeed::keys()) {
    if (!k.down) continue;
    if (k.key == static_cast<int>(Key::Backspace)) {
      if (!t.empty()) t.resize(utf8::Offset(t, utf8::Count(t) - 1));
    } else if (k.key == static_cast<int>(Key::Escape)) {
      Set(original_, true);
      if (self) DeactivateInputField();
      return;
    } else if (k.key == static_cast<int>(Key::Return)) {
      if (lineType_ == LineType::MultiLineNewline) {
        t += '\n';
      } else {
        Set(t, true);
        if (self) DeactivateInputField();
        return;
      }
    }
  }
  std::string typed = InputFeed::text();
  for (size_t i = 0; i < typed.size();) {
    char32_t c = utf8::Next(typed, i);
    // Checked against the growing t, so "1.2.3" arriving in one frame of a DecimalNumber field
    // becomes "1.23".
    if (Accepts(c, t)) utf8::Append(t, c);
  }
  Set(std::move(t), true);
  // Set returns early on unchanged text, yet the caret must still blink.
  if (self) Refresh();
}

void InputField::OnDeselect(BaseEventData& e) {
  Selectable::OnDeselect(e);
  DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
