/*
 * Lays out the play scene's display and hands each widget to the component that drives it.
 * BuildHud makes the GameUI first, fills its fields with texts and panels as they are created,
 * passes the score lines to the ScoreController, and wires the buttons back to GameUI and Credits.
 * Click handlers hold a Ref and test it, so a press after the target has gone does nothing.
 * Widgets made later on a canvas draw over earlier ones, so the order of creation matters.
 * BuildDebugDisplay adds a separate overlay of tuning figures with its toggle button.
 */
#include "scenes/HudBuilder.h"

#include "frontend/Credits.h"
#include "frontend/DebugMode.h"
#include "frontend/GameUI.h"
#include "platform/anim/Animator.h"
#include "platform/services/App.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/ScoreController.h"
#include "scenes/PlaySceneValues.h"
#include "scenes/SceneAnimations.h"
#include "scenes/SceneKit.h"

using namespace SceneKit;

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPanel{0.12f, 0.16f, 0.3f, 0.88f};
constexpr Color kGold{1, 0.84f, 0.3f, 1};
constexpr Color kShadow{0, 0, 0, 0.6f};

// A centred panel with a title, hidden until the game shows it.
GameObject* Panel(GameObject* canvas, const char* name, const char* title, Vector2 size) {
    GameObject* p = UiObject(canvas, name, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(p, "ui_panel", kPanel);
    // The title is 40 narrower than its panel: 520 wide in the 560 cheat-death panel.
    GameObject* t = UiObject(p, std::string(name) + "Title", {0.5f, 0}, {0, 24}, {size.x - 40, 60});
    AddText(t, title, 44, kWhite, TextAnchor::MiddleCenter, true);
    return p;
}

// The button hangs from the panel's bottom edge and y counts downwards, so a negative y such as
// -40 lifts it into the panel.
Button* PanelButton(GameObject* panel, const char* name, const char* caption, float y, Color tint) {
    GameObject* b = UiObject(panel, name, {0.5f, 1}, {0, y}, {300, 70});
    return AddButton(b, "ui_button", caption, 26, tint);
}

// Lines come out white; a caller that wants another colour sets it on the returned text, as the
// two gold ones do.
Text* Line(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
           TextAnchor align, bool bold = false, const char* text = "") {
    return AddText(UiObject(parent, name, anchor, position, size), text, fontSize, kWhite, align, bold);
}

// A dark copy drawn 2 px down-right behind a HUD line keeps it readable over clouds.
class TextShadow : public Component {
public:
    Ref<Text> source;
    Ref<Text> self;

protected:
    void Update() override {
        Component::Update();
        // The line and its shadow are separate objects, and either may be gone before the other.
        if (!source || !self) return;
        // Compares first, so the text is set only on a change and not in every frame. Only the
        // words are followed: emptying the line empties the shadow, but recolouring or
        // deactivating the line leaves the shadow as it was.
        if (self->text != source->text) self->SetText(source->text);
    }
};

// Returns the front line only. The shadow looks after itself from then on, so callers can treat
// the result like a plain Line.
Text* ShadowedLine(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                   int fontSize, TextAnchor align, bool bold = false, const char* text = "") {
    // Created first so that it draws first, under the line.
    GameObject* back =
        UiObject(parent, std::string(name) + "Shadow", anchor, {position.x + 2, position.y + 2}, size);
    Text* shadow = AddText(back, text, fontSize, kShadow, align, bold);
    Text* line = Line(parent, name, anchor, position, size, fontSize, align, bold, text);
    auto* follow = back->AddComponent<TextShadow>();
    follow->source = line;
    follow->self = shadow;
    return line;
}
}  // namespace

