/*
 * Holds the process-wide developer settings and changes the server address only after it passes
 * the cloud settings' check.
 */
#include "game/cloudsave/dev/DevSettings.h"

#include "engine/services/cloud/CloudSettings.h"

namespace dev_panels {

DevSettings& Settings() {
  static DevSettings settings;
  return settings;
}

bool SetServerAddress(const std::string& url, std::string* error) {
  if (!url.empty()) {
    if (const std::string why = engine::CloudSettings::CheckAddress(url); !why.empty()) {
      if (error) *error = url + " " + why;
      return false;
    }
  }
  Settings().serverUrl = url;
  // The redeem path is appended as it stands, so a stored base must end in a slash.
  if (!Settings().serverUrl.empty() && Settings().serverUrl.back() != '/') Settings().serverUrl += '/';
  return true;
}

}  // namespace dev_panels
