/*
 * Records live input to a file and reads it back with ScriptedInput, so that writer and parser are
 * tested against each other. Feed plays a fixed sequence of input, one case per frame, while the
 * recorder observes the InputSystem and is told of each frame's length. The recorder must be
 * closed before the file is read.
 */
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace {
// A file that cannot be opened gives an empty string, which then shows up as a failed comparison.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Feeds a few frames of a person's input through the input system while recording it.
class InputRecorderTest : public EngineFixture {
protected:
    std::string path = ::testing::TempDir() + "skybolt-recording.txt";
    void TearDown() override {
        std::filesystem::remove(path);
        EngineFixture::TearDown();
    }
};

TEST_F(InputRecorderTest, WritesEveryKindOfEventAndReadsBackAsTheSameScript) {
    InputRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.Open(path, error)) << error;
    InputSystem& in = engine->Input();
    in.SetObserver(&rec);
    // Poll runs once per frame. Frames 0 and 5 fall to the default and only hover, so six events
    // remain: tap, press, move, release, key and text.
    struct Feed : EventSource {
        int frame = 0;
        void Poll(InputSystem& i) override {
            switch (frame++) {
                case 1:  // a tap: press and release in one frame
                    i.PressPointer({10, 20});
                    i.ReleasePointer({10, 20});
                    break;
                case 2:  // a drag over three frames
                    i.PressPointer({30, 40});
                    break;
                case 3:
                    i.MovePointer({35, 40});
                    break;
                case 4:
                    i.ReleasePointer({36, 40});
                    i.PressKey(Key::S);
                    i.TypeText("Ada");
                    break;
                default:
                    i.MovePointer({1, 1});  // hovering is not written
            }
        }
    } feed;
    engine->AddEventSource(&feed);
    const float frames[] = {0.016f, 0.016f, 0.02f, 0.02f, 0.016f, 0.016f};
    for (float dt : frames) {
        // Called ahead of RunFrame, so the time passed is the clock before this frame is added.
        // The tap in the second frame gets 0.016 + 0.016 s, the clock that frame reaches.
        rec.Frame(Time::UnscaledTimeExact(), dt);
        engine->RunFrame(dt);
    }
    // feed and rec are locals that the engine and the input system hold by pointer, so both are
    // detached before the test goes on.
    engine->RemoveEventSource(&feed);
    in.SetObserver(nullptr);
    ASSERT_TRUE(rec.Close());

    ScriptedInput script;
    ASSERT_TRUE(script.Parse(ReadAll(path), error)) << error << "\n" << ReadAll(path);
    using K = ScriptedInput::Event::Kind;
    const auto& e = script.Events();
    ASSERT_EQ(e.size(), 6u) << ReadAll(path);
    EXPECT_EQ(e[0].kind, K::Tap);
    EXPECT_EQ(e[0].position, Vector2(10, 20));
    EXPECT_EQ(e[1].kind, K::Press);
    EXPECT_EQ(e[2].kind, K::Move);
    EXPECT_EQ(e[3].kind, K::Release);
    EXPECT_EQ(e[3].position, Vector2(36, 40));
    EXPECT_EQ(e[4].key, Key::S);
    EXPECT_EQ(e[5].action.text, "Ada");
    // Each event carries the exact clock of its frame.
    EXPECT_EQ(e[0].time, static_cast<double>(0.016f) + static_cast<double>(0.016f));
    // The frame lengths come back exactly, changes only.
    EXPECT_EQ(script.FrameTime(0, 1), 0.016f);
    // The lengths change after 0.032 s and 0.072 s. The added 0.0001 s steps past the rounding of
    // the summed floats, and the 1 passed along matches no recorded length.
    EXPECT_EQ(script.FrameTime(0.032 + 0.0001, 1), 0.02f);
    EXPECT_EQ(script.FrameTime(0.072 + 0.0001, 1), 0.016f);
}

TEST(InputRecorderOpen, AFolderThatCannotBeWrittenIsOneClearError) {
    InputRecorder rec;
    std::string error;
    EXPECT_FALSE(rec.Open("/nonexistent-folder/rec.txt", error));
    EXPECT_NE(error.find("/nonexistent-folder/rec.txt"), std::string::npos);
    // Closing a recorder that failed to open still counts as success.
    EXPECT_TRUE(rec.Close());
}
}  // namespace
