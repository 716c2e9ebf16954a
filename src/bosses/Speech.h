#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

class Bosses;
class Player;
class Text;

// A boss's speech bubble. Requests come from everywhere, often every frame; the
// bubble paces them itself: a line waits 2 s, shows for `displayTime`, then the boss
// keeps quiet for `timeBetweenTalk`, and requests meanwhile are dropped, not queued.
// Nothing is said before the opening line, and nothing after the death line.
class Speech : public Component {
public:
    Ref<Bosses> boss;
    Ref<Player> player;
    Ref<GameObject> speechBubble;  // scene: bool "Talk" on its animator
    Ref<Text> dialog;              // scene
    float displayTime = 4;
    float timeBetweenTalk = 10;
    bool isSpeaking = false;
    bool openingSpeech = false;
    bool deathSpeech = false;
    bool mute = false;
    std::vector<std::string> opening;  // scene: the lines of each kind
    std::vector<std::string> taunts;
    std::vector<std::string> hurt;
    std::vector<std::string> victory;
    std::vector<std::string> deathCry;

    // "Opening", "Taunt", "Hurt", "Victory" or "Death".
    void Talk(std::string_view list);
    // The boss is down: a line other than its death cry closes at once, and nothing follows.
    void BossDown();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine Dialog(const std::vector<std::string>* list);
    void SetTalking(bool talking);
};
