/*
 * Shared ground for the engine tests: a fixture that resets the engine around each test, and a
 * component that writes its lifecycle calls to one common event list. Tests step frames, then
 * compare the list or ask it for counts and positions.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {

// Every test starts and ends with an empty engine.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static void StepFrames(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(dt);
        }
    }
};

// One list for the whole test program. EngineTest does not clear it, so a fixture or test that
// reads it must do so first.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes "label:Callback" for every lifecycle call.
class Recorder : public engine::Component {
public:
    std::string label = "?";

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }

    // The prefix comes from Name(), not from the label field, so recorders on objects of the same
    // name write identical entries.
    void Log(const char* what) { Events().push_back(Name() + ":" + what); }
};

inline int CountOf(const std::string& event) {
    int n = 0;
    for (const auto& e : Events()) {
        n += e == event ? 1 : 0;
    }
    return n;
}

// Gives the first match, or -1 for none, so a check for >= 0 tests presence.
inline int IndexOf(const std::string& event) {
    const auto& e = Events();
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] == event) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace coretest
