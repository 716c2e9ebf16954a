#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

// A fresh engine per test, a fixed frame time and seed, and the log captured.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
        Random::Seed(1234);
        engine = std::make_unique<StandardEngine>();
    }
    void TearDown() override {
        engine.reset();
        Log::StopCapture();
        Log::SetEcho(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        return engine->CreateObject(name, parent);
    }

    std::unique_ptr<StandardEngine> engine;
};
