#pragma once
#include <map>
#include <set>
#include <string>

// Moments of play worth a picture (the README's screenshots come from them). Each is
// named once, on the first frame it shows: "home" (the home page, settled), "stage" (a
// run a few seconds in), "storm" (a storm strike at its flash), and each boss by its
// name once it has fought a few seconds (counted over its fight, for bosses that vanish
// and come back). Called once after every frame.
class PhotoMoments {
public:
    // The moment this frame shows that has had no picture yet, or empty.
    std::string Next();
    // A moment's name as a file name: lower case, words joined by '-', nothing else.
    static std::string FileName(const std::string& moment);

private:
    bool Fresh(const std::string& name) const { return !taken.count(name); }
    std::string Take(std::string name);

    std::set<std::string> taken;
    std::string scene;
    int sceneFrames = 0;
    int playFrames = 0;
    std::map<std::string, int> bossFrames;  // frames of fighting seen, by boss
};
