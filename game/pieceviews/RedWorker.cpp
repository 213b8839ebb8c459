/*
 * Brings red workers to pieces with work and settles the time they contribute. Pull sends a worker
 * to the host's tile; the host then passes it to Take, which starts the task and, once the worker
 * has shrunk, calls the host's own booking, usually Book. Nothing is stored here: the busy flag
 * belongs to the host and the bank to the worker's model, as its delay. Timers and bubbles outlive
 * the calls that set them up, so their callbacks check through Refs that the pieces still exist.
 */
#include "game/pieceviews/RedWorker.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/MergeObject.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/TimeLeft.h"
#include "game/services/analytics/AnalyticsValue.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/ViewParts.h"
#include "game/pieceviews/logic/WorkerTask.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/TimerManager.h"

namespace red_worker {

void Pull(UIPiece& host, int needTime, const std::function<void()>& beforeSend) {
  UIMap* map = view_parts::Map();
  BoardPiece* worker = map ? UIBoostWR::FindFree(*map, needTime) : nullptr;
  if (!worker) return;
  // Runs only once a worker has been found, so without one the host's bubbles stay open.
  if (beforeSend) beforeSend();
  UIBoostWR::SendTo(*map, *worker, host, host.Tile());
}

UIBuildingTipsLogic* OfferBuild(UIPiece& host, engine::Vector3 at, int needTime, std::function<void()> start,
                                std::function<void()> close) {
  engine::Ref<UIPiece> self(&host);
  return UIBuildingTipsLogic::Create(
      at, needTime,
      [self, start, close] {
        if (!self) return;
        start();
        close();
      },
      [self, needTime, close] {
        if (UIPiece* v = self.get()) Pull(*v, needTime, close);
      });
}

bool AnyCovers(const std::vector<BoardPiece*>& redWorkers, int needTime) {
  if (needTime <= 0) return false;
  for (BoardPiece* piece : redWorkers) {
    const MergeObject* w = BoardPiece::DataOf(piece);
    // A bank equal to the need is enough: for 60 seconds, a bank of 60 counts and one of 59 does
    // not. The data check skips a piece without a model.
    if (UIBoostWR::IsFree(piece) && w && w->delay >= needTime) return true;
  }
  return false;
}

bool FlagsForBuild(const std::vector<BoardPiece*>& redWorkers, int needTime) {
  return AnyCovers(redWorkers, needTime) && DataUser::Instance()->GetDataUser().curWorker == 0;
}

void SetFlag(engine::Ref<engine::GameObject>& flag, bool on, engine::Transform* host, engine::Vector3 at,
             std::optional<float> scale) {
  constexpr const char* kFlagKey = "RedWorkerEffect";
  if (!on) {
    view_parts::PushEffect(kFlagKey, flag);
    return;
  }
  // Keeps a second effect from being stacked on a standing one. The flag is set only when an
  // effect was really obtained, so a call that got none can be repeated.
  if (flag) return;
  if (engine::GameObject* shown = view_parts::LoopEffect(kFlagKey, at, host)) {
    if (scale) shown->transform()->SetLocalScale({*scale, *scale, *scale});
    flag = shown;
  }
}

bool Take(const Visit& visit, UIBoostWR& worker) {
  engine::Ref<UIPiece> self(&visit.host);
  visit.busy = true;
  // The address of the host's own flag is captured, not `visit`, which may be gone when the timer
  // fires. It points into the host, so it is written only while the host exists.
  bool* busy = &visit.busy;
  TimerManager::Add(kGuardSeconds, [self, busy](int) {
    if (self) *busy = false;
  });
  worker.UseWorker();
  const int remaining = visit.start();
  const int bank = worker.Bank();
  // A bank of 100 against 30 seconds is not used up and reports 30; a bank of 20 against 30 is,
  // and reports 20. A bank of 100 against 99 leaves exactly 1 and still counts as not used up.
  const bool usedUp = bank - remaining < 1;
  TAEvent::SendEvent("red_worker_use", {{"item_id", AnalyticsValue(visit.host.obid)},
                                        {"change_type", AnalyticsValue(std::string(visit.changeType))},
                                        {"change_num", AnalyticsValue(usedUp ? bank : remaining)}});
  engine::Tweens::Scale(worker.transform(), 0.0f, UIBoostWR::kShrinkSeconds).SetTarget(&worker);
  engine::Ref<UIBoostWR> held(&worker);
  // Timed to the shrink above, so the booking happens when the worker is out of sight. `book` is
  // copied into the callback because the Visit need not live that long.
  TimerManager::Add(UIBoostWR::kShrinkSeconds, [self, held, book = visit.book, remaining, bank](int) {
    if (self) {
      book(held.get(), remaining, bank);
    } else if (UIBoostWR* w = held.get()) {
      // The host left meanwhile: the red worker comes back with its bank untouched.
      w->UpdateTime(nullptr);
    }
  });
  return usedUp;
}

bool Book(UIPiece& host, UIBoostWR& worker, int32_t* start, int remaining, int bank) {
  // Judged now, after the shrink, not when the worker was taken, since the task can end in
  // between.
  const bool running = start && *start > 0;
  if (running) {
    const worker_task::Booking booking = worker_task::BookRedWorker(remaining, bank);
    // A start after now (the clock set back) counts as just started, so the bank's seconds are not spent on it.
    *start = time_left::CountedStart(*start, view_parts::Now()) + booking.startShift;
    worker.data->delay = booking.bankLeft;
    host.Save();
  }
  // Saved after the bank has been changed, so the stored model holds what is left.
  worker.Save();
  worker.UpdateTime(host.Tile());
  return running;
}

}  // namespace red_worker
