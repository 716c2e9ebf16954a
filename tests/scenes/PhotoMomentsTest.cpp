/*
 * Checks how moment names become file names, and that the running home page yields its moment a
 * single time.
 */
#include "scenes/PhotoMoments.h"

#include <vector>

#include "support/HomePageFixture.h"

namespace {
TEST(PhotoMomentsTest, MomentsBecomeFileNames) {
    EXPECT_EQ(PhotoMoments::FileName("Cpt. Quill"), "cpt-quill");
    EXPECT_EQ(PhotoMoments::FileName("The Mindbender"), "the-mindbender");
    EXPECT_EQ(PhotoMoments::FileName("storm"), "storm");
    EXPECT_EQ(PhotoMoments::FileName("../.."), "moment") << "nothing of a path survives";
}

class PhotoMomentsSceneTest : public HomePageFixture {};

TEST_F(PhotoMomentsSceneTest, TheHomePageIsTakenOnceWhenItHasSettled) {
    OpenHomePage();
    PhotoMoments moments;
    std::vector<std::string> taken;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // An empty name means nothing to take this frame. Collecting over all 300 frames makes a
        // repeated "home" fail as well as a missing one.
        if (std::string m = moments.Next(); !m.empty()) taken.push_back(m);
    }
    EXPECT_EQ(taken, std::vector<std::string>{"home"});
}
}  // namespace
