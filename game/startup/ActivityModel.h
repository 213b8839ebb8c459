#pragma once
// A land's row of "ActivityConfig/item_tbactivity": the main island "Main" and one row per event island, with
// the texts and pictures of its event, its music, camera set-up, fog sprites, firefly effects, exchange
// characters and target rewards. The game controller loads the table once and hands the rows out by name; nothing
// changes a row after that. A blank text field means "not configured": whoever reads it shows nothing for it
// (`ActivityModel::Configured`).
//
// The JSON keys are the field names, except three that the table spells its own way (read under either):
// "Magicspirit_Explode", "MagicSpirite_Drop" and "MagicSpirit_Drop_Default".
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"

// One target reward of an event, or one entry of a special chest's contents: a piece kind and how many.
struct TargetReward {
  std::string Item;
  int32_t Num = 0;
  JSON_RECORD(TargetReward, Item, Num)
};

// The camera bounds of an island, in world units; the table writes them under the constructor's parameter names
// (MIN_X, MAX_X, MIN_Y, MAX_Y).
class Edge {
 public:
  Edge() = default;  // all zero: the reader fills it
  Edge(float MIN_X, float MAX_X, float MIN_Y, float MAX_Y) : minX_(MIN_X), maxX_(MAX_X), minY_(MIN_Y), maxY_(MAX_Y) {}

  float MINX() const { return minX_; }
  float MAXX() const { return maxX_; }
  float MINY() const { return minY_; }
  float MAXY() const { return maxY_; }
  // "{ MINX:-27,MAXX:17,MINY:-34,MAXY:-14,}", each number in its shortest decimal form.
  std::string ToString() const;

  friend auto JsonFields(const Edge*) {
    return std::tuple{engine::json::Field("MIN_X", &Edge::minX_), engine::json::Field("MAX_X", &Edge::maxX_),
                      engine::json::Field("MIN_Y", &Edge::minY_), engine::json::Field("MAX_Y", &Edge::maxY_)};
  }

 private:
  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

struct ActivityModel {
  int32_t Id = 0;
  std::string Name;              // the island's and its event's name: the key of every event table's row
  std::string ActivityTitle;     // text keys of the event's panels
  std::string ActivityRushDesc;
  std::string ActivityDesc;
  std::string ActivityBg;        // interface sprites of those panels
  std::string ActivityRewardBg;
  std::string Bgm;               // the island's music
  std::string Magicspirit;       // the firefly's looping effect and the one where it lands
  std::string MagicspiritExplode;
  std::vector<std::string> MagicSpiriteDrop;  // what the firefly may drop, once the island's codex knows it
  std::string MagicSpiritDropDefault;         // and what it drops before
  std::string EffectPrefab;      // the island's ambient effect and its sea (resource paths)
  std::string OceanPrefab;
  float CameraSize = 0;          // the first view when no island camera is saved
  engine::Vector3 CameraPos;
  Edge CameraEdge;
  std::string DragableImg;       // island sprites of the obstacles' drag markers
  std::string NotDragableImg;
  std::string BuildingTrail;     // the effect on island pieces while their effects are on
  std::string ActivityInfoPrefab;
  std::string PortalName;        // text keys and the island sprite of the portal panel
  std::string PortalDesc;
  std::string PortalImage;
  std::string TokenImage;        // the event token's icon on the main screen
  std::string FogAlpha;          // fog sprites: an unlocked area not cleared yet, and a locked one
  std::string Fog;
  std::string CollectionId;      // the event's codex page
  engine::Vector3 CameraStartPos;  // the view when a new island is first built
  float CameraStartSize = 0;
  engine::Vector3 TargetPos;       // the second move of the opening; all zero: none
  std::vector<::TargetReward> TargetReward;  // empty: no unlock-progress widget
  std::vector<std::string> NPCList;        // the exchange characters; entries 0 and 1 are the two trade tabs
  std::string NPCIcon;                     // the stem of the exchange button's portrait ("<stem>_Icon"); blank: no exchange
  std::string EventChangeInfoImage1;       // the activity detail panel's pictures and text
  std::string EventChangeInfoImage2;
  std::string EventChangeInfoImage3;
  std::string EventChangeInfoDesc;

  // A text field that names something: not blank once trimmed.
  static bool Configured(std::string_view field);
  // The island has its exchange: its row names the characters' portrait.
  bool HasExchange() const { return Configured(NPCIcon); }

  friend auto JsonFields(const ActivityModel*) {
    using engine::json::Field;
    using M = ActivityModel;
    return std::tuple{Field("Id", &M::Id), Field("Name", &M::Name), Field("ActivityTitle", &M::ActivityTitle),
                      Field("ActivityRushDesc", &M::ActivityRushDesc), Field("ActivityDesc", &M::ActivityDesc),
                      Field("ActivityBg", &M::ActivityBg), Field("ActivityRewardBg", &M::ActivityRewardBg),
                      Field("Bgm", &M::Bgm), Field("Magicspirit", &M::Magicspirit),
                      Field("Magicspirit_Explode", &M::MagicspiritExplode).Alias("MagicspiritExplode"),
                      Field("MagicSpirite_Drop", &M::MagicSpiriteDrop).Alias("MagicSpiriteDrop"),
                      Field("MagicSpirit_Drop_Default", &M::MagicSpiritDropDefault).Alias("MagicSpiritDropDefault"),
                      Field("EffectPrefab", &M::EffectPrefab), Field("OceanPrefab", &M::OceanPrefab),
                      Field("CameraSize", &M::CameraSize), Field("CameraPos", &M::CameraPos),
                      Field("CameraEdge", &M::CameraEdge), Field("DragableImg", &M::DragableImg),
                      Field("NotDragableImg", &M::NotDragableImg), Field("BuildingTrail", &M::BuildingTrail),
                      Field("ActivityInfoPrefab", &M::ActivityInfoPrefab), Field("PortalName", &M::PortalName),
                      Field("PortalDesc", &M::PortalDesc), Field("PortalImage", &M::PortalImage),
                      Field("TokenImage", &M::TokenImage), Field("FogAlpha", &M::FogAlpha), Field("Fog", &M::Fog),
                      Field("CollectionId", &M::CollectionId), Field("CameraStartPos", &M::CameraStartPos),
                      Field("CameraStartSize", &M::CameraStartSize), Field("TargetPos", &M::TargetPos),
                      Field("TargetReward", &M::TargetReward), Field("NPCList", &M::NPCList),
                      Field("NPCIcon", &M::NPCIcon), Field("EventChangeInfoImage1", &M::EventChangeInfoImage1),
                      Field("EventChangeInfoImage2", &M::EventChangeInfoImage2),
                      Field("EventChangeInfoImage3", &M::EventChangeInfoImage3),
                      Field("EventChangeInfoDesc", &M::EventChangeInfoDesc)};
  }
};
