/*
 * Steps an App in quarter seconds and checks the two ways an effect ends: by its own duration, and
 * by Stop on a looping one. Both wait for the living particles before the stop action runs.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Built hidden, like an effect template, so its settings are in place when it wakes.
ParticleSystem* Effect(GameObject* go, float duration, bool loop, float lifetime) {
  go->SetActive(false);
  auto* p = go->AddComponent<ParticleSystem>();
  p->main.duration = duration;
  p->main.loop = loop;
  p->main.startLifetime = lifetime;
  return p;
}

TEST(ParticleSystem, ATimedEffectPlaysOnActivationEmitsThenDrainsAndActsOnStop) {
  App app;
  GameObject* go = GameObject::Create("burst");
  ParticleSystem* p = Effect(go, 1.0f, false, 0.5f);
  p->main.stopAction = ParticleSystem::StopAction::Destroy;
  // Turns false once the object is destroyed, whereas go and p would be left dangling.
  Ref<GameObject> ref(go);
  EXPECT_TRUE(p->isStopped());
  go->SetActive(true);
  EXPECT_TRUE(p->isEmitting());
  app.RunFor(0.75, 0.25f);
  EXPECT_FLOAT_EQ(p->time(), 0.75f);
  // Now at 1.25 s: emission ended at 1.0 and the last particles live until 1.5.
  app.RunFor(0.5, 0.25f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->IsAlive()) << "particles still live";
  app.RunFor(0.25, 0.25f);
  EXPECT_FALSE(ref) << "stopped at 1.5 s and destroyed itself";
}

TEST(ParticleSystem, LoopingStopsOnlyWhenToldAndChildrenFollowTheParent) {
  App app;
  GameObject* root = GameObject::Create("fx");
  GameObject* child = GameObject::Create("sparks", root->transform());
  ParticleSystem* p = Effect(root, 1.0f, true, 0.25f);
  p->main.playOnAwake = false;
  // Keeps the default duration and lifetime of 5 s, so it outlives its parent's 0.25 s of
  // particles.
  ParticleSystem* c = child->AddComponent<ParticleSystem>();
  c->main.playOnAwake = false;
  root->SetActive(true);
  int stopped = 0;
  p->main.stopAction = ParticleSystem::StopAction::Callback;
  p->onStopped = [&] { ++stopped; };
  p->Play();
  EXPECT_TRUE(c->isPlaying());
  app.RunFor(2.5, 0.25f);
  EXPECT_TRUE(p->isEmitting());
  // 2.5 s elapsed, modulo a duration of 1.
  EXPECT_FLOAT_EQ(p->time(), 0.5f) << "wraps within its duration";
  p->Stop();
  EXPECT_TRUE(p->IsAlive());
  // Stop came at 2.5 s, so this one step uses up the lifetime and the callback fires once.
  app.RunFor(0.25, 0.25f);
  EXPECT_TRUE(p->isStopped());
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(p->IsAlive()) << "the child's particles live longer (5 s)";
  EXPECT_FALSE(p->IsAlive(false));
  // Stop already ended the child's emission; without that, Clear would leave it playing.
  p->Clear();
  EXPECT_FALSE(p->IsAlive());

  p->Play();
  root->SetActive(false);  // hiding an effect stops and clears it
  EXPECT_TRUE(p->isStopped());
  EXPECT_TRUE(c->isStopped());
}

}  // namespace
