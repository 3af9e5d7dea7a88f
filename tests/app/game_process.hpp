// Runs the real game binary as a child process: its arguments, its whole environment, its
// console output and exit status, with a time limit so a hang fails the test instead of CI.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sc::testing {

struct game_result {
  int status = -1;  // exit status, or 128 + the signal that ended it
  bool timed_out = false;
  double seconds = 0;
  std::string out, err;
};

class game_process {
 public:
  // `env` changes the test's own environment: a value sets a variable, nullopt removes it.
  // `file_size_limit` (bytes) stands in for a disk that fills up part way.
  game_process(const std::vector<std::string>& args,
               const std::map<std::string, std::optional<std::string>>& env = {},
               long file_size_limit = -1);
  ~game_process();
  game_process(const game_process&) = delete;
  game_process& operator=(const game_process&) = delete;

  // Reads standard output until `text` appears or `seconds` pass; true when it appeared while
  // the game was still running.
  bool wait_for_output(const std::string& text, double seconds);
  void signal(int sig);
  // Waits for the end (killing the game after `seconds`) and collects what it printed.
  game_result finish(double seconds);

 private:
  void drain(bool block_until_eof, double deadline);
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  double started_ = 0;
  game_result r_;
};

// Runs the game to its end.
game_result run_game(const std::vector<std::string>& args,
                     const std::map<std::string, std::optional<std::string>>& env = {},
                     double seconds = 60, long file_size_limit = -1);

}  // namespace sc::testing
