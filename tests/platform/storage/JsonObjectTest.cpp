/*
 * Builds JSON objects member by member, writes them as text and parses them back, checking that
 * values, order and types survive. Reads take a default, returned when the member is absent or of
 * another kind, so a bad member never stops the caller. Text that is not one JSON object gives no
 * value and one log line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/JsonObject.h"

namespace {
class JsonObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetEcho(true);
    }
};

TEST_F(JsonObjectTest, TheSaveRecordIsOneMemberWithItsShortestNumber) {
    JsonObject save;
    save.SetFloat("currentHealth", 87.3f);
    // Widened to double, 87.3f is about 87.300003, so writing it as a double would show those
    // digits. The text has to be the shortest that still reads back as the same float.
    EXPECT_EQ(save.ToString(), R"({"currentHealth":87.3})");
    const auto back = JsonObject::Parse(save.ToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFloat("currentHealth"), 87.3f);
}

TEST_F(JsonObjectTest, MembersRoundTripInTheOrderSet) {
    JsonObject record;
    record.SetString("name", "Zoë \"Ace\"\n");
    record.SetInt("stage", 12);
    record.SetInt("lowest", INT_MIN);
    record.SetDouble("time", 0.1);
    record.SetFloat("score", 1.0e-7f);
    record.SetBool("flawless", true);
    record.SetInt("stage", 13);  // replaces, keeps its place
    // Seven sets but six members, as "stage" was set twice.
    EXPECT_EQ(record.Size(), 6u);

    const std::string text = record.ToString();
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the first member set.
    EXPECT_EQ(text.rfind(R"({"name":)", 0), 0u) << text;
    const auto back = JsonObject::Parse(text);
    ASSERT_TRUE(back);
    // Writing the parsed object again must give the same text, which proves that parsing keeps the
    // order of members too.
    EXPECT_EQ(back->ToString(), text);
    EXPECT_EQ(back->GetString("name"), "Zoë \"Ace\"\n");
    EXPECT_EQ(back->GetInt("stage"), 13);
    EXPECT_EQ(back->GetInt("lowest"), INT_MIN);
    EXPECT_EQ(back->GetDouble("time"), 0.1);
    EXPECT_EQ(back->GetFloat("score"), 1.0e-7f);
    EXPECT_TRUE(back->GetBool("flawless"));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(JsonObjectTest, ReadsTakeOnlyTheirOwnKindOfValue) {
    const auto o = JsonObject::Parse(R"({"whole": 100, "wholeReal": 100.0, "half": 2.5, "huge": 3000000000,
        "tiny": -3000000000, "flag": true, "text": "5", "nothing": null, "list": [1], "inner": {"a": 1},
        "farOut": 1e300})");
    ASSERT_TRUE(o);
    // 100.0 is whole and reads as the int 100, while 2.5 is not and gives -1. 3000000000 is past
    // INT_MAX, 2147483647, so it gives the default and not a wrapped number, yet still reads as a
    // double. The text "5" is never converted to a number.
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
        bool asBool;
        const char* asString;
    };
    // Defaults: -1, -1.5, false, "default".
    const Case cases[] = {
        {"whole", 100, 100, false, "default"},  {"wholeReal", 100, 100, false, "default"},
        {"half", -1, 2.5, false, "default"},    {"huge", -1, 3e9, false, "default"},
        {"tiny", -1, -3e9, false, "default"},   {"flag", -1, -1.5, true, "default"},
        {"text", -1, -1.5, false, "5"},         {"nothing", -1, -1.5, false, "default"},
        {"list", -1, -1.5, false, "default"},   {"inner", -1, -1.5, false, "default"},
        {"absent", -1, -1.5, false, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(o->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(o->GetDouble(c.key, -1.5), c.asDouble);
        EXPECT_EQ(o->GetBool(c.key, false), c.asBool);
        EXPECT_EQ(o->GetString(c.key, "default"), c.asString);
    }
    EXPECT_EQ(o->GetFloat("wholeReal"), 100.0f);
    // 1e300 fits a double but is far past the largest float, about 3.4e38; it reads as infinity,
    // not as the default.
    EXPECT_EQ(o->GetFloat("farOut"), std::numeric_limits<float>::infinity());
}

TEST_F(JsonObjectTest, BadTextGivesNothingAndOneLogLine) {
    const char* texts[] = {"",     "{",        R"({"currentHealth": })", "[1, 2]",  "42",
                           "null", "\"text\"", R"({"a": 1} trailing)",   "\xff\xfe"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Log::StartCapture();
        EXPECT_FALSE(JsonObject::Parse(text).has_value());
        EXPECT_EQ(Log::Captured().size(), 1u);
    }
}

// A damaged save file can be long: its error line quotes a short start of it, not the file.
TEST_F(JsonObjectTest, TheErrorLineOfALongBadTextStaysShort) {
    // The string is never closed, so parsing fails only after 60000 characters have been taken in.
    const std::string text = "{\"currentHealth\": \"" + std::string(60000, 'x');
    EXPECT_FALSE(JsonObject::Parse(text).has_value());
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_LT(Log::Captured()[0].size(), 200u);
}

TEST_F(JsonObjectTest, ValuesJsonCannotHoldStillWrite) {
    JsonObject o;
    o.SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
    o.SetFloat("inf", std::numeric_limits<float>::infinity());
    o.SetString("bytes", "\xff\xfe ok");
    const auto back = JsonObject::Parse(o.ToString());
    ASSERT_TRUE(back) << o.ToString();
    // JSON has no form for NaN or infinity. The object must still write as text that parses, and
    // these members then read as the default, as if they held no number.
    EXPECT_EQ(back->GetDouble("nan", -1), -1);
    EXPECT_EQ(back->GetDouble("inf", -1), -1);
    EXPECT_TRUE(back->Has("bytes"));
    // The two bytes are not valid UTF-8, so just the readable rest of the string is required to
    // survive.
    EXPECT_NE(back->GetString("bytes").find(" ok"), std::string::npos);
}

TEST_F(JsonObjectTest, CopiesAreIndependent) {
    JsonObject a;
    a.SetInt("stage", 1);
    JsonObject b = a;
    b.SetInt("stage", 2);
    // Both the change and the removal are made in the copy; the original must still hold 1.
    b.Remove("stage");
    EXPECT_EQ(a.GetInt("stage"), 1);
    EXPECT_FALSE(b.Has("stage"));
    JsonObject c = std::move(a);
    EXPECT_EQ(c.GetInt("stage"), 1);
}
}  // namespace
