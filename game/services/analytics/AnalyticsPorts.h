#pragma once
// The analytics services' answers to the start-up (the `Analytics` port): events by channel and the device id.
namespace analytics {
// Once per run, from the boot.
void InstallPorts();
}  // namespace analytics
