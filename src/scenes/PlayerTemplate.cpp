/*
 * Builds the flying player and its HUD as one wired unit. BuildPlayer sets the layer rules first,
 * then BuildFigure and BuildPlayerHud create the objects and return plain structs of pointers,
 * which BuildPlayer copies into the gameplay components before it hands the finished player to the
 * game controller. The sprite list gathered on the way feeds both ghost mode and the player's
 * tint. Controllers in PlayerLooks look up children and bools by name, so names such as
 * "Gun/MuzzleFlash" and "CDText" must stay the same on both sides. Prefabs carry a recipe that
 * fills in a root object later.
 */
#include "scenes/PlayerTemplate.h"

#include <memory>
#include <string>

#include "frontend/Ads.h"
#include "frontend/GameUI.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FloatingText.h"
#include "player/GhostMode.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Projectile.h"
#include "player/RocketPack.h"
#include "player/Traits.h"
#include "progression/PlayerName.h"
#include "progression/PlayerStatistics.h"
#include "progression/StoredKeys.h"
#include "scenes/PlayRig.h"
#include "scenes/PlayerLooks.h"
#include "scenes/PlayerValues.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"

using namespace PlayerLooks;
using namespace SceneKit;

namespace {
// Also passed to HealthGlow as the resting tint; if the two differed, a heal would leave the bar
// in the other colour.
constexpr Color kHealthFill{0.36f, 0.9f, 0.42f, 1};
// Shared by MakeBar and PowerBarSlide, whose recharge glow fades from white back to this colour.
constexpr Color kAmmoFill{0.26f, 0.95f, 1, 1};
// The art is drawn on one 100-pixels-to-the-unit sheet, so every part is placed by
// the centre of its own box on that sheet (y down there, up here).
constexpr float kArt = 0.01f;
// Flips y from the sheet: Art(8, -50) gives (0.08, 0.5), above the centre. Results are used as
// local positions, so a child's numbers count from its parent, not from the player.
Vector3 Art(float x, float y) { return {x * kArt, -y * kArt, 0}; }
Vector2 ArtSize(float w, float h) { return {w * kArt, h * kArt}; }

// ---- Templates -----------------------------------------------------------------------------

Prefab BoltPrefab(const char* name, Vector2 size, Color tint, float speed) {
    // Captured by copy, because the recipe runs after this function has returned.
    return {name, [size, tint, speed](GameObject& root) {
                root.SetTag("LazerBolt");
                root.SetLayer(PlayerValues::boltLayer);
                // A kinematic body ignores gravity and pushes, so the bolt flies flat at the speed
                // given below.
                root.AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
                // The box is a little smaller than the picture, so the soft edges do not hit: a
                // 0.9 by 0.24 bolt gets a box of 0.81 by 0.192.
                root.AddComponent<BoxCollider>()->size = {size.x * 0.9f, size.y * 0.8f};
                AddSprite(&root, "laser_bolt", size, "Foreground", 15)->color = tint;
                auto* bolt = root.AddComponent<Projectile>();
                bolt->moveSpeed = speed;
                // Both kinds of bolt share this lifetime, so the quicker one gets further before
                // it ends: 24 units against 20.
                bolt->deathTimer = PlayerValues::boltLifetime;
                bolt->bullet = false;
            }};
}

// The player, its loot catcher and its own bolts never meet one another, nor do two bolts.
void SetUpLayers() {
    using namespace PlayerValues;
    // The rules belong to the current physics world. BuildPlayer sets them before it creates a
    // collider, so no forbidden pair can meet first.
    PhysicsLayers& layers = PhysicsWorld::Current().Layers();
    layers.SetLayerName(playerLayer, "Player");
    layers.SetLayerName(boltLayer, "PlayerBolt");
    layers.SetLayerName(catcherLayer, "LootCatcher");
    layers.IgnoreLayerCollision(playerLayer, boltLayer);
    layers.IgnoreLayerCollision(boltLayer, boltLayer);
    layers.IgnoreLayerCollision(catcherLayer, playerLayer);
    layers.IgnoreLayerCollision(catcherLayer, boltLayer);
}

// One drawn piece of the pilot's figure (pack, body, helmet, gun...): a sprite child on
// the player's layer, listed among the sprites that ghost mode fades.
GameObject* FigurePiece(GameObject* parent, const char* name, const char* sprite, Vector2 size, int order,
                        Vector3 at, std::vector<Ref<SpriteRenderer>>& sprites) {
    GameObject* o = SpriteObject(parent, name, sprite, size, "Foreground", order, at);
    o->SetLayer(PlayerValues::playerLayer);
    // Only pieces made here enter the list. The flames, muzzle flash and costume are made with
    // SpriteObject, so hiding or tinting the listed sprites leaves them alone.
    sprites.push_back(o->GetComponent<SpriteRenderer>());
    return o;
}

// Makes an empty object at the nozzle with the flame as its child. The animator scales the empty
// object, so the flame stretches away from the nozzle instead of growing around its own middle.
GameObject* Thruster(GameObject* pack, const char* name, Vector3 nozzle) {
    GameObject* t = Engine::Current().CreateObject(name, pack);
    t->transform.SetLocalPosition(nozzle);
    // The flame is 0.5 units tall and its centre sits 0.25 below the nozzle, which puts its top
    // edge exactly on the nozzle. A new height needs a new offset of half that height.
    GameObject* flame =
        SpriteObject(t, "Flame", "thruster_flame", ArtSize(22, 50), "Foreground", 17, Art(0, 25));
    auto* sprite = flame->GetComponent<SpriteRenderer>();
    sprite->color = {1, 0.7f, 0.3f, 1};  // a hot orange that reads against the pale sky
    auto* anim = t->AddComponent<Animator>();
    anim->controller = ThrusterFlame();
    // The animator's own object has no sprite, so these callbacks carry its fades to the child's
    // sprite.
    anim->SetLook({nullptr, [sprite](Color c) { sprite->color = c; }, [sprite] { return sprite->color; }});
    return t;
}

// A bar on the HUD: a back plate and a fill that shows a share, with its percentage.
struct Bar {
    GameObject* root;
    Image* fill;
    Text* text;
};
// Returns pointers into the new objects so that the caller can hand them to the components that
// update the bar.
Bar MakeBar(GameObject* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, Color fillColor) {
    GameObject* back = UiObject(parent, name, anchor, at, size);
    // Plate and fill are display only; without this they could catch taps meant for a control
    // beneath them.
    AddImage(back, "ui_bar_back")->raycastTarget = false;
    // Inset by 6 on each side to leave the plate's rim visible: a 300 by 38 bar has a fill of 288
    // by 26.
    GameObject* fillObject = UiStretch(back, std::string(name) + "Fill", 6, 6, 6, 6);
    Image* fill = AddImage(fillObject, "ui_bar_fill", fillColor);
    fill->raycastTarget = false;
    fill->fillMethod = FillMethod::Horizontal;
    // Starts full, in step with the "100 %" text below.
    fill->fillAmount = 1;
    Text* text = AddText(UiStretch(back, std::string(name) + "Text"), "100 %", 18, Color::White(),
                         TextAnchor::MiddleCenter, true);
    return {back, fill, text};
}

// The bool named by shown is what slides the button in and out, so it must be the name that
// gameplay code sets on this animator. The cooldown label is returned through cooldownText, the
// button itself as the result.
GameObject* AbilityButtonObject(GameObject* canvas, const char* name, const char* icon, const char* shown,
                                Vector2 at, Ref<Text>& cooldownText) {
    GameObject* o = UiObject(canvas, name, {1, 1}, at, {112, 112});
    AddButton(o, icon, "", 0);
    o->AddComponent<Animator>()->controller = AbilityButton(shown);
    BindWidgetLook(o);
    // The controller's Ready state searches for a direct child called "CDText" to clear the
    // number; under another name the last number would stay.
    Text* cd = AddText(UiStretch(o, "CDText"), "", 38, Color::White(), TextAnchor::MiddleCenter, true);
    cooldownText = cd;
    return o;
}
// The character's scene objects, back to front: rocket pack and flames, body, face,
// helmet, mouth, gun arm; then the ghost costume, the loot catcher and the text anchors.
struct Figure {
    PolygonCollider* bounds;
    std::vector<Ref<SpriteRenderer>> sprites;  // everything ghost mode hides
    GameObject* head;
    SpriteRenderer* mouth;
    Animator* gunArm;
    GameObject* muzzle;
    GameObject* costume;
    CircleCollider* catcher;
    GameObject* generalAnchor;
    GameObject* abilityAnchor;
};

// Adds the body, outline and child objects to the player object, and returns the ones that
// BuildPlayer must connect. It sets no gameplay fields except the rocket pack's thrusters.
Figure BuildFigure(GameObject* o) {
    using namespace PlayerValues;
    Engine& engine = Engine::Current();
    Figure f{};
    auto* body = o->AddComponent<Rigidbody>();
    body->bodyType = RigidbodyType::Kinematic;  // the flight controls release it after the countdown
    body->mass = bodyMass;
    // Contacts can push the pilot but never spin it; the tumble on death comes from the PlayerLook
    // animation.
    body->constraints = RigidbodyConstraints::FreezeRotation;
    f.bounds = o->AddComponent<PolygonCollider>();
    // The outline runs counter-clockwise from the lower left. Top and bottom follow halfHeight,
    // but the side points are fixed numbers and need a look when the height changes.
    f.bounds->points = {{-0.42f, -halfHeight}, {0.3f, -halfHeight}, {0.44f, -0.3f}, {0.46f, 0.4f},
                        {0.3f, halfHeight},    {-0.2f, halfHeight}, {-0.5f, 0.3f},  {-0.5f, -0.45f}};

    GameObject* pack =
        FigurePiece(o, "RocketPack", "rocket_pack", ArtSize(40, 70), 18, Art(-30, 5), f.sprites);
    pack->AddComponent<RocketPack>()->thrusters = {Thruster(pack, "ThrusterLeft", Art(-6, 28)),
                                                   Thruster(pack, "ThrusterRight", Art(6, 32))};
    FigurePiece(o, "Body", "player_body", ArtSize(76, 104), 20, Art(-2, 28), f.sprites);
    // Face and mouth are children of the head so that they move with it, while the draw orders 21,
    // 22 and 23 put the face behind the helmet and the mouth in front.
    f.head = FigurePiece(o, "Head", "helmet_plain", ArtSize(72, 64), 22, Art(8, -50), f.sprites);
    FigurePiece(f.head, "Face", "player_head", ArtSize(60, 60), 21, Art(0, 6), f.sprites);
    GameObject* mouth =
        FigurePiece(f.head, "Mouth", "mouth_smile", ArtSize(24, 20), 23, Art(16, 20), f.sprites);
    f.mouth = mouth->GetComponent<SpriteRenderer>();
    // The arm animation turns this object, so the flash and the muzzle hang under it and swing
    // along.
    GameObject* gun = FigurePiece(o, "Gun", "gun", ArtSize(128, 52), 24, Art(8, -10), f.sprites);
    f.gunArm = gun->AddComponent<Animator>();
    f.gunArm->controller = GunArm();
    GameObject* flash =
        SpriteObject(gun, "MuzzleFlash", "muzzle_flash", ArtSize(44, 44), "Foreground", 25, Art(64, -4));
    flash->AddComponent<Animator>()->controller = MuzzleFlash();
    BindLook(flash);
    // The muzzle is 1.1 units from the gun's centre, while the gun's picture ends at 0.64. A 0.9
    // long bolt centred here has its tail at 0.65, just clear of the barrel.
    f.muzzle = engine.CreateObject("Muzzle", gun);
    f.muzzle->transform.SetLocalPosition(Art(110, -4));

    // Order 30 draws the costume over the whole figure, whose highest order is 25.
    f.costume = SpriteObject(o, "GhostCostume", "ghost_costume", ArtSize(160, 192), "Foreground", 30);
    f.costume->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.9f};
    f.costume->AddComponent<Animator>()->controller = SceneAnimations::Bob(0.08f, 1.4f);

