#include "game_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

extern char** environ;

namespace sc::testing {

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

game_process::game_process(const std::vector<std::string>& args,
                           const std::map<std::string, std::optional<std::string>>& env,
                           long file_size_limit) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string kv = *e;
    const auto eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) {
    if (v)
      vars[k] = *v;
    else
      vars.erase(k);
  }
  std::vector<std::string> env_text;
  for (const auto& [k, v] : vars) env_text.push_back(k + "=" + v);
  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(SC_GAME_BINARY));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return;
  started_ = now();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    if (file_size_limit >= 0) {
      // Ignored, so a write past the limit fails with EFBIG instead of killing the game.
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit l{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ::execve(argv[0], argv.data(), envp.data());
    std::_Exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

game_process::~game_process() {
  if (pid_ > 0 && r_.status < 0) finish(0);
  if (out_ >= 0) ::close(out_);
  if (err_ >= 0) ::close(err_);
}

void game_process::drain(bool block_until_eof, double deadline) {
  char buf[4096];
  while (out_ >= 0 || err_ >= 0) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const double left = deadline - now();
    const int wait_ms = block_until_eof ? static_cast<int>(std::max(0.0, left) * 1000) : 0;
    const int n = ::poll(fds, 2, wait_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      int& fd = i == 0 ? out_ : err_;
      const ssize_t got = ::read(fd, buf, sizeof buf);
      if (got <= 0) {
        ::close(fd);
        fd = -1;
      } else {
        (i == 0 ? r_.out : r_.err).append(buf, static_cast<std::size_t>(got));
      }
    }
    if (!block_until_eof) return;
  }
}

bool game_process::wait_for_output(const std::string& text, double seconds) {
  const double deadline = now() + seconds;
  while (r_.out.find(text) == std::string::npos && now() < deadline && out_ >= 0) {
    pollfd fd{out_, POLLIN, 0};
    if (::poll(&fd, 1, 50) > 0) drain(false, deadline);
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) == pid_) {
      r_.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return false;
    }
  }
  return r_.out.find(text) != std::string::npos;
}

void game_process::signal(int sig) {
  if (pid_ > 0 && r_.status < 0) ::kill(pid_, sig);
}

game_result game_process::finish(double seconds) {
  const double deadline = now() + seconds;
  if (pid_ > 0 && r_.status < 0) {
    int st = 0;
    while (true) {
      drain(false, deadline);
      const pid_t w = ::waitpid(pid_, &st, WNOHANG);
      if (w == pid_) break;
      if (now() > deadline) {
        r_.timed_out = true;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &st, 0);
        break;
      }
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      ::poll(fds, 2, 20);
    }
    r_.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  drain(true, now() + 2);
  r_.seconds = now() - started_;
  return r_;
}

game_result run_game(const std::vector<std::string>& args,
                     const std::map<std::string, std::optional<std::string>>& env, double seconds,
                     long file_size_limit) {
  game_process p(args, env, file_size_limit);
  return p.finish(seconds);
}

}  // namespace sc::testing
