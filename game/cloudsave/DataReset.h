#pragma once
// The data reset of an old save whose tutorial is unfinished, and its make-good gift. The main screen asks at game
// start, while the tutorial is unfinished (`ShowNotices`): a reset owed (the player record's `needDeleteUserData`)
// shows the reset notice, whose OK erases every saved record and restarts the game; a gift owed (the save
// container's "compensate") shows the gift notice, whose OK pays 100 crystals and 300 energy once.
//
// Nothing is lost on the way: "compensate" is written (whole, through the container's atomic write) before the
// erase, and the erase of every preference key is one transaction; from then to the restart no record saves. The
// gift's credit and a paid mark are written in one transaction before the flights show it; the container's entry
// goes after, and a start that finds the mark with the entry still set only clears the entry.
#include <functional>
#include <string>
#include <string_view>

namespace cloudsave {

inline constexpr int kResetGiftCrystals = 100;
inline constexpr int kResetGiftEnergy = 300;
// The preference key of the paid mark: set with the gift's credit, cleared once the container's entry is gone.
inline constexpr const char* kResetGiftPaidKey = "DataResetGiftPaid";

// Called at each step of the reset and of the gift's payment that a crash may interrupt ("noted": the gift owed
// is in the container; "erased": the erase is on the disk; "paying": the credit is made, not yet saved; "paid":
// credit and mark are on the disk, the entry not yet cleared); none in the game.
inline std::function<void(std::string_view step)> onResetStep;

// Called at game start while the tutorial is unfinished: opens the reset notice (true: the rest of the main
// screen's start-up waits for the restart) or the gift notice; false when neither is owed.
bool ShowNotices();

// The reset: analytics "new_version_compensate", "compensate" into the container, every preference key erased and
// flushed in one transaction, the restore's backup deleted, saves held, then the app restarts. False, with the
// reason and nothing erased, when the container cannot be written.
bool DeleteUserData(std::string* error = nullptr);

// Whether the make-good gift is owed (the container's "compensate"); a paid mark left by a start that ended
// between the payment and the entry's clearing finishes that clearing first.
bool ResetGiftOwed();
// Pays the gift once: credit and mark in one flush, then the entry cleared, then the mark.
void PayResetGift();

}  // namespace cloudsave
