/*
 * Takes the sprite's colour over from the animator at the final boss; `reddened` keeps the blend
 * running afterwards so daylight can return.
 */
#include "game/Sky.h"

#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void Sky::Awake() {
    Component::Awake();
    anim = GetComponent<Animator>();
    duration = 0;
}

void Sky::Update() {
    Component::Update();
    GameController* gc = GameController::instance;
    if (!gc || !(gc->finalBoss || reddened)) return;
    reddened = true;
    if (anim) anim->SetEnabled(false);
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    const Color target = gc->sceneComplete || !gc->finalBoss ? dayLight : redSkyAtNight;
    // The blend compounds, starting from the current colour: after 24 seconds the factor is 0.01,
    // closing 1% of the remaining gap each frame.
    duration += Time::DeltaTime() / 2400;
    const Color c = sprite->color;
    sprite->color = Color::Lerp(c, target, duration);
    if (c == target) duration = 0;
}
