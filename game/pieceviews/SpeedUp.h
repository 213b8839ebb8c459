#pragma once
// A tap on a running worker task: below 31 s left it finishes at once and free, otherwise the speed-up panel
// (module 20) is asked with the seconds left, the finish, the day-pricing flag and the view; while that panel is
// not in the game a warning names the piece and nothing else happens. True when the panel was asked.
#include <functional>
#include <string>

class UIPiece;

namespace pieceviews {
bool FinishOrOfferSpeedUp(int remaining, UIPiece* opener, const std::string& what, std::function<void()> finish);
}  // namespace pieceviews
