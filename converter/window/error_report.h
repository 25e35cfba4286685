// The error report: an error that escapes a handler is shown in a modal box and the program goes
// on. Qt lets no exception cross its event loop, so every handler runs through Guarded.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace converter {

// The report's text: the message, with a full stop added when its last character sorts after
// the full stop.
std::string ErrorReportText(const std::string& message);

// Shows the report for `message` in a modal box with an error icon.
void ShowErrorReport(const std::string& message);

namespace detail {
// How many guarded handlers are running: only the outermost one reports, so that an error skips
// the rest of every handler it passes through, as it would without guards.
inline int guardDepth = 0;

struct GuardScope {
  GuardScope() { ++guardDepth; }
  ~GuardScope() { --guardDepth; }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;
};
}  // namespace detail

// Makes the guards of handlers that run inside a modal box's own event loop outermost again.
class OutermostHandler {
 public:
  OutermostHandler() : saved_(std::exchange(detail::guardDepth, 0)) {}
  ~OutermostHandler() { detail::guardDepth = saved_; }
  OutermostHandler(const OutermostHandler&) = delete;
  OutermostHandler& operator=(const OutermostHandler&) = delete;

 private:
  int saved_;
};

// Runs a handler's body; an error that escapes it ends the body and, from the outermost handler,
// is shown in the error report.
template <typename Body>
void Guarded(Body&& body) {
  if (detail::guardDepth > 0) {
    std::forward<Body>(body)();
    return;
  }
  std::string message;
  try {
    const detail::GuardScope scope;
    std::forward<Body>(body)();
    return;
  } catch (const std::exception& error) {
    message = error.what();
  }
  ShowErrorReport(message);
}

}  // namespace converter
