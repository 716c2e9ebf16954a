/*
 * Fills in a freshly copied floating text and times its removal; a message takes the caller's size
 * and colour, a number keeps the template's size.
 */
#include "player/FloatingText.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

void FloatingText::Start() {
    Component::Start();
    Destroy(gameObject, 4);
}

void FloatingText::SetText(std::string_view text, int dmg, int msg, Color color, int textSize) {
    if (!txt) return;
    if (msg == 1) {
        txt->SetFontSize(textSize);
        txt->SetColor(color);
        if (anim) anim->SetInteger("Val", 3);
    } else {
        txt->SetColor(dmg == 1 ? damage : heal);
        if (anim) anim->SetInteger("Val", Random::Range(1, 3));
    }
    txt->SetText(text);
}

void FloatingText::Enraged() {
    if (!txt) return;
    txt->SetText("ENRAGED!");
    txt->SetColor(Color::Red());
    // The inner division is whole: msgTextSize 4 multiplies the current size by 4, 8 by 16.
    txt->SetFontSize(txt->fontSize * msgTextSize * (msgTextSize / 4));
}
