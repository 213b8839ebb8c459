/*
 * Holds the references through which the panel's logic reaches its mask, close button, nine page
 * roots, nine tabs and the tab row. BindUI fills them by position, so the index of each control
 * must follow the template's own order.
 */
#pragma once
// The codex panel's view: its controls in template order.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/panels/UIViewBase.h"

class UICollection : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::RectTransform> m_Chracter;
  engine::Ref<engine::RectTransform> m_Building;
  engine::Ref<engine::RectTransform> m_Material;
  engine::Ref<engine::RectTransform> m_Resources;
  engine::Ref<engine::RectTransform> m_Chest;
  engine::Ref<engine::RectTransform> m_Coin;
  engine::Ref<engine::RectTransform> m_Special;
  engine::Ref<engine::RectTransform> m_EventBuilding;
  engine::Ref<engine::RectTransform> m_EventChest;
  engine::Ref<engine::Toggle> m_ChracterToggle;
  engine::Ref<engine::Toggle> m_BuildingToggle;
  engine::Ref<engine::Toggle> m_MaterialToggle;
  engine::Ref<engine::Toggle> m_ResourcesToggle;
  engine::Ref<engine::Toggle> m_ChestToggle;
  engine::Ref<engine::Toggle> m_CoinToggle;
  engine::Ref<engine::Toggle> m_SpecialToggle;
  engine::Ref<engine::Toggle> m_EventBuildingToggle;
  engine::Ref<engine::Toggle> m_EventChestToggle;
  engine::Ref<engine::RectTransform> m_TabGroup;

 protected:
  // Pages take 2 to 10 and their tabs 11 to 19 in the same order, so a tab stands nine after its
  // page: Coin is 7 and its tab 16. A control added in the middle shifts every index after it. The
  // tab names must equal those in the table of UICollectionLogic.cpp, misspelling included,
  // because tab events are matched to pages by that text.
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_Chracter, 2);
    Bind(m_Building, 3);
    Bind(m_Material, 4);
    Bind(m_Resources, 5);
    Bind(m_Chest, 6);
    Bind(m_Coin, 7);
    Bind(m_Special, 8);
    Bind(m_EventBuilding, 9);
    Bind(m_EventChest, 10);
    Bind(m_ChracterToggle, 11, "ChracterToggle");
    Bind(m_BuildingToggle, 12, "BuildingToggle");
    Bind(m_MaterialToggle, 13, "MaterialToggle");
    Bind(m_ResourcesToggle, 14, "ResourcesToggle");
    Bind(m_ChestToggle, 15, "ChestToggle");
    Bind(m_CoinToggle, 16, "CoinToggle");
    Bind(m_SpecialToggle, 17, "SpecialToggle");
    Bind(m_EventBuildingToggle, 18, "EventBuildingToggle");
    Bind(m_EventChestToggle, 19, "EventChestToggle");
    Bind(m_TabGroup, 20);
  }
};
