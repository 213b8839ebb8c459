#pragma once
// The keyed stock the piece view pool and the effect pool share: idle copies listed by key in order of first use,
// and the release that destroys a taken stock one copy per frame.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

using PooledList = std::vector<engine::Ref<engine::GameObject>>;
using PoolStock = std::vector<std::pair<std::string, PooledList>>;

// The list of `key`, or null.
PooledList* FindPooled(PoolStock& stock, std::string_view key);
// The live copies listed under `key`, in the order they will be handed out.
std::vector<engine::GameObject*> LivePooled(const PoolStock& stock, std::string_view key);
// Destroys the copies of `stock`: one per step, with one further step per key; `done` runs in the last step.
engine::Routine ReleaseStock(PoolStock stock, std::function<void()> done);
