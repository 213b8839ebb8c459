#include "game/startup/TimerManager.h"

#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace {

constexpr int kWheels = 4;
constexpr int64_t kJiffyUs = TimerManager::jiffies_msec * 1000;
constexpr int32_t kNone = -1;

struct Timer {
  int32_t sn = 0;
  int64_t cycle = 0;     // ms; below 1 = one-shot
  int64_t deadline = 0;  // ms on the wheel clock
  std::function<bool(int)> handler;
  bool deleted = false;
  bool due = false;  // in the due list of the running tick: freed only once that list is done with it
  int16_t wheel = kNone;
  int16_t slot = kNone;
  int32_t prev = kNone;
  int32_t next = kNone;
};

// Slots are intrusive lists over the timer pool, so cancelling touches one list in constant time.
struct Slot {
  int32_t first = kNone;
  int32_t last = kNone;
};

struct Wheel {
  int head = 0;  // next slot to come due, 0 to 256
  int64_t dialSize = 0;
  int64_t timeRange = 0;
  std::array<Slot, TimerManager::dial_scale> vecDial{};
};

// The wheel lives for one run of the app; a restart builds it anew.
struct WheelState final : engine::Module {
  bool inited = false;
  int32_t nextSn = 0;
  // Time is held in whole microseconds: a float clock would lose the 20 ms grain within a day of play.
  int64_t nowUs = 0;
  int64_t pileUs = 0;
  std::array<Wheel, kWheels> wheels{};
  std::unordered_map<int32_t, int32_t> mapSnTimer;  // id -> pool index
  std::deque<Timer> pool;                           // a deque keeps a running handler in place while others add
  std::vector<int32_t> freeList;
  std::vector<int32_t> executeTimers;
};

WheelState& S() { return engine::Use<WheelState>(); }

int64_t NowMs() { return S().nowUs / 1000; }

// Seconds to whole milliseconds as a single-precision product truncated toward zero, kept finite.
int64_t ToMs(float seconds) {
  float ms = seconds * 1000.0f;
  if (std::isnan(ms)) return 0;
  constexpr float kLimit = 1e15f;
  if (ms >= kLimit) return static_cast<int64_t>(kLimit);
  if (ms <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(ms);
}

int32_t NewTimer() {
  auto& s = S();
  if (!s.freeList.empty()) {
    int32_t idx = s.freeList.back();
    s.freeList.pop_back();
    return idx;
  }
  s.pool.emplace_back();
  return static_cast<int32_t>(s.pool.size() - 1);
}

void FreeTimer(int32_t idx) {
  S().pool[idx] = Timer{};
  S().freeList.push_back(idx);
}

void Append(Slot& slot, int32_t idx, int wheel, int slotIndex) {
  Timer& t = S().pool[idx];
  t.wheel = static_cast<int16_t>(wheel);
  t.slot = static_cast<int16_t>(slotIndex);
  t.prev = slot.last;
  t.next = kNone;
  if (slot.last != kNone) S().pool[slot.last].next = idx;
  else slot.first = idx;
  slot.last = idx;
}

void Unlink(int32_t idx) {
  auto& s = S();
  Timer& t = s.pool[idx];
  if (t.wheel == kNone) return;
  Slot& slot = s.wheels[t.wheel].vecDial[t.slot];
  if (t.prev != kNone) s.pool[t.prev].next = t.next;
  else slot.first = t.next;
  if (t.next != kNone) s.pool[t.next].prev = t.prev;
  else slot.last = t.prev;
  t.wheel = t.slot = kNone;
  t.prev = t.next = kNone;
}

// Takes a slot's timers out in filing order, leaving the slot empty.
std::vector<int32_t>& TakeSlot(Wheel& wheel, int slotIndex, std::vector<int32_t>& out) {
  auto& s = S();
  Slot& slot = wheel.vecDial[slotIndex];
  for (int32_t idx = slot.first; idx != kNone;) {
    Timer& t = s.pool[idx];
    int32_t next = t.next;
    t.wheel = t.slot = kNone;
    t.prev = t.next = kNone;
    out.push_back(idx);
    idx = next;
  }
  slot = Slot{};
  return out;
}

void innerAdd(int64_t deadline, int32_t idx) {
  auto& s = S();
  s.pool[idx].deadline = deadline;
  int64_t remaining = std::max<int64_t>(0, deadline - NowMs());
  int w = 0;
  while (w < kWheels - 1 && s.wheels[w].timeRange <= remaining) ++w;
  Wheel& wheel = s.wheels[w];
  int64_t offset = (remaining + TimerManager::jiffies_msec - wheel.dialSize) / wheel.dialSize;
  int slot = static_cast<int>((wheel.head + offset) % TimerManager::dial_scale);
  Append(wheel.vecDial[slot], idx, w, slot);
}

// Refiles the next slot of the wheel above `w` after wheel `w` has completed a turn.
void Cascade() {
  auto& s = S();
  std::vector<int32_t> moving;
  for (int k = 0; k < kWheels; ++k) {
    Wheel& wheel = s.wheels[k];
    if (wheel.head != TimerManager::dial_scale) break;
    wheel.head = 0;
    if (k + 1 >= kWheels) break;
    Wheel& upper = s.wheels[k + 1];
    moving.clear();
    TakeSlot(upper, upper.head++, moving);
    // Deleted timers were unlinked by Delete, so every timer here is live.
    for (int32_t idx : moving) innerAdd(s.pool[idx].deadline, idx);
  }
}

void RunDue() {
  auto& s = S();
  // Handlers only file new timers into the wheels, so this list does not grow while it is walked.
  for (size_t i = 0; i < s.executeTimers.size(); ++i) {
    int32_t idx = s.executeTimers[i];
    Timer& t = s.pool[idx];
    if (t.deleted) {  // Delete already dropped its id
      FreeTimer(idx);
      continue;
    }
    const int32_t sn = t.sn;
    // A handler that throws ends its timer.
    const bool again =
        engine::ContainedOr(false, [sn] { return "timer " + std::to_string(sn); }, [&] { return t.handler(sn); });
    Timer& after = s.pool[idx];
    if (after.deleted) {
      FreeTimer(idx);
    } else if (!again || after.cycle < 1) {
      s.mapSnTimer.erase(sn);
      FreeTimer(idx);
    } else {
      after.due = false;
      innerAdd(NowMs() + after.cycle, idx);
    }
  }
  s.executeTimers.clear();
}

}  // namespace

