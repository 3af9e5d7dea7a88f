#include "app/desktop/stop_signals.hpp"

#include <csignal>
#include <initializer_list>

namespace sc {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void on_stop_signal(int sig) {
  g_stop = 1;
#if defined(_WIN32)
  // The default comes back after the first signal: a run stuck on its way out still stops.
  std::signal(sig, SIG_DFL);
#else
  (void)sig;
#endif
}

}  // namespace

void install_stop_signals() {
#if defined(_WIN32)
  for (int sig : {SIGINT, SIGTERM}) std::signal(sig, on_stop_signal);
#else
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  // The default comes back after the first signal: a run stuck on its way out still stops.
  sa.sa_flags = SA_RESETHAND;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
#endif
}

bool stop_requested() {
  return g_stop != 0;
}

}  // namespace sc
