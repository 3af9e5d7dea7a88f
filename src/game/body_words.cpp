#include "game/body_words.hpp"

#include "text/catalogue.hpp"

namespace sc {

namespace {
constexpr text_ref k_names[] = {
    tx("body.sun", "Sun"),
    tx("body.mercury", "Mercury"),
    tx("body.venus", "Venus"),
    tx("body.earth", "Earth"),
    tx("body.moon", "Moon"),
    tx("body.mars", "Mars"),
    tx("body.jupiter", "Jupiter"),
    tx("body.saturn", "Saturn"),
    tx("body.uranus", "Uranus"),
    tx("body.neptune", "Neptune"),
    tx("body.pluto", "Pluto"),
    tx("body.ceres", "Ceres"),
    tx("body.makemake", "Makemake"),
    tx("body.haumea", "Haumea"),
    tx("body.eris", "Eris"),
    tx("body.halley", "Halley's Comet"),
    // The comet's button in the row of more bodies has only room for the short name.
    tx("body.halley_button", "Halley"),
};
}  // namespace

std::string_view shown_body_name(std::string_view english) {
  for (const text_ref& t : k_names)
    if (t.english == english) return tr(t);
  return english;
}

}  // namespace sc
