// A setting given on the command line (--set KEY=VALUE), applied over the files at start-up.
#pragma once

#include <string>

namespace sc {

struct given_choice {
  std::string key;
  double value = 0;
};

}  // namespace sc
