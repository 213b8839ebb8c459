#pragma once
// The advertisement layer's own copy of the singleton base: the same contract, with its own log lines.
#include "game/foundation/Singleton.h"

namespace ZenkorSDK {
template <class T>
class Singleton : public singleton_detail::SingletonBase<T, singleton_detail::SdkPolicy> {};
}  // namespace ZenkorSDK
