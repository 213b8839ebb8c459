#pragma once
// One piece of a run's state for the app-lifetime tests: how the first App changes it, and how the second App
// must find it.
#include <functional>
#include <vector>

struct LifetimeCase {
  const char* name;
  std::function<void()> use;
  std::function<bool()> clean;
};

// The text engine's cases, kept in a source of their own (its sprite types cannot share one with the asset ones).
std::vector<LifetimeCase> TextLifetimeCases();
