/*
 * Builds a timeline of parts and callbacks and drives it. The Sequence methods place items and
 * keep two running values, the total duration and lastInsert, the start time that Join uses. Once
 * started, the items are sorted, and Apply turns the sequence's position into a timeline time and
 * moves the parts there, with lastTime marking how far the previous call got. Parts must be added
 * before the start, since Insert and the other editing calls refuse or do nothing after it.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

bool SequenceCore::Startup() {
  // The sort is stable, so items with equal start times run in the order they were added, such as
  // a callback appended just before a tween.
  std::stable_sort(items.begin(), items.end(),
                   [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
  return true;
}

void SequenceCore::Apply() {
  float s = 0;
  // A timeline of zero length stays at time 0, which also avoids dividing by zero.
  if (duration > 0) {
    float p = Backwards() ? duration - position : position;
    s = Eased(p / duration) * duration;
  }
  // A negative lastTime marks a fresh loop, which counts as forward.
  const bool forward = lastTime < 0 || s >= lastTime;
  if (forward) {
    // A callback may end the sequence, so active is tested again for each item.
    for (size_t i = 0; i < items.size() && active; ++i) {
      SequenceItem& item = items[i];
      if (!item.core) {
        // Fires when the start lies after lastTime and up to s, so later frames do not repeat it.
        // Time 0 is included because BeginLoop sets lastTime to -1. The backward branch skips
        // callbacks.
        if (lastTime < item.start && item.start <= s) Call(item.callback, "sequence callback");
        continue;
      }
      Core& c = *item.core;
      if (!c.active) continue;
      float local = s - item.start - c.delay;
      if (local < 0 || (c.complete && local >= c.FullDuration())) continue;
      GotoTime(c, local);
    }
  } else {
    // Goes from last to first so that, when two parts move the same value, the earlier one writes
    // last and its value stands.
    for (size_t i = items.size(); i-- > 0 && active;) {
      SequenceItem& item = items[i];
      if (!item.core || !item.core->active || !item.core->startupDone) continue;
      Core& c = *item.core;
      // A part whose start has been passed going backwards is held at its own time 0 rather than
      // left partway.
      float local = std::max(0.0f, s - item.start - c.delay);
      if (c.complete && local >= c.FullDuration()) continue;
      GotoTime(c, local);
    }
  }
  lastTime = s;
}

void SequenceCore::BeginLoop(bool rewind) {
  if (!rewind) return;
  for (size_t i = items.size(); i-- > 0 && active;) {
    SequenceItem& item = items[i];
    if (item.core && item.core->active && item.core->startupDone) GotoTime(*item.core, 0);
  }
  lastTime = -1;
}

bool SequenceCore::Insert(float at, const std::shared_ptr<Core>& part) {
  if (startupDone) {
    Log::Warning("A sequence that has started cannot take more parts");
    return false;
  }
  if (!part || !part->active) {
    Log::Warning("Ignored a sequence part that is null or has ended");
    return false;
  }
  if (part->nested || part->playedOnce || part.get() == this) {
    Log::Warning("Ignored a sequence part that is already running or inside a sequence");
    return false;
  }
  // Finding the part among the enclosing sequences would close a ring of parents.
  for (auto p = parent.lock(); p; p = p->parent.lock())
    if (p == part) {
      Log::Warning("A sequence cannot contain itself");
      return false;
    }
  part->nested = true;
  part->parent = weak_from_this();
  if (part->loops < 0) Log::Warning("A tween looping for ever inside a sequence plays once");
  items.push_back({part, at, nullptr});
  // A part at 1 with a delay of 0.25 and 0.5 of playing ends at 1.75. One that ends earlier than
  // the timeline leaves the length alone.
  duration = std::max(duration, at + part->delay + part->FullDuration());
  return true;
}

void SequenceCore::Shift(float by) {
  for (auto& item : items) item.start += by;
}

}  // namespace engine::tween_detail

namespace engine {

using tween_detail::SequenceCore;

SequenceCore* Sequence::seq() const {
  return core_ && core_->kind == tween_detail::Kind::Sequence ? static_cast<SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = seq()) {
    // Read before Insert, which can raise the duration. A refused part leaves lastInsert as it
    // was.
    float at = s->duration;
    if (s->Insert(at, tween.core())) s->lastInsert = at;
  }
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  auto* s = seq();
  const auto& part = tween.core();
  if (!s || !part || s->startupDone) return Insert(0, tween);
  float by = part->delay + (part->loops < 0 ? part->duration : part->FullDuration());
  // The others must move before the new part goes in, or it would be shifted too. The copy puts
  // them back if Insert refuses.
  std::vector<tween_detail::SequenceItem> before = s->items;
  s->Shift(by);
  if (!s->Insert(0, part)) {
    s->items = std::move(before);
    return *this;
  }
  s->duration += by;
  s->lastInsert = 0;
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // lastInsert is left alone, so several joins in a row share one start time.
  if (auto* s = seq()) s->Insert(s->lastInsert, tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto* s = seq())
    if (s->Insert(atTime, tween.core())) s->lastInsert = atTime;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* s = seq();
  if (!s || s->startupDone) return *this;
  // An interval adds no item, only length. A Join after it starts where the interval starts.
  s->lastInsert = s->duration;
  s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = seq();
  if (!s || s->startupDone) return *this;
  seconds = std::max(0.0f, seconds);
  s->Shift(seconds);
  s->duration += seconds;
  s->lastInsert = 0;
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
  auto* s = seq();
  if (!s || s->startupDone) return *this;
  // The null core is what tells Apply that this item is a callback.
  s->items.push_back({nullptr, atTime, std::move(callback)});
  s->duration = std::max(s->duration, atTime);
  s->lastInsert = atTime;
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  auto* s = seq();
  if (!s) return *this;
  return InsertCallback(s->duration, std::move(callback));
}

}  // namespace engine
