#pragma once
// The piece views' registrations: their template types (once per program, after the engine's) and, per run,
// what they give the pools and the board.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class MergeObject;
class UIPiece;
struct PieceViewRequest;

namespace pieceviews {
// The parts of the piece and bubble templates and of the panels the views make themselves (timers, tips, the
// ship, the long-press card, the magic ball's), by the names the templates use. The panels the views open by
// module are registered by pieceview_panels::RegisterPanels.
void RegisterTemplateTypes();
// Installs the piece views' port (the board makes and releases its views through it, and the piece pool tells
// piece views from the other components of a pooled object) and fills the views' own hooks from the board.
void InstallPorts();
// The part of Init for the views' arrows: the camera glide to a piece.

// Adds a view of a model to a pooled object at a position under the board's piece layer (UIPiece::CreateKind).
using MakeView = std::function<UIPiece*(engine::Transform* parent, MergeObject* model, engine::Vector3 position)>;
// The view of the board's request, taking its model, placed on its tile or jumping in from the start tile; the
// board links it and then calls its Init. `make` gives the view class (tests have their own); by default the
// model's kind has its own.
UIPiece* CreatePieceView(PieceViewRequest& request, const MakeView& make = nullptr);
}  // namespace pieceviews
