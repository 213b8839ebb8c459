#pragma once
// The social-login stand-in's small local prompt, in a window: a field for the identity to log in as, "Log in"
// and "Cancel". It answers once, with the typed id, or with an empty text when cancelled; a second ask while one
// is open cancels the first.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class LoginPrompt {
 public:
  LoginPrompt() = delete;
  static void Ask(std::function<void(const std::string& user)> answer);
  // The open prompt's root, or null.
  static GameObject* Open();
};

}  // namespace engine
