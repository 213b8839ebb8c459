#pragma once
// Tests: the engine log lines written while it lives (engine/core/testing/LogCapture.h).
#include "engine/core/testing/LogCapture.h"

using LogCapture = engine::testing::LogCapture;