GameUI* BuildHud(GameObject* canvas, ScoreController* score) {
    GameObject* uiObject = Engine::Current().CreateObject("GameUI", canvas);
    auto* ui = uiObject->AddComponent<GameUI>();
    ui->creditReelDelay = PlaySceneValues::creditReelDelay;

    // Top-left: the stage and the mode.
    ui->stageText = ShadowedLine(canvas, "StageText", {0, 0}, {24, 16}, {360, 44}, 30, TextAnchor::UpperLeft,
                                 true, "Stage 1");
    ui->gameModeText =
        ShadowedLine(canvas, "GameModeText", {0, 0}, {24, 58}, {360, 30}, 20, TextAnchor::UpperLeft);

    // Top-right: score and best, left of the pause button.
    Text* scoreText = ShadowedLine(canvas, "ScoreText", {1, 0}, {-100, 14}, {260, 44}, 34,
                                   TextAnchor::UpperRight, true, "0");
    Text* best =
        Line(canvas, "HighScoreText", {1, 0}, {-100, 58}, {260, 28}, 20, TextAnchor::UpperRight, false, "0");
    best->color = kGold;
    // Without a score controller both lines simply keep the "0" they start with.
    if (score) {
        score->scoreText = scoreText;
        score->highScoreText = best;
    }
    // Stops 20 short of the right edge and is 64 wide, so it reaches in to 84. The score lines end
    // at 100, which leaves 16 between them.
    GameObject* pause = UiObject(canvas, "OptionsButton", {1, 0}, {-20, 18}, {64, 64});
    AddButton(pause, "ui_pause", "", 0)->onClick.AddListener([ui = Ref(ui)] {
        if (ui) ui->PauseButton();
    });
    ui->optionsButton = pause;

    // Top-centre: the boss board and the stage banner slide down from above.
    GameObject* board = UiObject(canvas, "MessageBoard", {0.5f, 0}, {0, 12}, {520, 56});
    AddImage(board, "ui_panel", kPanel);
    // The slide's offset has to clear the board's full height: its lower edge rests at 12 + 56 =
    // 68, and 120 further up it is at -52, out of view.
    board->AddComponent<Animator>()->controller =
        SceneAnimations::SlideWithBool("MessageBoard", {0, -120, 0});
    ui->messageBoard = board;
    ui->messageBoardMessage =
        AddText(UiStretch(board, "MessageBoardMessage"), "", 26, kGold, TextAnchor::MiddleCenter, true);
    // Shares its place with the message board and is made after it, so the banner lies on top if
    // both are down.
    GameObject* banner = UiObject(canvas, "StagePanel", {0.5f, 0}, {0, 12}, {420, 56});
    AddImage(banner, "ui_panel", {0.55f, 0.1f, 0.12f, 0.9f});
    AddText(UiStretch(banner, "StagePanelText"), "BOSS STAGE", 28, kWhite, TextAnchor::MiddleCenter, true);
    banner->AddComponent<Animator>()->controller = SceneAnimations::SlideWithBool("StagePanel", {0, -120, 0});
    ui->stagePanel = banner;

    // The death timer hangs under the pilot's health on Brutal: the top centre is the boss
    // health panel's, and Miss Hazel hovers at the top right.
    GameObject* deathPanel = UiObject(canvas, "DeathTimerPanel", {0, 0}, {24, 176}, {220, 56});
    ui->deathTimerText =
        AddText(UiStretch(deathPanel, "DeathTimerText"), "", 44, kWhite, TextAnchor::MiddleCenter, true);
    deathPanel->SetActive(false);
    ui->deathTimerPanel = deathPanel;

    // Centre: countdown and messages.
    GameObject* count = UiObject(canvas, "CountDown", {0.5f, 0.5f}, {0, -40}, {600, 120});
    ui->countDown = AddText(count, "", 84, kWhite, TextAnchor::MiddleCenter, true);
    // The countdown stays up until the OnEnd trigger is fired, then takes 0.6 s to fade.
    count->AddComponent<Animator>()->controller = SceneAnimations::FadeOutOnTrigger("OnEnd", 0.6f);
    BindWidgetLook(count);
    ui->showMsgText = ShadowedLine(canvas, "ShowMsgText", {0.5f, 0}, {0, 150}, {900, 56}, 38,
                                   TextAnchor::MiddleCenter, true);

    // The boss health panel; the boss sequencing fills it.
    GameObject* bossPanel = UiObject(canvas, "BossUi", {0.5f, 1}, {0, -24}, {640, 48});
    bossPanel->SetActive(false);
    ui->bossUi = bossPanel;

    // Created without a parent, so the pause menu and the cheat-death panel do not depend on the
    // HUD canvas being active.
    GameObject* panels = Engine::Current().CreateObject("PanelCanvas");
    MakeCanvas(panels, 1);

    // Pause menu: a dimmed screen with its buttons in a row at 70 % of the height, clear of
    // the controls along the bottom and of the middle where a reflex tap to fly lands.
    // It has a canvas of its own above the HUD's, so no slot or button drawn later covers it.
    GameObject* options = UiStretch(panels, "OptionsMenu");
    // Keeps its pointer input, unlike the end panels further down, so a tap that misses the
    // buttons stops at the dimmed screen.
    AddImage(options, "", {0.04f, 0.06f, 0.14f, 0.72f});
    AddText(UiObject(options, "OptionsMenuTitle", {0.5f, 0}, {0, 110}, {700, 90}), "Paused", 72, kWhite,
            TextAnchor::MiddleCenter, true);
    Line(options, "OptionsMenuHint", {0.5f, 0}, {0, 200}, {700, 40}, 24, TextAnchor::MiddleCenter, false,
         "Press Resume to fly on");
    // The three buttons hang from the right edge, the middle and the left edge, so the gaps grow
    // with the screen. Resume takes 340 from the right and Home 130 either side of the middle, so
    // they would meet only on a canvas narrower than 940.
    AddButton(UiObject(options, "ResumeButton", {1, 0.7f}, {-40, 0}, {300, 80}), "ui_button", "Resume", 30,
              {0.3f, 0.75f, 0.4f, 1})
        ->onClick.AddListener([ui = Ref(ui)] {
            if (ui) ui->ExitOptions();
        });
    AddButton(UiObject(options, "HomeButton", {0.5f, 0.7f}, {0, 0}, {260, 80}), "ui_button", "Home", 28,
              {0.4f, 0.55f, 0.95f, 1})
        ->onClick.AddListener([ui = Ref(ui)] {
            if (ui) ui->StartPage();
        });
    AddButton(UiObject(options, "RestartButton", {0, 0.7f}, {40, 0}, {280, 80}), "ui_button", "Restart", 28,
              {0.95f, 0.65f, 0.2f, 1})
        ->onClick.AddListener([ui = Ref(ui)] {
            if (ui) ui->Restart();
        });
    ui->optionsMenu = options;

    // Cheat death: the player's template adds the revive choices.
    ui->cheatDeathPanel = Panel(panels, "CheatDeathPanel", "Cheat Death?", {560, 380});

    // End panels. A tap anywhere goes on from them, so they take no pointer input.
    GameObject* over = Panel(canvas, "GameOverText", "Game Over", {640, 300});
    over->GetComponent<Image>()->raycastTarget = false;
    Line(over, "GameOverHint", {0.5f, 1}, {0, -40}, {600, 40}, 24, TextAnchor::MiddleCenter, false,
         "Tap to fly again");
    ui->gameOverText = over;
    GameObject* won = Panel(canvas, "LevelCompleteText", "Level Complete!", {700, 300});
    won->GetComponent<Image>()->raycastTarget = false;
    Line(won, "LevelCompleteHint", {0.5f, 1}, {0, -40}, {600, 40}, 24, TextAnchor::MiddleCenter, false,
         "Tap to return home");
    ui->levelCompleteText = won;
    // Made after both end panels and placed near their centre, so it draws over whichever of them
    // is showing.
    Text* newHigh = Line(canvas, "NewHighScoreText", {0.5f, 0.5f}, {0, 30}, {700, 44}, 30,
                         TextAnchor::MiddleCenter, true);
    newHigh->color = kGold;
    ui->newHighScoreText = newHigh;

    GameObject* credits = Panel(canvas, "CreditsPanel", "Thanks for flying!", {820, 520});
    auto* roll = credits->AddComponent<Credits>();
    // The two columns meet around the middle: this one is right-aligned and ends at -10, the names
    // are left-aligned and begin at 10.
    roll->creditsText =
        Line(credits, "CreditsText", {0.5f, 0}, {-200, 110}, {380, 300}, 24, TextAnchor::UpperRight, true);
    roll->peopleText =
        Line(credits, "PeopleText", {0.5f, 0}, {220, 110}, {420, 300}, 24, TextAnchor::UpperLeft);
    roll->creditsGameObject = credits;
    // This Home button goes through Credits, not through GameUI like the one in the pause menu.
    PanelButton(credits, "CreditsHomeButton", "Home", -40, {0.4f, 0.55f, 0.95f, 1})
        ->onClick.AddListener([roll = Ref(roll)] {
            if (roll) roll->ShowLevelCompleteAD();
        });
    ui->creditsPanel = credits;
    return ui;
}

