// While a fun fact is shown, a small card names the body it is about, so a fact that an info
// shot brought from a body the player did not aim at still says whose it is.
#pragma once

#include <string>

#include "engine/entity.hpp"

namespace sc {

class fact_about : public entity {
  SC_KIND(fact_about, entity)
 public:
  std::string body;  // the body named on the card, empty while no fact is shown
  void end_step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
};

}  // namespace sc
