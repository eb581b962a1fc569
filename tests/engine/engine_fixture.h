// A headless engine per test, stepped at 60 frames per second of real time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"

namespace phom::engine::testing {

inline constexpr double kFrame = 1.0 / 60;

class EngineTest : public ::testing::Test {
 protected:
  void Frames(std::int64_t count) { RunFrames(engine, count, {.step = kFrame}); }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  // What Recorders write; declared first, as they still write while the engine shuts down.
  std::vector<std::string> calls;
  HeadlessPlatform platform;
  Engine engine{platform};
};

// A component that writes each moment it is called at, as "<tag>.<Moment>", into a shared list.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& out, std::string tag) : out_(out), tag_(std::move(tag)) {}

  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // A copy runs, so the call may replace or clear onUpdate.
    if (std::function<void()> call = onUpdate) call();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTap() override { Note("OnTap"); }

 private:
  void Note(const char* moment) { out_.push_back(tag_ + "." + moment); }
  std::vector<std::string>& out_;
  std::string tag_;
};

// A component with no behaviour of its own, to own routines and delayed calls.
class Host : public Component {};

}  // namespace phom::engine::testing
