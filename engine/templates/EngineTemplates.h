#pragma once
// Registers every engine component that templates may name (UI, render, animation, physics) with its fields,
// so a whole panel is one JSON template. Idempotent; call it before templates are first built (the app does, at
// start). The registrations describe the program, not a run, so they outlive every App.
//
// Transform: "RectTransform" with anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition ([x, y]).
// Component fields carry the engine's own names ("fillAmount", "sortingLayerName", "interactable", ...);
// enums are written by value name ("Sliced"), colours as [r, g, b, a], references to objects of the same
// template by path ("Panel/CloseBtn"), and assets by name: an animator's "controller" ("Windows2"), a text's
// "font".
namespace engine {

void RegisterEngineTemplates();

}  // namespace engine
