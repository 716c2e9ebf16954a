/*
 * Assembles the ground boss from a root object with the body collider and the boss logic, a head
 * object with a collider of its own, a look that carries the animator, and a start marker hung on
 * the camera. Animation is driven from outside through three parameters, Attack, Hit and Death,
 * which RexLook turns into state changes. BuildTRex does the assembly; the caller's rig supplies
 * the camera object and is passed on to the speech and boss set-up.
 */
#include "scenes/TRexTemplate.h"

#include <memory>

#include "bosses/TRex.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/BossRig.h"
#include "scenes/BossValues.h"
#include "scenes/SceneKit.h"

using namespace BossValues;
using Controller = std::shared_ptr<AnimatorController>;

namespace {

// It sways as it bobs; a bite snaps the jaws open with a jolt (held a little longer
// than the bite itself, so the eye catches it); a ram flashes it red; dead, it keels
// over backwards and sinks into the grass.
Controller RexLook() {
    // Built on the first call and shared afterwards: later calls return the same controller, so a
    // change made to it through one boss reaches the others.
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("TRex");
        ctl->AddState("Idle", 1.1f, true)
            .Sprite("boss_trex")
            .Effect(AnimEffect::Rotation(-2.5f, 2.5f, Ease::PingPong));
        ctl->AddState("Bite", 0.3f)
            .Sprite("boss_trex_bite")
            .Effect(AnimEffect::Rotation(0, 8, Ease::PingPong))
            .Effect(AnimEffect::Shake(0.08f, 0, 30));
        ctl->AddState("Hit", 0.25f)
            .Sprite("boss_trex")
            .Effect(AnimEffect::Tint({1, 0.4f, 0.35f, 1}, Color::White(), Ease::EaseOut))
            .Effect(AnimEffect::Shake(0.1f, 0, 24));
        // Between takes fractions of the state's length: the fall ends at 0.5 * 2.5 = 1.25 s and
        // the fade starts at 0.55 * 2.5 = 1.375 s, once the body is down.
        ctl->AddState("Dead", 2.5f)
            .Sprite("boss_trex_bite")
            .Effect(AnimEffect::Rotation(0, -75, Ease::EaseIn).Between(0, 0.5f))
            .Effect(AnimEffect::Offset({}, {0.8f, -2.5f, 0}, Ease::EaseIn))
            .Effect(AnimEffect::Alpha(1, 0).Between(0.55f, 1));
        // Attack is a level, not a pulse: if it is still set when Bite runs out and Idle returns,
        // another bite follows.
        ctl->AddTransition("Idle", "Bite").When(AnimCondition::Bool("Attack", true));
        ctl->AddTransition("Bite", "Idle").WithExitTime();
        ctl->AddTransition("Idle", "Hit").When(AnimCondition::Trigger("Hit"));
        ctl->AddTransition("Hit", "Idle").WithExitTime();
        // Death cuts in from whatever state is playing, even mid-bite. NotToSelf keeps a second
        // Death from restarting the fall, and no transition leads back out.
        ctl->AddAnyStateTransition("Dead").When(AnimCondition::Trigger("Death")).NotToSelf();
        return ctl;
    }();
    return c;
}

// Designated initialisers must keep the order in which SpeechLines declares its fields, so new
// lines go inside the matching group.
SpeechLines RexLines() {
    return {
        .opening = {"ROOOAR! Snack fly down. Rex hungry.", "Little shiny bird. Rex eat.",
                    "STOMP! STOMP! Rex king of ground!"},
        .taunts = {"CHOMP!", "Come closer. Rex not bite. Promise."},
        .hurt = {"OW! Head not for jumping!", "Rex head hurt. Rex ANGRY.", "Stop bonk Rex!",
                 "Grrr... bird is pointy."},
        .victory = {"Rex fed. Rex nap now."},
        .deathCry = {"Rex... go... extinct... again...", "Tell Mama... Rex was brave..."},
    };
}
}  // namespace

Bosses* BuildTRex(const BossRig& rig) {
    GameObject* o = BossKit::BossObject("TRex");
    // The body takes rams from the side; the head is what the pilot bounces on.
    auto* body = o->AddComponent<BoxCollider>();
    body->size = {2.6f, 3.0f};
    body->offset = {0.4f, -0.6f};
    GameObject* head = Engine::Current().CreateObject("HeadUpper", o);
    head->SetTag("Boss");
    // The head box spans 1.05 to 2.05 in height and the body box -2.1 to 0.9, which leaves a gap
    // of 0.15. Keep them apart when resizing, or one contact could count as both a bounce and a
    // ram.
    head->transform.SetLocalPosition({-1.16f, 1.55f, 0});
    head->AddComponent<BoxCollider>()->size = {1.8f, 1.0f};

    GameObject* look = BossKit::Look(*o, "boss_trex", {5, 4.6f}, 23);
    look->AddComponent<Animator>()->controller = RexLook();
    SceneKit::BindLook(look);

    auto* rex = o->AddComponent<TRex>();
    BossKit::ApplyBase(*rex, tRex);
    rex->upStep = tRexUpStep;
    rex->downStep = tRexDownStep;

    // Parented to the camera, so the local position is a place on the screen and the marker
    // travels with the view.
    GameObject* start = Engine::Current().CreateObject("TRexStartPosition", rig.cameraObject);
    start->transform.SetLocalPosition(tRexStart);
    rex->startPosition = start;

    BossKit::AddSpeech(*o, rig, {-1.9f, 2.3f, 0}, RexLines());
    BossKit::AddBoss(*rex, rig, 2.6f);
    return rex;
}
