/*
 * Runs four registration functions in turn, so a caller needs one call for the whole framework.
 */
#include "game/panels/PanelContentTypes.h"

#include "game/panels/AnimationComponents.h"
#include "game/panels/TuningData.h"
#include "game/panels/UIActionQueue.h"

void RegisterPanelContentTypes() {
  RegisterTuningRecords();
  RegisterAnimationBehaviours();
  ZenkorGame::RegisterActionTemplateTypes();
  RegisterWidgetTemplateTypes();
}
