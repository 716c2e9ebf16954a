/*
 * Checks how InputSystem turns raw presses into per-frame answers. Space, Up and pad A count as a
 * tap without touching the pointer, text entry holds back letters and space, and names map to keys
 * and pad buttons. BeginFrame must open each frame, since it clears the presses of the one before.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

TEST(InputSystemTest, SpaceUpAndPadATapWithoutThePointer) {
    InputSystem in;
    for (int i = 0; i < 3; ++i) {
        // A new frame per round clears the previous press, so each of the three inputs has to
        // raise the tap by itself.
        in.BeginFrame();
        if (i == 0) in.PressKey(Key::Space);
        if (i == 1) in.PressKey(Key::Up);
        if (i == 2) in.PressPad(PadButton::A);
        EXPECT_TRUE(in.TapDown()) << i;
        EXPECT_FALSE(in.PointerDown()) << i;
    }
    in.BeginFrame();
    in.PressKey(Key::F);
    in.PressPad(PadButton::X);
    // F and X are seen as presses of their own but must not count as a tap.
    EXPECT_FALSE(in.TapDown());
    EXPECT_TRUE(in.KeyDown(Key::F));
    EXPECT_TRUE(in.PadDown(PadButton::X));
    in.BeginFrame();
    EXPECT_FALSE(in.PadDown(PadButton::X)) << "a press lasts one frame";
}

TEST(InputSystemTest, WhileTextIsEnteredLettersAndSpaceAreTextOnly) {
    InputSystem in;
    in.SetTextEntry(true);
    in.BeginFrame();
    for (Key k : {Key::P, Key::F, Key::S, Key::Space}) in.PressKey(k);
    EXPECT_FALSE(in.KeyDown(Key::P));
    EXPECT_FALSE(in.KeyDown(Key::F));
    EXPECT_FALSE(in.KeyDown(Key::S));
    EXPECT_FALSE(in.TapDown()) << "a space in a name flies nobody";
    // Editing keys still pass during text entry, so a name can be corrected, confirmed or
    // abandoned.
    in.PressKey(Key::Enter);
    in.PressKey(Key::Escape);
    in.PressKey(Key::Backspace);
    EXPECT_TRUE(in.KeyDown(Key::Enter));
    EXPECT_TRUE(in.KeyDown(Key::Escape));
    EXPECT_TRUE(in.KeyDown(Key::Backspace));
}

TEST(InputSystemTest, PadButtonNamesRoundTrip) {
    // Count serves as the loop's end and, below, as the answer for an unknown name, so it must
    // stay after the real buttons.
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
        const auto b = static_cast<PadButton>(i);
        EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b);
    }
    EXPECT_EQ(PadButtonFromName("start"), PadButton::Start);
    EXPECT_EQ(PadButtonFromName("Z"), PadButton::Count);
    EXPECT_EQ(KeyFromName("F11"), Key::F11);
}
