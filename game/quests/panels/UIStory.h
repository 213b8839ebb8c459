/*
 * Names the controls of the story dialogue prefab as typed references and binds them by index; the
 * deriving panel reads them and holds the behaviour.
 */
#pragma once
// The story dialogue panel's view: its controls in template order.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIStory : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_MaskBtn;
  engine::Ref<engine::RectTransform> m_Avatar2;
  engine::Ref<engine::RectTransform> m_Avatar3;
  engine::Ref<engine::RectTransform> m_Avatar1;
  engine::Ref<engine::RectTransform> m_Avatar4;
  engine::Ref<engine::Text> m_LeftSpeakContent;
  engine::Ref<engine::Text> m_LeftCurrentSpeak;
  engine::Ref<engine::RectTransform> m_LeftSpeak;
  engine::Ref<engine::Text> m_RightSpeakContent;
  engine::Ref<engine::Text> m_RightCurrentSpeak;
  engine::Ref<engine::RectTransform> m_RightSpeak;

 protected:
  void BindUI() override {
    // The index is the control's place in the template, which does not follow the avatar numbers:
    // m_Avatar2 and m_Avatar3 come before m_Avatar1. OnClick compares against the name given here.
    Bind(m_MaskBtn, 0, "MaskBtn");
    Bind(m_Avatar2, 1);
    Bind(m_Avatar3, 2);
    Bind(m_Avatar1, 3);
    Bind(m_Avatar4, 4);
    Bind(m_LeftSpeakContent, 5);
    Bind(m_LeftCurrentSpeak, 6);
    Bind(m_LeftSpeak, 7);
    Bind(m_RightSpeakContent, 8);
    Bind(m_RightCurrentSpeak, 9);
    Bind(m_RightSpeak, 10);
  }
};
