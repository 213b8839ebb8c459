#pragma once
// The tuning records of the reward flights, piece jumps and event-island jumps. Their values live in the
// content's tuning assets ("MaterialData", "CoinsData", "AnimationData", "LandData"); fields an asset leaves out
// keep the defaults below.
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "engine/tween/AnimationCurveJson.h"

// Read by the icon flights to the order and codex buttons ("MaterialData") and the coin rebound ("CoinsData").
struct MaterialScriptableObject {
  engine::AnimationCurve animCurve, animCurve2, ExpCurve, ManaCurve, coinCurve, EnergeCurve, ForeTween, ForceUpY,
      ForeDownY;
  std::vector<engine::Vector3> manaOffsetVec3, energeOffsetVec3, coinOffsetVec3, ExpOffsetVec3, DiamonOffsetVec3;
  float ManeMinScale = 0, ManaMaxScale = 0, ManaAniTime = 0;
  float CoinMinScale = 0, CoinMaxScale = 0, CoinAniTime = 0;
  float ExpMinScale = 0, ExpMaxScale = 0, ExpAniTime = 0;
  float DiamonMinScale = 0, DiamonMaxScale = 0, DiamonAniTime = 0;
  float EnergeMinScale = 0, EnergeMaxScale = 0, EnergeAniTime = 0;
  float scalePoint1Time = 0, scalePoint2Time = 0;
  float MaxScale = 0, MinScale = 0, StartScale = 0;
  float XOffset = 0, YOffset = 0;
  float Timer = 0;
  float Rebound = 0;
  float MaxScaleTimer = 0;  // share of Timer spent growing to MaxScale
  float Angle = 0;
  JSON_RECORD(MaterialScriptableObject, animCurve, animCurve2, ExpCurve, ManaCurve, coinCurve, EnergeCurve, ForeTween,
              ForceUpY, ForeDownY, manaOffsetVec3, energeOffsetVec3, coinOffsetVec3, ExpOffsetVec3, DiamonOffsetVec3,
              ManeMinScale, ManaMaxScale, ManaAniTime, CoinMinScale, CoinMaxScale, CoinAniTime, ExpMinScale,
              ExpMaxScale, ExpAniTime, DiamonMinScale, DiamonMaxScale, DiamonAniTime, EnergeMinScale, EnergeMaxScale,
              EnergeAniTime, scalePoint1Time, scalePoint2Time, MaxScale, MinScale, StartScale, XOffset, YOffset, Timer,
              Rebound, MaxScaleTimer, Angle)
};

// The currency flights and the main board's piece jumps ("AnimationData").
struct AnimationScriptableObject {
  engine::AnimationCurve JumpToTargetAniCurve, CollectResourceAniCurve_1, CollectResourceAniCurve_2;
  // Entry i serves the i-th icon of a burst; OffsetFor falls back to entry 0 past the end.
  std::vector<engine::Vector3> manaOffsetVec3, energeOffsetVec3, coinOffsetVec3, ExpOffsetVec3, DiamonOffsetVec3;
  float ManeMinScale = 0, ManaMaxScale = 0;
  float CoinMinScale = 0, CoinMaxScale = 0;
  float ExpMinScale = 0, ExpMaxScale = 0;
  float DiamonMinScale = 0, DiamonMaxScale = 0;
  float EnergeMinScale = 0, EnergeMaxScale = 0;
  float scalePoint1Time = 0, scalePoint2Time = 0;
  float flyPoint_1_Time = 0, flyPoint_2_Time = 0;
  float UIAnitionRate = 0.82f;
  JSON_RECORD(AnimationScriptableObject, JumpToTargetAniCurve, CollectResourceAniCurve_1, CollectResourceAniCurve_2,
              manaOffsetVec3, energeOffsetVec3, coinOffsetVec3, ExpOffsetVec3, DiamonOffsetVec3, ManeMinScale,
              ManaMaxScale, CoinMinScale, CoinMaxScale, ExpMinScale, ExpMaxScale, DiamonMinScale, DiamonMaxScale,
              EnergeMinScale, EnergeMaxScale, scalePoint1Time, scalePoint2Time, flyPoint_1_Time, flyPoint_2_Time,
              UIAnitionRate)

  // The first-leg offset of the icon numbered `icon`; zero when the list is empty.
  static engine::Vector3 OffsetFor(const std::vector<engine::Vector3>& offsets, int icon);
};

// The event islands' piece jumps ("LandData"). Offsets are in hundredths of a world unit.
struct SpawnManagerScriptableObject {
  engine::AnimationCurve animCurve;
  int MaxOffset = 0, MinOffset = 0;
  int XOffset = 0, YOffset = 0;
  float Timer = 0;
  float Rebound = 0;
  JSON_RECORD(SpawnManagerScriptableObject, animCurve, MaxOffset, MinOffset, XOffset, YOffset, Timer, Rebound)
};

// Registers the three record types under their names as the engine's tuning-asset kinds. Repeatable.
void RegisterTuningRecords();
