#pragma once
// What the start-up asks of the analytics services. While they are not in the game nothing is sent and there is
// no analytics device id.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class Analytics {
 public:
  class Absent;
  virtual ~Analytics() = default;

  // Asked by the game controller and the gameplay record.
  // The main service, the mobile backend, the attribution service.
  enum class Channel { Analytics, Backend, Attribution };
  // An event with its properties as a JSON object.
  virtual void Send(Channel channel, std::string_view name, const nlohmann::ordered_json& props) = 0;

  // Asked by the support mail.
  // The analytics device id, else its distinct id; empty when there is neither.
  virtual std::string DeviceId() = 0;
};

class Analytics::Absent : public Analytics {
 public:
  void Send(Channel, std::string_view, const nlohmann::ordered_json&) override {}
  std::string DeviceId() override { return ""; }
};
