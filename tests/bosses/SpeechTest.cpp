/*
 * Checks when a boss's speech bubble opens, what it says and when it stays silent. Talk asks for a
 * line from a named list; a line under way holds isSpeaking through a wait of 2 s, 4 s on show and
 * 10 s of silence, and other requests are dropped meanwhile. The opening comes first, and death
 * closes the bubble and mutes the speaker. Bring already starts the opening for the TRex, so tests
 * of other lines either wait 16.1 s or stop it by hand.
 */
#include <gtest/gtest.h>

#include "bosses/BigBird.h"
#include "bosses/Speech.h"
#include "bosses/TRex.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "support/BossFightFixture.h"

namespace {
class SpeechTest : public BossFightFixture {
protected:
    // The animator's flag tells whether the bubble is open, while isSpeaking also covers the wait
    // and the silence.
    static bool Talking(const Speech& s) { return s.speechBubble->GetComponent<Animator>()->GetBool("Talk"); }
    static bool Said(const Speech& s, const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), s.dialog->text) != list.end();
    }
};

TEST_F(SpeechTest, TheOpeningWaitsTwoSecondsShowsForFourAndIsFollowedByTenOfSilence) {
    Ready(1);
    auto& rex = Bring<TRex>();  // it may talk from the start
    Speech& s = *rex.GetComponent<Speech>();
    // Already speaking although no bubble shows yet: the first 2 s of waiting count.
    ASSERT_TRUE(s.isSpeaking);
    Seconds(1.9);
    EXPECT_FALSE(Talking(s));
    Seconds(0.2);
    EXPECT_TRUE(Talking(s));
    EXPECT_TRUE(Said(s, s.opening));
    Seconds(3.8);
    EXPECT_TRUE(Talking(s));
    Seconds(0.2);
    EXPECT_FALSE(Talking(s));
    EXPECT_FALSE(s.openingSpeech) << "counted as given only after the silence";
    rex.isImmune = false;
    rex.TakeDamage(1);  // a hurt line during the silence is dropped
    // The waits so far come to 6.1 s, so this ends at 16 s, when 2 + 4 + 10 s are over.
    Seconds(9.9);
    EXPECT_FALSE(Talking(s));
    EXPECT_TRUE(s.openingSpeech);
    EXPECT_FALSE(s.isSpeaking);
}

TEST_F(SpeechTest, ABossThatNeverMayTalkSaysNothingAtAll) {
    Ready(1);
    auto& rex = Bring<TRex>();
    rex.canTalk = false;
    Speech& s = *rex.GetComponent<Speech>();
    s.StopAllRoutines();
    // The stopped routine can no longer clear this flag, and while it is set no new line would
    // start.
    s.isSpeaking = false;
    for (int i = 0; i < 60; ++i) {
        s.Talk("Taunt");
        s.Talk("Hurt");
        Frames(1);
    }
    EXPECT_FALSE(s.isSpeaking);
    EXPECT_FALSE(Talking(s));
}

TEST_F(SpeechTest, HitsBeforeTheOpeningBringNoHurtLinesAndTauntsEveryFrameComeOncePerSixteenSeconds) {
    Ready(1);
    auto& rex = Bring<TRex>();
    Speech& s = *rex.GetComponent<Speech>();
    rex.canTalk = false;
    s.StopAllRoutines();
    s.isSpeaking = false;
    s.Talk("Hurt");
    EXPECT_FALSE(s.isSpeaking) << "nothing before the opening";
    s.openingSpeech = true;
    rex.canTalk = true;
    int lines = 0;
    bool was = false;
    for (int i = 0; i < 60 * 48; ++i) {
        // Asked every frame, so the pace comes from the speech itself and not from the caller.
        s.Talk("Taunt");
        Frames(1);
        const bool now = Talking(s);
        // Counts the frames in which the bubble opens, so a line on show for 4 s adds one.
        lines += now && !was;
        was = now;
    }
    EXPECT_EQ(lines, 3) << "48 s of taunts at 16 s a line";
    EXPECT_TRUE(Said(s, s.taunts));
}

TEST_F(SpeechTest, TheDeathLineIsGivenOnceAndThenTheBossIsSilentForGood) {
    Ready(1);
    auto& rex = Bring<TRex>();
    Speech& s = *rex.GetComponent<Speech>();
    Seconds(16.1);  // the opening is over
    ASSERT_TRUE(s.openingSpeech);
    // Keeps the wound to 4 percent from setting off the enraged state too.
    rex.canEnrage = false;
    HealthAt(rex, 4);
    rex.isImmune = true;  // kept at 4 %: the mines it walks into do not finish it
    // Asked every frame from now on, it comes as soon as any line under way is over.
    ASSERT_TRUE(RunUntil([&] { return s.deathSpeech; }, 16.1));
    Seconds(2.1);
    EXPECT_TRUE(Said(s, s.deathCry));
    // With the 2.1 s above this covers the whole 16 s of the death line; the mute is set by its
    // end.
    Seconds(14);
    EXPECT_TRUE(s.mute);
    s.Talk("Hurt");
    s.Talk("Taunt");
    EXPECT_FALSE(s.isSpeaking);
}

TEST_F(SpeechTest, ALineUnderWayClosesWhenTheBossDiesAndNothingFollows) {
    Ready(1);
    auto& rex = Bring<TRex>();
    Speech& s = *rex.GetComponent<Speech>();
    Seconds(16.1);  // the opening is over
    ASSERT_TRUE(s.openingSpeech);
    s.Talk("Hurt");
    Seconds(2.1);
    ASSERT_TRUE(Talking(s));
    rex.isImmune = false;
    rex.TakeDamage(rex.maxHealth * 10);
    // Two frames are far fewer than the 4 s a line is shown, so the bubble was closed by the
    // death.
    Frames(2);
    ASSERT_TRUE(rex.IsDead());
    EXPECT_FALSE(Talking(s)) << "no bubble pointing at a dead boss";
    EXPECT_TRUE(s.mute);
    Seconds(3);
    s.Talk("Taunt");
    EXPECT_FALSE(s.isSpeaking);
}

TEST_F(SpeechTest, AnUnknownListIsLoggedAndShowsNothing) {
    Ready(1);
    auto& rex = Bring<TRex>();
    Speech& s = *rex.GetComponent<Speech>();
    s.StopAllRoutines();
    s.isSpeaking = false;
    // With the opening marked as given, the unknown name is the one reason left to refuse.
    s.openingSpeech = true;
    s.Talk("Gloat");
    EXPECT_TRUE(Log::Contains("No Gloat by that name"));
    EXPECT_FALSE(s.isSpeaking);
}

TEST_F(SpeechTest, MissHazelGreetsThePlayerOnceSheHasArrived) {
    Ready(1);
    auto& bird = Bring<BigBird>();
    Speech& s = *bird.GetComponent<Speech>();
    EXPECT_FALSE(s.isSpeaking) << "still flying in";
    // Her greeting waits for the end of the flight in, unlike the TRex, which speaks at once.
    ASSERT_TRUE(RunUntil([&] { return !bird.inTransition; }, 10));
    Frames(1);
    EXPECT_TRUE(s.isSpeaking);
    Seconds(2.1);
    EXPECT_TRUE(Said(s, s.opening));
}
}  // namespace
