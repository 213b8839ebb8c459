#pragma once
#include "engine/core/MonoBehaviour.h"

// Keeps the event bus company for the whole run; empties the bus when it is disabled at shutdown.
class MessengerHelper : public engine::MonoBehaviour {
 public:
  void OnDisable() override;
};
