#include "engine/core/GameObject.h"
#include "game/boot/Init.h"
#include "game/boot/Subsystems.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIDialog.h"
#include "game/services/ads/InterstitalController.h"
#include "game/startup/OpenUrlActive.h"

namespace {

// The interstitial's loading dialog: the panels' dialog "Prefabs/UILoadingAds" on the top panel layer, so it
// covers every panel while the ad loads; it shows and hides at once.
InterstitalController::LoadingDialog MakeLoadingAdsDialog(engine::Transform* parent) {
  LayerManager* layers = LayerManager::Instance();
  engine::Transform* top = layers ? layers->GetTransformLayer(CoreUILayer::Notice) : nullptr;
  auto* dialog = ZenkorGame::UIDialog::Create<ZenkorGame::UIDialog>(top ? top : parent, "UILoadingAds");
  if (!dialog) return {};
  engine::Ref<ZenkorGame::UIDialog> ref(dialog);
  return {.show = [ref] { if (ref) ref->Show(false); }, .close = [ref] { if (ref) ref->Close(false); }};
}

}  // namespace

void InstallBootHooks() {
  // Each subsystem answers the ports of the libraries below it, once per run, from the first loading step on.
  InstallSubsystemPorts();
  OpenUrlActive::Listen();  // the survey waits for the remote values and the player record
  InterstitalController::SetDialogMaker(&MakeLoadingAdsDialog);
}
