#pragma once
// The configuration tables: a table name to its JSON text, read from the bundles and deciphered with the table
// key; plus thin loaders of other asset kinds by name suffix. It holds no state and never releases the requests
// it makes, so a table's bundle stays open.
//
//   std::string json = ResourceManager::LoadXxteaJson("ActivityConfig/item_tbactivity");
//
// A missing table raises NullReferenceException, an asset of the wrong kind InvalidCastException, text that does
// not decipher (wrong key, damaged or truncated data) ArgumentNullException (game/foundation/Exceptions.h); at
// start-up that stops the loading sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Exceptions.h"
#include "game/foundation/Singleton.h"
#include "game/startup/assets/Requests.h"

class ResourceManager : public Singleton<ResourceManager> {
 public:
  static std::string LoadXxteaJson(std::string_view fileName);
  static std::vector<uint8_t> LoadUserData(std::string_view fileName);

  using Request = std::shared_ptr<Parcelo::AssetRequest>;
  static Request LoadObjectTemplate(std::string_view name);
  static Request LoadObjectTemplateAsync(std::string_view name);
  static Request LoadJson(std::string_view name);
  static Request LoadJsonAsync(std::string_view name);
  static Request LoadCvs(std::string_view name);
  static Request LoadCvsAsync(std::string_view name);
  static Request LoadSpriteWithPNG(std::string_view name);
  static Request LoadSpriteAsyncWithPNG(std::string_view name);
  static Request LoadSpriteWithJPG(std::string_view name);
  static Request LoadSpriteAsyncWithJPG(std::string_view name);
  static Request LoadSound(std::string_view name);
  static Request LoadSoundAsync(std::string_view name);

  // Loading step 1; there is nothing to prepare.
  void Init() {}
};
