#pragma once
// A blank world for each test, with a log of callbacks that components under
// test append to.

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
    }
    void TearDown() override { Engine::ResetWorld(); }

    static void Frames(int n, float dt = 1.0f / 60.0f) { Engine::StepFrames(n, dt); }
};

// Records what happened, in order, for tests that check callback order.
struct CallLog {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
    int Count(const std::string& e) const
    {
        int n = 0;
        for (const auto& x : entries) {
            n += x == e ? 1 : 0;
        }
        return n;
    }
    std::ptrdiff_t IndexOf(const std::string& e) const
    {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == e) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    }
};