    // Loot homes in on the catcher. It sits inside the body outline, so anything that
    // reaches it has already touched the player; its own body keeps its contacts from
    // being reported to the player a second time.
    GameObject* catcher = engine.CreateObject("LootCatcher", o);
    catcher->SetTag("LootCatcher");
    catcher->SetLayer(catcherLayer);
    catcher->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    f.catcher = catcher->AddComponent<CircleCollider>();
    f.catcher->radius = 0.3f;

    f.generalAnchor = engine.CreateObject("GeneralTextPosition", o);
    f.generalAnchor->transform.SetLocalPosition({0.2f, textAnchorHeight, 0});
    f.abilityAnchor = engine.CreateObject("AbilityTextPosition", o);
    f.abilityAnchor->transform.SetLocalPosition({0.2f, abilityTextHeight, 0});
    return f;
}

// The player's widgets on the HUD canvas.
struct PlayerHud {
    Text* name;
    Bar health;
    Animator* healthGlow;
    Button* fire;
    Bar ammo;
    Animator* powerBar;
    // The ability buttons are kept as objects because BuildPlayer needs their Button, and for the
    // ghost its Animator too.
    GameObject* ghost;
    GameObject* flock;
    GameObject* airDrop;
};

PlayerHud BuildPlayerHud(GameObject* canvas, GameUI* ui, const std::string& pilot) {
    PlayerHud hud{};
    // Top left under the stage: name, health bar and percentage.
    GameObject* panel = UiObject(canvas, "PlayerPanel", {0, 0}, {24, 96}, {360, 76});
    hud.name = AddText(UiObject(panel, "NameText", {0, 0}, {44, 0}, {300, 28}), pilot, 22, Color::White(),
                       TextAnchor::MiddleLeft, true);
    AddImage(UiObject(panel, "HeartIcon", {0, 0}, {0, 32}, {38, 38}), "ui_heart")->raycastTarget = false;
    hud.health = MakeBar(panel, "HealthBar", {0, 0}, {44, 32}, {300, 38}, kHealthFill);
    hud.healthGlow = hud.health.fill->gameObject->AddComponent<Animator>();
    hud.healthGlow->controller = HealthGlow(kHealthFill);
    BindWidgetLook(hud.health.fill->gameObject);

    // Bottom right: the fire control with the ammo bar above it, and the abilities beside it.
    GameObject* powerGroup = UiStretch(canvas, "PowerBar");
    // The button takes up 24 to 174 units from the bottom edge, so the ammo bar at 184 clears it
    // by 10.
    hud.fire =
        AddButton(UiObject(powerGroup, "FireButton", {1, 1}, {-24, -24}, {150, 150}), "icon_fire", "", 0);
    hud.ammo = MakeBar(powerGroup, "AmmoBar", {1, 1}, {-24, -184}, {230, 34}, kAmmoFill);
    hud.powerBar = powerGroup->AddComponent<Animator>();
    // The ammo bar reaches 254 units in from the right edge, so a shift of 420 takes the whole
    // group out of view.
    hud.powerBar->controller = PowerBarSlide({420, 0, 0}, kAmmoFill);
    Image* ammoFill = hud.ammo.fill;
    // The group has no image of its own, so the recharge tint is sent to the ammo fill.
    hud.powerBar->SetLook(
        {nullptr, [ammoFill](Color c) { ammoFill->color = c; }, [ammoFill] { return ammoFill->color; }});

    // Stands in for the GameUI fields when there is no GameUI; the buttons are still built, but no
    // one keeps their labels.
    Ref<Text> unused;
    // The buttons step left by 126: 112 of width and a gap of 14. They reach 146 up from the
    // bottom edge, less than the 220 their controller slides them down to hide.
    hud.ghost = AbilityButtonObject(canvas, "GhostButton", "icon_ghost", "Ghost", {-196, -34},
                                    ui ? ui->ghostCDText : unused);
    hud.flock = AbilityButtonObject(canvas, "FlockButton", "icon_flock", "Flock", {-322, -34},
                                    ui ? ui->flockCDText : unused);
    hud.airDrop = AbilityButtonObject(canvas, "AirDropButton", "icon_airdrop", "AirDrop", {-448, -34},
                                      ui ? ui->airDropCDText : unused);
    return hud;
}

