#pragma once
// The cloud store's and the login's way to call back in a later frame, on the main thread (the Update slot),
// never inside the call that asked: a completion known at once, or a retry after its pause of unscaled seconds.
#include <functional>

namespace engine {
void CloudLater(double seconds, std::function<void()> call);
}  // namespace engine
