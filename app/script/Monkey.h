#pragma once
// A monkey session: seeded random fingers for about `frames` frames, with random pauses: taps and drags mostly on
// the given board tiles (where the pieces are), taps on whatever button is shown (so the panels a piece opens are
// pressed through), long presses, and now and then a tap or a pan anywhere on the window. The invariants are
// checked every `watchEvery` frames and at the end, and the log must hold no error but `ignoring` texts. The same
// options give the same script.
#include <string>
#include <utility>
#include <vector>

namespace script {

struct MonkeyOptions {
  unsigned seed = 1;
  int frames = 3000;
  int width = 1080, height = 1920;
  std::vector<std::pair<int, int>> tiles;  // board tiles (x, y); none: every finger lands anywhere
  std::vector<std::string> ignoring;
  int watchEvery = 60;
};

std::string MonkeyScript(const MonkeyOptions& options);

// A board save ("DataMapSave" text) whose clock fields (the starts of builds, cuts, digs, growths and rests) are
// kept as seconds before the run, made absolute: a negative value becomes `now` plus it, so a fixture can hold a
// build or a growth that is under way whenever it is played. Other values stay.
std::string BoardSaveAt(const std::string& save, int now);

}  // namespace script