// The cheat-death panel's choice: fly on with 12% health and two seconds of cover.
void FillCheatDeathPanel(GameObject* panel, GameController* game) {
    AddText(UiObject(panel, "CheatDeathText", {0.5f, 0.5f}, {0, -20}, {480, 90}),
            "A killing blow!\nFly on with 12% health?", 24, Color::White(), TextAnchor::MiddleCenter);
    GameObject* revive = UiObject(panel, "ReviveButton", {0.5f, 1}, {0, -40}, {300, 76});
    // The revive goes through the advertisement rationing.
    AddButton(revive, "ui_button", "Revive", 28, {0.3f, 0.8f, 0.45f, 1})
        ->onClick.AddListener([game = Ref<GameController>(game)] {
            // The press only asks for the advertisement; without a game controller or its ads
            // object it does nothing.
            if (game && game->ads) game->ads->ShowReviveAd();
        });
}
}  // namespace

Prefab FloatingTextPrefab() {
    // The controller is built once for this prefab and shared by its texts through the captured
    // pointer.
    return {"FloatingText", [motion = FloatingMotion()](GameObject& root) {
                root.AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {460, 60});
                Text* text = AddText(&root, "", 18, Color::White(), TextAnchor::MiddleCenter, true);
                // A long message stays on one line and may run past the 460 wide box.
                text->wrap = false;
                auto* anim = root.AddComponent<Animator>();
                anim->controller = motion;
                // Only the fade is animated: the colour is the one SetText chose.
                anim->SetLook(
                    {nullptr, [text](Color c) { text->color.a = c.a; }, [text] { return text->color; }});
                auto* floating = root.AddComponent<FloatingText>();
                floating->anim = anim;
                floating->txt = text;
                floating->damage = PlayerValues::damageText;
                floating->heal = PlayerValues::healText;
                floating->message = PlayerValues::messageText;
                floating->msgTextSize = PlayerValues::enragedTextSize;
            }};
}

