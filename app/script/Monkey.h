#pragma once
// A monkey session: seeded random fingers anywhere on the window (taps, and drags through a few random points,
// with random pauses) for about `frames` frames, then checks that no figure fell below zero and that nothing but
// `ignoring` texts was logged as an error. The same seed gives the same script.
#include <string>
#include <vector>

namespace script {

std::string MonkeyScript(unsigned seed, int frames, int width, int height, const std::vector<std::string>& ignoring);

}  // namespace script
