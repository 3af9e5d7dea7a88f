// The start-up entity of the first screen: defaults, settings, the advertising service on
// phones, then the start screen. On phones it stays alive to receive the service's events.
#pragma once

#include "engine/entity.hpp"

namespace sc {

class startup : public entity {
  SC_KIND(startup, entity)
 public:
  void on_create() override;
  void on_destroy() override;
  void on_async(const event_record& ev) override;
};

}  // namespace sc