void TimerManager::Init() {
  auto& s = S();
  if (s.inited) return;
  int64_t dial = jiffies_msec;
  for (int i = 0; i < kWheels; ++i) {
    s.wheels[i] = Wheel{};
    s.wheels[i].dialSize = dial;
    s.wheels[i].timeRange = dial * dial_scale;
    dial *= dial_scale;
  }
  s.mapSnTimer.clear();
  s.executeTimers.reserve(16);
  s.inited = true;

  engine::App* app = engine::App::Current();
  if (!app) {
    engine::Log::Warning("TimerManager.Init without a running app: the wheel only moves through tick()");
    return;
  }
  Instance();
  app->AddStep(engine::Slot::Timers, [] { tick(engine::Time::unscaledDeltaTime()); });
}

bool TimerManager::inited() { return S().inited; }

int TimerManager::Add(float delay, std::function<void(int)> handler) {
  return Add(delay, 0.0f, [handler = std::move(handler)](int id) {
    if (handler) handler(id);
    return false;
  });
}

int TimerManager::Add(float delay, float cycle, std::function<bool(int)> handler) {
  auto& s = S();
  if (!s.inited) return -1;
  int32_t idx = NewTimer();
  Timer& t = s.pool[idx];
  t.sn = ++s.nextSn;
  t.cycle = ToMs(cycle);
  t.handler = handler ? std::move(handler) : [](int) { return false; };
  s.mapSnTimer[t.sn] = idx;
  const int sn = t.sn;
  innerAdd(ToMs(delay) + NowMs(), idx);
  return sn;
}

void TimerManager::Delete(int id) {
  auto& s = S();
  if (!s.inited) return;
  auto it = s.mapSnTimer.find(id);
  if (it == s.mapSnTimer.end()) return;
  int32_t idx = it->second;
  s.mapSnTimer.erase(it);
  Timer& t = s.pool[idx];
  t.deleted = true;
  Unlink(idx);
  if (!t.due) FreeTimer(idx);
}

void TimerManager::DeleteAll() {
  auto& s = S();
  if (!s.inited) return;
  std::vector<int32_t> all;
  all.reserve(s.mapSnTimer.size());
  for (auto& [sn, idx] : s.mapSnTimer) all.push_back(idx);
  for (int32_t idx : all) {
    s.pool[idx].deleted = true;
    Unlink(idx);
  }
  s.mapSnTimer.clear();
  for (int32_t idx : all)
    if (!s.pool[idx].due) FreeTimer(idx);
}

bool TimerManager::IsExist(int id) {
  auto& s = S();
  return s.inited && s.mapSnTimer.count(id) != 0;
}

void TimerManager::tick(float dt) {
  auto& s = S();
  if (!s.inited) return;
  if (!(dt > 0)) dt = 0;  // negative or NaN frame times add nothing
  const int64_t dtUs = std::llround(static_cast<double>(dt) * 1e6);
  s.nowUs += dtUs;
  s.pileUs += dtUs;
  const int64_t jiffies = s.pileUs / kJiffyUs;
  s.pileUs -= jiffies * kJiffyUs;

  Wheel& finest = s.wheels[0];
  for (int64_t j = 0; j < jiffies; ++j) {
    const size_t before = s.executeTimers.size();
    TakeSlot(finest, finest.head++, s.executeTimers);
    for (size_t i = before; i < s.executeTimers.size(); ++i) s.pool[s.executeTimers[i]].due = true;
    Cascade();
  }
  RunDue();
}

int64_t TimerManager::now() { return NowMs(); }
