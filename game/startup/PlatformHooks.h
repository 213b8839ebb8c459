#pragma once
// The start-up's side of the platform layer, installed once per run by whoever starts it (the app) before the
// game asks: the SDK's installed-package list reads the platform's, and the translations come from the packed
// "Localization" table (read through ResourceManager once the bundles are mounted).
void InstallPlatformHooks();
