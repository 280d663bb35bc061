// A measurement in a child process of its own, so that the child's peak memory is the
// measurement's alone and a measurement that crashes or hangs ends as a failed run of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs measure in a child process, whose exit status is measure's result (0 when it measured),
// and waits for it at most limitSeconds, then kills it. Returns why the measurement named what
// failed (it could not start, exited with another status, was killed by a signal or outlived
// the limit), or nothing when it exited with status 0.
std::optional<std::string> MeasureInChild(const std::string& what, unsigned limitSeconds,
                                          const std::function<int()>& measure);
