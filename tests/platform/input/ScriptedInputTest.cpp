/*
 * Checks the text format of scripted input and its playback. Parse either accepts a whole script
 * or refuses it with an error that names the line, and keeps no events in that case. As an event
 * source, the script fires each event on the first frame whose clock reaches the event's time.
 */
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {
TEST(ScriptedInputParse, AcceptsEveryActionAndSkipsCommentsAndBlanks) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("# warm up\n\n0.5 tap\n1 tap 100 200\n2 key S\n3 click PlayButton\n"
                "3.5 type Ada Lovelace\n4 select Difficulty 2\n4.5 slide Music 0.25\n",
                error))
        << error;
    // Nine lines hold one comment and one blank, leaving seven events. A tap may omit its
    // position, and type takes the rest of its line, spaces included.
    ASSERT_EQ(s.Events().size(), 7u);
    EXPECT_FALSE(s.Events()[0].hasPosition);
    EXPECT_EQ(s.Events()[1].position, Vector2(100, 200));
    EXPECT_EQ(s.Events()[2].key, Key::S);
    EXPECT_EQ(s.Events()[3].action.widget, "PlayButton");
    EXPECT_EQ(s.Events()[4].action.text, "Ada Lovelace");
    EXPECT_EQ(s.Events()[5].action.index, 2);
    EXPECT_FLOAT_EQ(s.Events()[6].action.value, 0.25f);
}

TEST(ScriptedInputParse, RejectsMalformedLinesNamingTheLine) {
    const struct {
        const char* text;
        // Only a fragment of the message is compared, enough to show which rule refused the line.
        const char* why;
    } cases[] = {
        {"abc tap", "expected a time"},
        {"-1 tap", "expected a time"},
        {"1 fly", "unknown action"},
        {"1 tap 100", "X Y"},
        {"1 tap 1 2 3", "unexpected text"},
        {"1 key NoSuchKey", "unknown key"},
        {"1 click", "missing widget name"},
        {"1 select Difficulty two", "index"},
        {"1 slide Music", "value"},
        {"1 type", "needs some text"},
        {"1 press 3", "press takes X Y"},
        {"1 frame", "frame takes"},
        {"1 frame 0", "frame takes"},
        {"1 frame 0.02 9", "unexpected text"},
        {"nan tap", "expected a time"},
        {"inf tap", "expected a time"},
        {"1e999 tap", "expected a time"},
        {"1 tap 1e30 5", "out of range"},
        {"1 tap 5 -1e7", "out of range"},
        {"1 press 0 1e50", "out of range"},
        {"1 move 1e9 0", "out of range"},
        {"1 tap nan 5", "X Y"},
        {"1 slide Music 1e40", "value"},
        {"1 select Difficulty 99999999999", "index"},
        {"1 select Difficulty -1", "index"},
        {"1 \x01\x02\xff\xfe", "unknown action \"??\xff\xfe\""},
        {"1 tap \x7f", "X Y"},
    };
    for (const auto& c : cases) {
        ScriptedInput s;
        std::string error;
        EXPECT_FALSE(s.Parse(std::string("0 tap\n") + c.text + "\n", error)) << c.text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_TRUE(s.Events().empty());
    }
}

TEST(ScriptedInputParse, ARejectedLineIsQuotedShortAndWithoutControlBytes) {
    ScriptedInput s;
    std::string error;
    // A single word of 1,048,576 letters: the message must cut it short and mark the cut with
    // dots.
    EXPECT_FALSE(s.Parse("0 " + std::string(1 << 20, 'w') + "\n", error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("www..."), std::string::npos) << error;
    // The line carries an escape and a bell byte, which could disturb a terminal if the message
    // repeated them as they are.
    EXPECT_FALSE(s.Parse("0 tap 1 2 \x1b[31mred\x07\n", error));
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x07'), std::string::npos) << error;
}

class ScriptedInputPlay : public EngineFixture {};

TEST_F(ScriptedInputPlay, EventsFireOnTheFrameTheirTimeIsReached) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(s.Parse("0.1 tap 10 20\n0.1 key D\n", error));
    engine->AddEventSource(&s);
    // -1 means no tap seen yet; the loop stops at the first one or after 12 frames, twice what is
    // needed.
    int tapFrame = -1;
    for (int f = 1; f <= 12 && tapFrame < 0; ++f) {
        engine->RunFrame(kFrame);
        if (Input::TapDown()) {
            tapFrame = f;
            EXPECT_TRUE(Input::KeyDown(Key::D));
            EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
        }
    }
    EXPECT_EQ(tapFrame, 6);  // 6/60 s is the first frame at or past 0.1 s
    engine->RunFrame(kFrame);
    EXPECT_FALSE(Input::TapDown()) << "a tap lasts one frame";
    EXPECT_TRUE(s.Finished());
    // The script is a local and the engine outlives it, so it must be taken out before the test
    // returns.
    engine->RemoveEventSource(&s);
}
}  // namespace
