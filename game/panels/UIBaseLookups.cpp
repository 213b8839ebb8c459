// UIBase: control lookups by path, label setters, layout refreshes and the guide arrow.
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/App.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/PiecePool.h"
#include "game/panels/UIBase.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace {

// Marked noreturn so that callers can go on to use the pointer after their check without a return
// of their own.
[[noreturn]] void NullReference(std::string_view what) {
  throw NullReferenceException("Object reference not set to an instance of an object: " + std::string(what));
}

// The plain lookup under a found child: nothing found is a null reference here.
engine::GameObject* Below(engine::Transform* found, std::string_view path) {
  if (!found) NullReference(path);
  return found->gameObject();
}

}  // namespace

engine::GameObject* UIBase::FindChild(std::string_view args1, std::string_view args2) const {
  // The two steps fail differently. From a game object, Extension::Child throws its own "no
  // Transform found" error, so a wrong args1 ends here. From a transform it returns null, so a
  // wrong args2 reaches Below and becomes a null reference.
  engine::Transform* found = Extension::Child(gameObject(), args1);
  if (!args2.empty()) found = Extension::Child(found, args2);
  return Below(found, args2);
}

engine::GameObject* UIBase::FindChild(engine::GameObject* args1, std::string_view args2) const {
  // Without a path the receiver itself is the answer, and a null receiver is an error. With a path
  // a null receiver gives null instead, which SetActive relies on to skip quietly.
  if (args2.empty()) {
    if (!args1) NullReference("FindChild of no object");
    return args1;
  }
  if (!args1) return nullptr;
  // The result needs no check, because the game object form of Extension::Child throws when the
  // child is missing.
  return Extension::Child(args1, args2)->gameObject();
}

engine::GameObject* UIBase::FindChild(engine::Transform* args1, std::string_view args2) const {
  if (args2.empty()) {
    if (!args1) NullReference("FindChild of no transform");
    return args1->gameObject();
  }
  if (!args1) return nullptr;
  // Unlike the game object form, a missing child comes back as null here, and Below turns it into
  // a null reference.
  return Below(Extension::Child(args1, args2), args2);
}

engine::GameObject* UIBase::FindChild(engine::Component* args1, std::string_view args2) const {
  if (args2.empty()) {
    if (!args1) NullReference("FindChild of no component");
    return args1->gameObject();
  }
  if (!args1) return nullptr;
  // The cast selects the component overload of Extension::Child, which reports a missing child as
  // null, so Below is needed again.
  return Below(Extension::Child(static_cast<const engine::Component*>(args1), args2), args2);
}

engine::GameObject* UIBase::ObjectAtPath(std::string_view args1, std::string_view args2) const {
  return FindChild(args1, args2);
}

engine::GameObject* UIBase::ObjectFrom(engine::GameObject* args1, std::string_view args2) const {
  // A null receiver with a path is not skipped as in FindChild: it goes to Extension::Child, which
  // throws "no Transform found: child Panel" for the path "Panel".
  if (!args2.empty()) return Extension::Child(args1, args2)->gameObject();
  if (!args1) NullReference("a control of no object");
  return args1;
}

engine::GameObject* UIBase::ObjectFrom(engine::Transform* args1, std::string_view args2) const {
  // Checked whether or not there is a path, since the next line dereferences the transform.
  if (!args1) NullReference("a control of no transform");
  // Going on through the game object changes the error for a missing child: a control getter on a
  // transform reports "no Transform found", while FindChild on the same transform and path reports
  // a null reference.
  return ObjectFrom(args1->gameObject(), args2);
}

// Writes three getters for one control kind: by path, from an object and from a transform. An
// object that exists but lacks the control gives null, so callers must tell that apart from a path
// that throws.
#define UIBASE_KIND_GETTER(Getter, Kind)                                                                      \
  engine::Kind* UIBase::Getter(std::string_view a, std::string_view b) const { return GetUIControl<engine::Kind>(a, b); } \
  engine::Kind* UIBase::Getter(engine::GameObject* a, std::string_view b) const {                            \
    return GetUIControl<engine::Kind>(a, b);                                                                 \
  }                                                                                                           \
  engine::Kind* UIBase::Getter(engine::Transform* a, std::string_view b) const {                             \
    return GetUIControl<engine::Kind>(a, b);                                                                 \
  }
UIBASE_CONTROL_KINDS(UIBASE_KIND_GETTER)
#undef UIBASE_KIND_GETTER

void UIBase::SetActive(std::string_view args1, bool value, std::string_view args2) const {
  if (engine::GameObject* go = FindChild(args1, args2)) go->SetActive(value);
}
void UIBase::SetActive(engine::GameObject* args1, bool value, std::string_view args2) const {
  // The null case is a null receiver combined with a path, for which nothing happens. A null
  // receiver without a path, or a path to nothing, still throws from FindChild. The transform and
  // component forms below behave the same way.
  if (engine::GameObject* go = FindChild(args1, args2)) go->SetActive(value);
}
void UIBase::SetActive(engine::Transform* args1, bool value, std::string_view args2) const {
  if (engine::GameObject* go = FindChild(args1, args2)) go->SetActive(value);
}
void UIBase::SetActive(engine::Component* args1, bool value, std::string_view args2) const {
  if (engine::GameObject* go = FindChild(args1, args2)) go->SetActive(value);
}

namespace {

// Unlike SetActive, a label that is not there is an error, never a silent skip.
void SetLabel(engine::Text* label, const std::string& value) {
  if (!label) NullReference("no label to set");
  label->SetText(value);
}

}  // namespace

