/*
 * Holds the body still through the countdown, then turns taps into upward pushes on the physics
 * body. Update picks between Countdown, which hands over to Controls at zero, and the departure
 * once the scene is complete; the bounds check follows in either case. Update and FixedUpdate
 * share thrustQueued, which limits the pushes to one per physics step. Start relies on Player
 * having started first, since it reads the finished maximum health.
 */
#include "player/PlayerController.h"

#include "frontend/DebugMode.h"
#include "frontend/GameUI.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Prefs.h"
#include "player/Player.h"
#include "player/RocketPack.h"
#include "progression/StoredKeys.h"

void PlayerController::Awake() {
    Component::Awake();
    myRb = GetComponent<Rigidbody>();
    // A kinematic body ignores gravity, so the player does not sink before play starts.
    if (myRb) myRb->bodyType = RigidbodyType::Kinematic;
    playerStartPoint = {-2.66f, 0, 0};
    countdownBegun = false;
    // Stored tuning past these (a hand edit) would throw the pilot off the screen at a tap or
    // pull it down like a stone; such a value is replaced by the default.
    upForce = Prefs::GetFloatInRange(StoredKeys::PlayerThrust, 300, 0, 5000);
    originalUpForce = upForce;
    originalGravityScale = Prefs::GetFloatInRange(StoredKeys::PlayerWeight, 0.75f, 0, 20);
}

void PlayerController::Start() {
    Component::Start();
    player = GetComponent<Player>();
    rocketPack = gameObject->GetComponentInChildrenOnly<RocketPack>();
    transform().SetPosition(playerStartPoint);
    // Each bounds hit costs a tenth of full health, 20 out of 200, so ten hits kill whatever the
    // helmet and health points added.
    if (player) boundsDamage = player->maxHealth / 10;
    if (auto* bounds = GetComponentInChildren<PolygonCollider>()) playerHeight = bounds->Bounds().extents.y;
    if (DebugMode::debugMode) DebugMode::debugMode->DebugBoundsDamage(boundsDamage);
}

void PlayerController::Update() {
    Component::Update();
    GameController* game = GameController::instance;
    const bool dead = !player || player->isDead;
    // While the game is paused or the player is dead neither branch runs, so the countdown stands
    // still and taps do nothing.
    if (game && !dead && !game->gamePaused && !game->sceneComplete)
        Countdown();
    else if (game && !dead && game->sceneComplete)
        StartRoutine(FlyAway());
    OutOfBounds();
}

void PlayerController::FixedUpdate() {
    Component::FixedUpdate();
    // This step takes the push that is waiting (the world steps after every FixedUpdate).
    thrustQueued = false;
}

void PlayerController::Countdown() {
    GameController* game = GameController::instance;
    if (countDown <= 0) {
        countDown = 0;
        game->playerReady = true;
        if (myRb) {
            myRb->bodyType = RigidbodyType::Dynamic;
            // Written again on every frame of play, which ends any weight PlayerForce set since
            // the last one.
            myRb->gravityScale = originalGravityScale;
        }
        Controls();
        return;
    }
    if (myRb) myRb->bodyType = RigidbodyType::Kinematic;
    countDown -= Time::DeltaTime();
    // The flag lets the display start once; without it every frame would restart it.
    if (!countdownBegun) {
        if (GameUI* ui = player->ReturnUi()) ui->StartCountDown(countDown);
        countdownBegun = true;
    }
}

void PlayerController::Controls() {
    if (!rocketPack || !rocketPack->ControlsActive()) return;
    // The tap first: the widget hit test is the costlier question. A tap on a widget is the
    // widget's; a key or button tap has no place on screen.
    if (!Input::TapDown() || (Input::TapFromPointer() && PointerOverWidget()) || !myRb) return;
    // Clearing the velocity makes each push lift the player equally, however fast it was falling.
    // A second tap before the physics step still stops the player but adds no force, since two
    // would sum to 600 at the default 300 and double the lift.
    myRb->SetVelocity({0, 0});
    if (thrustQueued) return;
    myRb->AddForce({0, upForce}, ForceMode::Force);
    thrustQueued = true;
}

bool PlayerController::PointerOverWidget() { return Input::PointerOverUI(); }

void PlayerController::OutOfBounds() {
    GameController* game = GameController::instance;
    if (!game || !game->playerReady) return;
    const CameraController* cam = player ? player->GetCamController() : nullptr;
    // The view is taken as centred on y 0 with cameraSize.y as half its height. With a top of 5
    // and a playerHeight of 0.5, the player is out once its centre passes 4.5 either way.
    const float top = cam ? cam->cameraSize.y : 0;
    const float y = transform().Position().y;
    const float h = playerHeight;
    if (!(y + h > top || y - h < -top)) {
        outOfBounds = false;
        return;
    }
    outOfBounds = true;
    // The first exit hurts at once, later hits come half a second apart. The timer runs only while
    // outside, so a player who returns with 0.3 seconds left has that much grace on the next exit.
    if (dmgTimer > 0) {
        dmgTimer -= Time::DeltaTime();
        return;
    }
    player->TakeDamage(boundsDamage);
    if (player->GetCamController()) player->GetCamController()->Shake(0);
    dmgTimer = 0.5f;
}

void PlayerController::PlayerForce(int ori, float gravity) {
    if (myRb) myRb->gravityScale = ori == 1 ? originalGravityScale : gravity;
}

void PlayerController::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (!other || !player || player->isDead) return;
    CameraController* cam = player->GetCamController();
    if (other->CompareTag("Hazard")) {
        if (cam) cam->Shake(2);
    } else if (other->CompareTag("Bullet")) {
        if (cam) cam->Shake(1);
    } else if (other->CompareTag("Boss")) {
        // Only the part with this name bounces the player; other boss parts shake the camera.
        // Velocity is cleared first so the bounce does not depend on the speed of impact.
        if (other->gameObject->Name() == "HeadUpper") {
            if (myRb) {
                myRb->SetVelocity({0, 0});
                myRb->AddForce({0, 6}, ForceMode::Impulse);
            }
        } else if (cam) {
            cam->Shake(2);
        }
    } else if (other->CompareTag("Flower")) {
        if (myRb) {
            myRb->SetVelocity({0, 0});
            myRb->AddForce({0, 10}, ForceMode::Impulse);
        }
    }
}

Routine PlayerController::FlyAway() {
    // Gravity goes before the wait, so the half second adds no falling speed and the small push
    // that follows has no weight to overcome.
    if (myRb) myRb->gravityScale = 0;
    co_await Wait(0.5f);
    if (myRb) myRb->AddForce({0, 4}, ForceMode::Force);
}
