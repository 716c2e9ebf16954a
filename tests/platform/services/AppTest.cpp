/*
 * Checks that App::Quit, which is passed no engine, raises the quit request on the fixture's
 * engine.
 */
#include <gtest/gtest.h>

#include "platform/services/App.h"
#include "support/EngineFixture.h"

namespace {
class AppTest : public EngineFixture {};

TEST_F(AppTest, QuitAsksTheCurrentEngineToStop) {
    EXPECT_FALSE(engine->QuitRequested());
    App::Quit();
    EXPECT_TRUE(engine->QuitRequested());
}
}  // namespace
