#pragma once
#include <functional>

// Runs the event loop until done() holds, sleeping until the next event arrives between
// tests (no busy spin). Timers, the port's receive signal and clicks run inside the wait.
// With timeout_ms >= 0 it also returns after that long. Returns done()'s final value.
bool wait_until(const std::function<bool()> &done, int timeout_ms = -1);
