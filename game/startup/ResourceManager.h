#pragma once
// The configuration tables: a table name to its JSON text, read from the bundles and deciphered with the table
// key; plus thin loaders of other asset kinds by name suffix. It holds no state and never releases the requests
// it makes, so a table's bundle stays open.
//
//   std::string json = ResourceManager::LoadXxteaJson("ActivityConfig/item_tbactivity");
//
// A missing table, an asset of the wrong kind or text that does not decipher raises (see the exceptions below);
// at start-up that stops the loading sequence.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/startup/assets/Requests.h"

// The request holds no asset: the name is in no bundle.
class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The asset is not of the kind the loader reads.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Deciphering gave nothing (wrong key, damaged or truncated data), so there is no text to decode.
class ArgumentNullException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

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
