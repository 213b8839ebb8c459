/*
 * Checks how an activity row travels between JSON text and ActivityModel. One test reads a full
 * row and compares its fields, one reads the alias keys and sends the row through ToText and back,
 * and one reads a nearly empty row to pin down what blank and absent fields mean. Each test parses
 * its own text into a fresh row, so they share nothing but the constant full row and can run in
 * any order.
 */
#include "game/startup/ActivityModel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonRecord.h"

namespace {

// A row as the table writes it, every field filled, the three columns under the table's own spelling.
constexpr const char* kFullRow = R"({
  "Id": 3, "Name": "TutorialIsland_event", "ActivityTitle": "event.title", "ActivityRushDesc": "event.rush",
  "ActivityDesc": "event.desc", "ActivityBg": "img_bg", "ActivityRewardBg": "img_reward_bg", "Bgm": "IslandBgm",
  "Magicspirit": "eff_spirit", "Magicspirit_Explode": "eff_spirit_boom", "MagicSpirite_Drop": ["Soft1", "Hard1"],
  "MagicSpirit_Drop_Default": "Soft1", "EffectPrefab": "Prefabs/Effects/Event/Leaves", "OceanPrefab": "Prefabs/Sea",
  "CameraSize": 4.5, "CameraPos": {"x": 1.5, "y": -20, "z": -10}, "CameraEdge": {"MIN_X": -27, "MAX_X": 17,
  "MIN_Y": -34, "MAX_Y": -14.5}, "DragableImg": "img_drag", "NotDragableImg": "img_nodrag", "BuildingTrail": "eff_trail",
  "ActivityInfoPrefab": "TutorialInfo", "PortalName": "portal.name", "PortalDesc": "portal.desc",
  "PortalImage": "img_portal", "TokenImage": "img_token", "FogAlpha": "fog_light", "Fog": "fog_dark",
  "CollectionId": "TutorialIsland", "CameraStartPos": {"x": 0, "y": -24, "z": -10}, "CameraStartSize": 6,
  "TargetPos": {"x": 2, "y": -22, "z": -10}, "TargetReward": [{"Item": "E_CH_Super", "Num": 1}],
  "NPCList": ["NPC_A", "NPC_B"], "NPCIcon": "NPC_A", "EventChangeInfoImage1": "img_info1",
  "EventChangeInfoImage2": "img_info2", "EventChangeInfoImage3": "img_info3", "EventChangeInfoDesc": "info.desc"})";

// A column added to the model needs a value in kFullRow and a check here. Without them a misspelt
// key would go unnoticed, because the field would just keep its default.
TEST(ActivityModel, ReadsEveryFieldAndTheTablesOwnSpellings) {
  ActivityModel row;
  engine::json::FromText(kFullRow, row);
  EXPECT_EQ(row.Id, 3);
  EXPECT_EQ(row.Name, "TutorialIsland_event");
  EXPECT_EQ(row.ActivityTitle, "event.title");
  EXPECT_EQ(row.ActivityRushDesc, "event.rush");
  EXPECT_EQ(row.ActivityDesc, "event.desc");
  EXPECT_EQ(row.ActivityBg, "img_bg");
  EXPECT_EQ(row.ActivityRewardBg, "img_reward_bg");
  EXPECT_EQ(row.Bgm, "IslandBgm");
  EXPECT_EQ(row.Magicspirit, "eff_spirit");
  EXPECT_EQ(row.MagicspiritExplode, "eff_spirit_boom");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(row.MagicSpiriteDrop, (std::vector<std::string>{"Soft1", "Hard1"}));
  EXPECT_EQ(row.MagicSpiritDropDefault, "Soft1");
  EXPECT_EQ(row.EffectPrefab, "Prefabs/Effects/Event/Leaves");
  EXPECT_EQ(row.OceanPrefab, "Prefabs/Sea");
  // Floats are compared with a tolerance of a few units in the last place, not bit for bit.
  EXPECT_FLOAT_EQ(row.CameraSize, 4.5f);
  EXPECT_FLOAT_EQ(row.CameraPos.x, 1.5f);
  EXPECT_FLOAT_EQ(row.CameraPos.y, -20);
  EXPECT_FLOAT_EQ(row.CameraPos.z, -10);
  // One string covers all four bounds and their order. The -14.5 shows that a fraction survives,
  // while the whole numbers print without a decimal point.
  EXPECT_EQ(row.CameraEdge.ToString(), "{ MINX:-27,MAXX:17,MINY:-34,MAXY:-14.5,}");
  EXPECT_EQ(row.DragableImg, "img_drag");
  EXPECT_EQ(row.NotDragableImg, "img_nodrag");
  EXPECT_EQ(row.BuildingTrail, "eff_trail");
  EXPECT_EQ(row.ActivityInfoPrefab, "TutorialInfo");
  EXPECT_EQ(row.PortalName, "portal.name");
  EXPECT_EQ(row.PortalDesc, "portal.desc");
  EXPECT_EQ(row.PortalImage, "img_portal");
  EXPECT_EQ(row.TokenImage, "img_token");
  EXPECT_EQ(row.FogAlpha, "fog_light");
  EXPECT_EQ(row.Fog, "fog_dark");
  EXPECT_EQ(row.CollectionId, "TutorialIsland");
  EXPECT_FLOAT_EQ(row.CameraStartPos.y, -24);
  EXPECT_FLOAT_EQ(row.CameraStartSize, 6);
  EXPECT_FLOAT_EQ(row.TargetPos.x, 2);
  // An assertion rather than an expectation: with an empty list the test has to stop before it
  // indexes entry 0.
  ASSERT_EQ(row.TargetReward.size(), 1u);
  EXPECT_EQ(row.TargetReward[0].Item, "E_CH_Super");
  EXPECT_EQ(row.TargetReward[0].Num, 1);
  EXPECT_EQ(row.NPCList, (std::vector<std::string>{"NPC_A", "NPC_B"}));
  EXPECT_EQ(row.NPCIcon, "NPC_A");
  EXPECT_EQ(row.EventChangeInfoImage1, "img_info1");
  EXPECT_EQ(row.EventChangeInfoImage2, "img_info2");
  EXPECT_EQ(row.EventChangeInfoImage3, "img_info3");
  EXPECT_EQ(row.EventChangeInfoDesc, "info.desc");
  // Follows from NPCIcon being "NPC_A"; the character list plays no part in the answer.
  EXPECT_TRUE(row.HasExchange());
}

