#pragma once
// Every port, with the library whose entry installs it: the one list the port and wiring tests read, so a new port
// cannot be missed by either. Add a port here when its header lands (and include it from AllPorts.h).
//
//   #define CHECK_PORT(Port, library) Check<Port>(#Port, library);
//   GAME_PORTS(CHECK_PORT)
#define GAME_PORTS(X)                      \
  X(Analytics, "services_analytics")       \
  X(Board, "board")                        \
  X(CloudSave, "cloudsave")                \
  X(Codex, "orders")                       \
  X(CrossPromotion, "services_dialogs")    \
  X(EventIsland, "islands")                \
  X(Festival, "events")                    \
  X(Firefly, "events")                     \
  X(Hud, "hud")                            \
  X(Orders, "orders")                      \
  X(Panels, "panels")                      \
  X(PieceViews, "pieceviews")              \
  X(PlayerRecord, "economy")               \
  X(Quests, "quests")                      \
  X(Reminders, "services_notifications")   \
  X(Rewards, "rewards")                    \
  X(Rush, "events")                        \
  X(Season, "events")                      \
  X(Settings, "cloudsave")                 \
  X(Shop, "shop")                          \
  X(SurveyPanels, "panels")                \
  X(SurveyRecord, "economy")               \
  X(Tutorial, "tutorial")
