// Screens are data: a size, a frame rate and the entities placed on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sc {

class entity;
class world;

struct placement {
  double xscale = 1, yscale = 1;
  std::optional<double> depth;
};

using entity_factory = entity& (*)(world&, double x, double y, const placement&);

struct screen_entry {
  entity_factory make;
  double x = 0, y = 0;
  placement place{};
};

struct screen_def {
  std::string name;
  int width = 1280;
  int height = 800;
  int fps = 30;
  std::vector<screen_entry> entries;
  // Runs after the entries are made and before any screen-start handler, for entities that a
  // player's own choices decide on.
  void (*on_enter)(world&) = nullptr;
};

}  // namespace sc