// The three columns also read under the field names; a written row uses the table's spelling, so it reads back.
TEST(ActivityModel, TheFieldNamesReadAsAliasesAndAWrittenRowReadsBack) {
  ActivityModel row;
  engine::json::FromText(R"({"Name": "A", "MagicspiritExplode": "boom", "MagicSpiriteDrop": ["Soft2"],
                             "MagicSpiritDropDefault": "Soft2"})",
                         row);
  // These keys lack the table's underscores, so the values can only have arrived through the
  // aliases.
  EXPECT_EQ(row.MagicspiritExplode, "boom");
  EXPECT_EQ(row.MagicSpiriteDrop, std::vector<std::string>{"Soft2"});
  EXPECT_EQ(row.MagicSpiritDropDefault, "Soft2");
  const std::string text = engine::json::ToText(row);
  // Pins the key the writer picks, the table's spelling and not the alias that was read. The
  // pattern has no space after the colon, so it also relies on compact output.
  EXPECT_NE(text.find("\"Magicspirit_Explode\":\"boom\""), std::string::npos) << text;
  // A fresh row, so the value checked below must come from the written text and not from the first
  // parse.
  ActivityModel again;
  engine::json::FromText(text, again);
  EXPECT_EQ(again.MagicSpiritDropDefault, "Soft2");
}

// A blank text means the feature is not configured: a row of blanks (and one of white space) turns nothing on.
TEST(ActivityModel, BlankFieldsAreNotConfigured) {
  ActivityModel row;
  // The blanks differ on purpose: three spaces, an empty string, and "\t", which the raw literal
  // passes on as a JSON escape for the parser to turn into a tab.
  engine::json::FromText(R"({"Name": "Plain", "NPCIcon": "   ", "NPCList": ["NPC_A"], "EffectPrefab": "",
                             "EventChangeInfoDesc": "\t"})",
                         row);
  EXPECT_FALSE(row.HasExchange()) << "characters listed, but no portrait: no exchange";
  // OceanPrefab and ActivityRushDesc are not in the text at all, so a column left out is held to
  // the same rule as a blank one.
  for (const std::string* field : {&row.EffectPrefab, &row.OceanPrefab, &row.ActivityRushDesc,
                                   &row.EventChangeInfoDesc, &row.NPCIcon})
    EXPECT_FALSE(ActivityModel::Configured(*field)) << '"' << *field << '"';
  EXPECT_TRUE(row.TargetReward.empty()) << "no target rewards: no unlock-progress widget";
  // Blanks around a value do not make it blank: trimming " x " still leaves "x".
  EXPECT_TRUE(ActivityModel::Configured(" x "));
  // The text has no CameraEdge, so the bounds keep their zero defaults.
  EXPECT_EQ(row.CameraEdge.ToString(), "{ MINX:0,MAXX:0,MINY:0,MAXY:0,}");
}

}  // namespace
