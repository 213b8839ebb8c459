#pragma once
// The piece views' registrations: their template types (once per program, after the engine's) and, per run,
// what they give the pools and the board.
namespace PieceViews {
// The parts of the piece and bubble templates and the collect panel, by the names the templates use.
void RegisterTemplateTypes();
// Fills the board's view hooks (making, reading, releasing and purpling views) and tells the piece pool which
// components are piece views (so a pooled object loses them).
void Init();
// The merge's part of Init: the preview, fade and hiding of merged pieces, and the loot drop's appearances.
void InitMerge();
// The board's touch and drag hooks: the view's drag, bubble, look and move steps.
void InitTouch();
// The board's fog and guidance hooks (arrows, fog lifting, loot tips); called by Init.
void InitFog();
// The board's shovel hook (the clearing animation); called by Init.
void InitShovel();
}  // namespace PieceViews
