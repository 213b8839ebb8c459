// A main-island frame's share of motion: N piece views each with a looping tween, an animator and a hit area,
// gestures listening, one point cast per frame (the budget for the whole frame with 300 pieces is 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void BM_MotionFrame(benchmark::State& state) {
  App app;
  auto controller = std::make_shared<AnimatorController>("Piece");
  // One controller and one clip serve all the pieces, so the setup does not grow a clip per piece.
  controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* piece = GameObject::Create("piece");
    // Rows of 20, one unit apart: piece 150 stands at (10, 7), the nearest to the point cast
    // below. With 100 pieces the rows end at y = 4, with 300 at y = 14.
    piece->transform()->SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    piece->AddComponent<BoxCollider2D>();
    piece->AddComponent<Animator>()->SetController(controller);
    Tweens::PunchScale(piece->transform(), {0.1f, 0.1f, 0}, 0.5f).SetLoops(-1, LoopType::Restart);
  }
  Gestures::OnFingerDown([](Finger&) {});
  // One step outside the loop keeps the first frame's work out of the figures.
  app.Step();
  for (auto _ : state) {
    app.Step();
    benchmark::DoNotOptimize(Physics2D::PointCast({10.2f, 7.3f}));
  }
  // Counts a piece in a frame as one item, so the rates for 100 and 300 pieces can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MotionFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SequenceFlights(benchmark::State& state) {
  App app;
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> icons;
  for (auto _ : state) {
    state.PauseTiming();
    // Clears the last round off the clock. The tweens are killed before the icons they move are
    // destroyed, and the step runs a frame between the destruction and the new icons. The first
    // round finds nothing to clear.
    Tweens::KillAll();
    for (GameObject* g : icons) Object::Destroy(g);
    icons.clear();
    app.Step();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      GameObject* icon = GameObject::Create("icon");
      icons.push_back(icon);
      Tweens::NewSequence()
          .Append(Tweens::Path(icon->transform(), {{1, 2, 0}, {3, 0, 0}, {5, 5, 0}}, 1.0f))
          .Join(Tweens::Scale(icon->transform(), 0.5f, 1.0f))
          .AppendCallback([] {});
    }
    // The timed part is both starting the n sequences and their first ten frames, not the whole
    // flight.
    for (int f = 0; f < 10; ++f) app.Step();
  }
}
BENCHMARK(BM_SequenceFlights)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