GameObject* BuildPlayer(const PlayRig& rig) {
    using namespace PlayerValues;
    SetUpLayers();
    GameObject* o = Engine::Current().CreateObject("Player");
    o->SetTag("Player");
    o->SetLayer(playerLayer);
    Figure figure = BuildFigure(o);
    GameUI* ui = rig.gameUi;
    std::string pilot = PlayerName::Clean(Prefs::GetString(StoredKeys::PlayerName, "Pilot"));
    // The default above covers a missing entry; this covers a stored name of which Clean leaves
    // nothing.
    if (pilot.empty()) pilot = "Pilot";
    const PlayerHud hud = BuildPlayerHud(rig.canvas, ui, pilot);

    // The components. The player's own animator is on its object, so it is found first.
    auto* look = o->AddComponent<Animator>();
    look->controller = PlayerLook();
    auto* player = o->AddComponent<Player>();
    o->AddComponent<PlayerStatistics>();
    auto* traits = o->AddComponent<Traits>();
    auto* gun = o->AddComponent<LazerGun>();
    auto* ghost = o->AddComponent<GhostMode>();
    o->AddComponent<PlayerController>();

    player->name = pilot;
    player->maxHealth = baseHealth;
    player->camController = rig.camera;
    player->gameUi = ui;
    player->canvas = rig.canvas;
    player->floatingTextPrefab = FloatingTextPrefab();
    player->generalTextPosition = figure.generalAnchor;
    player->abilityTextPosition = figure.abilityAnchor;
    player->healthUiBar = hud.health.fill;
    player->hpText = hud.health.text;
    player->nameText = hud.name;
    player->healthAnim = hud.healthGlow;
    player->airDrop = hud.airDrop;
    player->flock = hud.flock;
    player->actualFlockTimer = flockCooldown;
    player->head = figure.head;
    // The first helmet and the first expression are the sprites that BuildFigure starts with, so
    // index 0 means the starting look in both lists.
    player->helmets = {"helmet_plain", "helmet_red"};
    player->mouth = figure.mouth;
    player->expressions = {"mouth_smile", "mouth_grit", "mouth_open"};

    traits->gameUi = ui;
    traits->weaponUnlocked = weaponUnlocked;

    gun->gunTrigger = figure.gunArm;
    gun->powerBar = hud.powerBar;
    gun->projectilePrefab = BoltPrefab("LazerBolt", ArtSize(90, 24), Color::White(), boltSpeed);
    gun->extraProjectilePrefab =
        BoltPrefab("ExtraLazerBolt", ArtSize(76, 20), {1, 0.85f, 0.35f, 1}, extraBoltSpeed);
    gun->projectileExitPoint = figure.muzzle;
    gun->powerBarImage = hud.ammo.fill;
    gun->powerBarText = hud.ammo.text;
    gun->maxAmmo = maxAmmo;

    ghost->ghostTrigger = hud.ghost->GetComponent<Animator>();
    // Ghost mode gets the loot catcher as well as the body outline, so it can treat both alike.
    ghost->playerColliders = {figure.bounds, figure.catcher};
    ghost->playerSprites = figure.sprites;
    ghost->ghostCostume = figure.costume;
    // Tint every part ghost mode hides, leaving each part's alpha to ghost mode.
    look->SetLook({nullptr,
                   [ghost](Color c) {
                       // The list is read from the ghost component at each call, and a sprite that
                       // is gone is skipped. The getter below reports white because PlayerLook's
                       // tints start or end at white.
                       for (const Ref<SpriteRenderer>& s : ghost->playerSprites)
                           if (s) s->color = {c.r, c.g, c.b, s->color.a};
                   },
                   [] { return Color::White(); }});

    // The HUD can outlive the player (a test, a scene torn down mid-press): each button
    // holds a handle and does nothing once its target is gone.
    hud.fire->onClick.AddListener([gun = Ref(gun)] {
        if (gun) gun->Fire();
    });
    hud.airDrop->GetComponent<Button>()->onClick.AddListener([traits = Ref(traits)] {
        if (traits) traits->CallAirDrop();
    });
    hud.flock->GetComponent<Button>()->onClick.AddListener([traits = Ref(traits)] {
        if (traits) traits->CallFlock();
    });
    hud.ghost->GetComponent<Button>()->onClick.AddListener([ghost = Ref(ghost)] {
        if (ghost) ghost->GhostModeON();
    });
    if (ui && ui->cheatDeathPanel) FillCheatDeathPanel(ui->cheatDeathPanel.Get(), rig.game);

    // Comes last, so the game controller receives a player whose fields and buttons are already
    // connected.
    if (rig.game) rig.game->SetPlayer(player);
    return o;
}