DebugMode* BuildDebugDisplay(GameObject* canvas) {
    GameObject* o = Engine::Current().CreateObject("DebugMode", canvas);
    auto* debug = o->AddComponent<DebugMode>();
    GameObject* display = UiObject(canvas, "DebugDisplay", {0, 1}, {16, -90}, {330, 300});
    // Takes no pointer input, so taps on the area it covers still reach the game.
    AddImage(display, "", {0, 0, 0, 0.55f})->raycastTarget = false;
    // Pairs with the names below by position, so a new figure needs an entry in both arrays and a
    // higher loop count. Rows are 28 apart from 8 down: the tenth starts at 260 and ends at 286,
    // inside the display's 300, and an eleventh would run over.
    Ref<Text>* slots[] = {&debug->bossHp,    &debug->bossSpd,     &debug->bossDmg, &debug->projectileDmg,
                          &debug->boundsDmg, &debug->spike,       &debug->poison,  &debug->flyingBomb,
                          &debug->stormDmg,  &debug->bossDuration};
    const char* names[] = {"BossHp", "BossSpd", "BossDmg",       "ProjectileDmg", "BoundsDmg",
                           "Spike",  "Poison",  "FlyingBombDmg", "StormDmg",      "BossDuration"};
    for (int i = 0; i < 10; ++i)
        *slots[i] = Line(display, names[i], {0, 0}, {12, 8 + 28.0f * static_cast<float>(i)}, {310, 26}, 18,
                         TextAnchor::UpperLeft);
    debug->debugDisplay = display;
    GameObject* toggle = UiObject(canvas, "DebugButton", {0, 1}, {16, -16}, {64, 40});
    AddButton(toggle, "ui_button", "DBG", 16, {0.4f, 0.4f, 0.45f, 0.8f})
        ->onClick.AddListener([debug = Ref(debug)] {
            if (debug) debug->ShowDebugLog();
        });
    // With App::Debug() false the toggle is hidden but still built along with the display, so the
    // fields of DebugMode are filled either way.
    toggle->SetActive(App::Debug());  // a developer's button
    return debug;
}
