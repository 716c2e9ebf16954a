#pragma once
#include <string_view>

#include "platform/core/Scene.h"

class Animator;
class Text;

// One floating number or message on the screen canvas: coloured, sized and set in
// motion by its template's animator (integer "Val": 1 or 2 for numbers, 3 for
// messages); it removes itself after 4 seconds.
class FloatingText : public Component {
public:
    Ref<Animator> anim;
    Ref<Text> txt;
    Color damage{1, 0, 0, 1};   // scene: damage numbers
    Color heal{1, 1, 1, 1};     // scene: heal numbers
    Color message{1, 1, 1, 1};  // scene: kept on the template; messages take the caller's colour
    int msgTextSize = 4;        // scene: size factor of "ENRAGED!"

    // `dmg` and `msg` count as set only when they are 1.
    void SetText(std::string_view text, int dmg, int msg, Color color, int textSize);
    void Enraged();

protected:
    void Start() override;
};
