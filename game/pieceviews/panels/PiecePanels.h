#pragma once
// The piece panels' registration: their template types and panel classes, once per program after the piece
// views' (pieceviews::RegisterTemplateTypes).

namespace pieceview_panels {
// Every panel of this library: the chests and starter packs, the castle's, the speed-up, the ship reward and
// info panels, the tips and the character and order panels.
void RegisterPanels();
// The part of it for the castle's panels (UICastlePanels.cpp).
void RegisterCastlePanels();
// The part of it for the character and order panels: character unlocked, buy ingredients, new recipe and the
// max level tip (UIOrderPanels.cpp).
void RegisterOrderPanels();
}  // namespace pieceview_panels
