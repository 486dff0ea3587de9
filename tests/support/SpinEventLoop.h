#pragma once
// Runs the Qt event loop until a condition holds, for tests of work that finishes on other
// threads and reports back with queued calls.
#include <QCoreApplication>
#include <QDeadlineTimer>

namespace velmorax::test {

// True when `done` held before `ms` milliseconds passed.
template <typename Done>
bool SpinUntil(Done done, int ms = 15000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace velmorax::test
