// The panels answering the game controller through their port, as in play: a numbered tip floats on screen.
#include "game/panels/PanelPorts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "game/panels/TipsManager.h"
#include "game/panels/testing/PanelRun.h"

namespace {

TEST(PanelPorts, NumberedTipSevenFloatsOnTheNoticeLayerInTheCurrentLanguage) {
  PanelRun run;
  engine::Transform* layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice);
  // Reads the layer afresh on each call. Children without a "Content" child are skipped, so the
  // result counts texts and not objects.
  auto shown = [layer] {
    std::vector<std::string> texts;
    for (int i = 0; i < layer->childCount(); ++i)
      if (engine::Transform* content = layer->GetChild(i)->Find("Content"))
        texts.push_back(content->gameObject()->GetComponent<engine::Text>()->text());
    return texts;
  };
  // The table's name is ignored: whichever table is asked for, this file answers.
  engine::LocalizationManager::SetTableLoader([](std::string_view) {
    return engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Localization.json");
  });
  // The rows are loaded before the first ShowTip, so the empty layer checked below comes from the
  // absent port and not from an empty table.
  TipsManager::Instance()->LoadFrom(
      engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Tips.json"));
  GameManager::ShowTip(7);
  EXPECT_TRUE(shown().empty()) << "without the panels' port no tip is known";
  panels::InstallPorts();
  GameManager::ShowTip(7);
  EXPECT_EQ(shown(), std::vector<std::string>{"No free tile"});
  // The count stays at 1: tip 7 is still on the layer and the unknown number adds nothing.
  GameManager::ShowTip(6);  // no such row
  EXPECT_EQ(shown().size(), 1u);
}

}  // namespace
