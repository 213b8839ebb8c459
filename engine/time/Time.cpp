/*
 * Answers game code's questions about time from one TimeState held by the running App. Each call
 * fetches that state again through detail::TimeData, so App::Running has to work whenever one is
 * made.
 */
#include "engine/time/Time.h"

#include "engine/core/App.h"

namespace engine {

namespace detail {
TimeState& TimeData() { return App::Running().time(); }
}  // namespace detail

// During a fixed step this and time() switch to the fixed clock, so the same game code can run in
// either kind of step.
float Time::deltaTime() { return detail::TimeData().inFixed ? detail::TimeData().fixedDeltaTime : detail::TimeData().deltaTime; }
float Time::unscaledDeltaTime() { return detail::TimeData().unscaledDeltaTime; }
double Time::time() { return detail::TimeData().inFixed ? detail::TimeData().fixedTime : detail::TimeData().time; }
double Time::unscaledTime() { return detail::TimeData().unscaledTime; }
float Time::timeScale() { return detail::TimeData().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { detail::TimeData().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return detail::TimeData().fixedDeltaTime; }
double Time::fixedTime() { return detail::TimeData().fixedTime; }
float Time::maximumDeltaTime() { return detail::TimeData().maximumDeltaTime; }
int Time::frameCount() { return detail::TimeData().frameCount; }
double Time::realtimeSinceStartup() { return detail::TimeData().realtime; }
// Reads the frame time even during a fixed step, unlike time().
double Time::timeSinceLevelLoad() { return detail::TimeData().time - detail::TimeData().levelLoadTime; }
bool Time::inFixedTimeStep() { return detail::TimeData().inFixed; }

}  // namespace engine