void UIBase::SetText(std::string_view args1, const std::string& value, std::string_view args2) const {
  // Two failures are possible: the lookup throws when the object is missing, and SetLabel throws
  // when the object is there but carries no label.
  SetLabel(GetTextControl(args1, args2), value);
}
// The label is already given, so the path is accepted but ignored, even when it leads nowhere.
void UIBase::SetText(engine::Text* args1, const std::string& value, std::string_view) const { SetLabel(args1, value); }
void UIBase::SetText(engine::GameObject* args1, const std::string& value, std::string_view args2) const {
  SetLabel(GetTextControl(args1, args2), value);
}
void UIBase::SetText(engine::Transform* args1, const std::string& value, std::string_view args2) const {
  SetLabel(GetTextControl(args1, args2), value);
}
void UIBase::SetTextMesh(std::string_view args1, const std::string& value, std::string_view args2) const {
  SetLabel(GetTextMeshControl(args1, args2), value);
}
void UIBase::SetTextMesh(engine::Text* args1, const std::string& value, std::string_view) const {
  SetLabel(args1, value);
}
void UIBase::SetTextMesh(engine::GameObject* args1, const std::string& value, std::string_view args2) const {
  SetLabel(GetTextMeshControl(args1, args2), value);
}
void UIBase::SetTextMesh(engine::Component* args1, const std::string& value, std::string_view args2) const {
  // Checked here because the game object is taken from the component before any lookup can report
  // the error.
  if (!args1) NullReference("SetTextMesh of no component");
  SetLabel(GetTextMeshControl(args1->gameObject(), args2), value);
}
void UIBase::SetTextMesh(engine::Transform* args1, const std::string& value, std::string_view args2) const {
  SetLabel(GetTextMeshControl(args1, args2), value);
}

namespace {

void Rebuild(engine::ContentSizeFitter* fitter) {
  // The rebuild works on a RectTransform, so a fitter on an object with a plain transform is
  // passed over.
  if (auto* rect = fitter->gameObject()->transformAs<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

void UIBase::ForceRefreshContentSizeFitter(engine::Transform* parent) const {
  if (!parent) NullReference("ForceRefreshContentSizeFitter of no parent");
  // The search covers the parent itself as well as its descendants, and leaves out inactive
  // objects. A hidden part has to be refreshed again once it is shown.
  for (engine::ContentSizeFitter* fitter : parent->gameObject()->GetComponentsInChildren<engine::ContentSizeFitter>())
    Rebuild(fitter);
}

void UIBase::ForceRefreshContentSizeFitter(engine::GameObject* parent) const {
  // Needed although the other overload checks too, since the transform is read from the parent
  // first.
  if (!parent) NullReference("ForceRefreshContentSizeFitter of no parent");
  ForceRefreshContentSizeFitter(parent->transform());
}

// The reference is taken by value so that the coroutine frame holds its own copy. If the target is
// destroyed before the routine starts, it reads as null and the loop does not run.
engine::Routine UIBase::RefreshContentSizeFitter(engine::Ref<engine::Transform> trans) {
  // Goes upward from the target to the root, so an inner fitter has its new size before the outer
  // ones that depend on it are rebuilt. Nothing is awaited, so the whole walk finishes in one
  // step.
  for (engine::Transform* t = trans.get(); t; t = t->parent()) {
    auto* fitter = t->gameObject()->GetComponent<engine::ContentSizeFitter>();
    if (fitter && !fitter->IsMarkedForDestroy()) Rebuild(fitter);
  }
  co_return;
}

void UIBase::ShowGuideArrow(engine::Vector3 startPos, engine::Transform* parent, int angle) {
  constexpr int kGuideLayer = 4000;
  if (!parent) parent = GetLayer(kGuideLayer);
  // Must come before the check below: it returns an arrow already shown to the pool, where
  // GeneratePiece can pick it up again, and clears the flag that would otherwise block the new
  // one.
  HideGuideArrow();
  if (!mIsShowGuideArrow) {
    // Without a pool no arrow appears and the flag stays false, but the board call at the end
    // still runs.
    if (PiecePool* pool = PiecePool::Instance()) {
      engine::GameObject* arrow = pool->GeneratePiece(kGuideArrowKey, {0, 0, 0}, parent, "UI");
      guideArrowGo = arrow;
      if (auto* rect = arrow->transformAs<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
        // Flattens the depth while keeping x and y, as a reused arrow may bring a z from its last
        // parent. The anchored position is set after this because writing the local position moves
        // it too. A start of (120, -40, 9) ends anchored at (120, -40) with z 0.
        engine::Vector3 local = rect->localPosition();
        rect->SetLocalPosition({local.x, local.y, 0});
        rect->SetAnchoredPosition({startPos.x, startPos.y});
      }
      // The angle is in degrees around z, so 90 is a quarter turn in the plane of the screen.
      arrow->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
      // Resets whatever scale an earlier use or the change of parent left on the pooled arrow.
      arrow->transform()->SetLocalScale({1, 1, 1});
      mIsShowGuideArrow = true;
    }
  }
  // Outside the condition on purpose of order: it runs once per call, whether or not an arrow
  // could be made.
  ports::Use<Board>().ClearObstacleWait();
}

void UIBase::HideGuideArrow() {
  if (!mIsShowGuideArrow) return;
  // An arrow destroyed elsewhere reads as null and is not pushed, so the pool does not receive a
  // dead object.
  if (engine::GameObject* arrow = guideArrowGo.get()) {
    if (PiecePool* pool = PiecePool::Instance()) pool->PushPiece(kGuideArrowKey, arrow);
  }
  // Cleared even when nothing was pushed; a flag left true would keep ShowGuideArrow from making
  // another arrow.
  mIsShowGuideArrow = false;
}
