/*
 * Fills a scene with sample sprites and widgets, the world first and then the canvas, neither of
 * which depends on the other. Small local helpers fix the order of arguments and the common text
 * style. Each widget that reacts does so through a listener holding checked references to what it
 * changes, so it does nothing once its target is gone. Starting texts and fills are set by hand to
 * agree with the widgets' starting values, because those are set without notifying.
 */
#include "scenes/SandboxScene.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace {
// Scene values of the sandbox.
constexpr float kCameraSize = 5;      // world units above and below the centre
// A full turn takes 360 / 45 = 8 seconds.
constexpr float kStarTurnSpeed = 45;  // degrees per second
constexpr Color kSky = Color::FromBytes(120, 180, 235);
constexpr Color kPanel{0.08f, 0.1f, 0.16f, 0.72f};
constexpr Color kLabel{0.92f, 0.94f, 0.98f, 1};

// Turns its object at a steady rate (scaled time, so a pause stops it).
class SandboxSpin : public Component {
public:
    // Can be changed per object after it is added; a negative value turns the other way.
    float degreesPerSecond = kStarTurnSpeed;

protected:
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 45 degrees
        // per second a frame of 0.02 seconds adds 0.9 degrees.
        transform().SetLocalRotation(transform().LocalRotation() + degreesPerSecond * Time::DeltaTime());
    }
};

// Looked up at each call instead of being stored, so it follows whichever engine is current.
Engine& E() { return Engine::Current(); }

// Gives back the renderer so that callers can tint it directly, and reach the object through it.
// Position comes before size here, the reverse of SpriteObject, and the two have different vector
// types.
SpriteRenderer* MakeSprite(const char* name, const char* sprite, Vector3 position, Vector2 size,
                           const char* layer, int order = 0) {
    return SceneKit::SpriteObject(nullptr, name, sprite, size, layer, order, position)
        ->GetComponent<SpriteRenderer>();
}

GameObject* MakeUi(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return SceneKit::UiObject(parent, name, anchor, position, size);
}

// Sizes and positions are in canvas units, relative to the given anchor of the parent.
Text* MakeText(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
               const char* content, int fontSize, TextAnchor alignment = TextAnchor::MiddleLeft) {
    auto* t = MakeUi(name, parent, anchor, position, size)->AddComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = kLabel;
    return t;
}

// The label is a child stretched over the whole widget, so centred text stays in the middle
// whatever the widget's size. Unlike MakeText it leaves the text colour at its default.
Text* AddLabel(GameObject* widget, const char* content, int fontSize) {
    GameObject* o = E().CreateObject("Label", widget);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

void BuildWorld() {
    GameObject* camera = E().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<Camera>();
    // Half the height, so 10 units are visible from top to bottom and about 17.8 across at 16:9.
    // The hills below, 18 wide and reaching down to -5.2, therefore cover the bottom edge and both
    // sides.
    cam->orthographicSize = kCameraSize;
    cam->backgroundColor = kSky;

    MakeSprite("Hills", "sandbox_hills", {0, -3.2f, 0}, {18, 4}, "Background");
    // Order 1 puts the cloud in front of the hills, which share its layer at order 0.
    MakeSprite("Far Cloud", "sandbox_cloud", {5.5f, 3.2f, 0}, {3, 1.5f}, "Background", 1)->color = {1, 1, 1,
                                                                                                    0.8f};

    SpriteRenderer* star = MakeSprite("Star", "sandbox_star", {-5.5f, 2.6f, 0}, {2, 2}, "Midground");
    star->gameObject->AddComponent<SandboxSpin>();
    SpriteRenderer* small =
        MakeSprite("Small Star", "sandbox_star", {-3.6f, 3.6f, 0}, {0.8f, 0.8f}, "Midground");
    small->color = {1, 0.6f, 0.6f, 1};
    // Overrides the default: the opposite direction at twice the pace, one turn in 4 seconds.
    small->gameObject->AddComponent<SandboxSpin>()->degreesPerSecond = -90;

    SpriteRenderer* ship = MakeSprite("Ship", "sandbox_ship", {-0.5f, 0.8f, 0}, {4, 2}, "Foreground");
    ship->gameObject->transform.SetRotation(8);
    // Tinted and translucent, in front of the ship: the ship shows through it.
    SpriteRenderer* cloud =
        MakeSprite("Near Cloud", "sandbox_cloud", {1.4f, 0.3f, 0}, {4, 2}, "Foreground", 1);
    cloud->color = {1, 0.85f, 0.95f, 0.55f};
}

void BuildCanvas() {
    GameObject* root = E().CreateObject("Canvas");
    root->AddComponent<Canvas>();

    auto* title = MakeText("Title", root, {0, 0}, {24, 16}, {500, 44}, "Skybolt sandbox", 30);
    title->bold = true;
    Text* clicks =
        MakeText("Clicks", root, {1, 0}, {-24, 16}, {360, 44}, "Clicks: 0", 26, TextAnchor::MiddleRight);

    // The columns inside the panel start at 20, 270, 540 and 850 with widths 220, 240, 280 and
    // 250, which leaves gaps of 30 and ends at 1100, 20 short of the panel's width. A wider widget
    // means moving the columns after it.
    GameObject* panel = MakeUi("Panel", root, {0.5f, 1}, {0, -16}, {1120, 170});
    panel->AddComponent<Image>()->color = kPanel;

    // Buttons: one counts clicks, one shows the disabled look.
    GameObject* clickButton = MakeUi("ClickButton", panel, {0, 0}, {20, 24}, {220, 54});
    auto* button = clickButton->AddComponent<Button>();
    AddLabel(clickButton, "Click me", 22);
    // The count lives inside the listener, which is why the lambda is mutable; it is not read back
    // from the text. It rises only while the text still exists.
    button->onClick.AddListener([clicks = Ref<Text>(clicks), count = 0]() mutable {
        if (clicks) clicks->SetText("Clicks: " + std::to_string(++count));
    });
    GameObject* disabled = MakeUi("DisabledButton", panel, {0, 0}, {20, 96}, {220, 54});
    // Gets no listener, as it is there for its look alone.
    disabled->AddComponent<Button>()->interactable = false;
    AddLabel(disabled, "Disabled", 22);

    // Dropdown and the text it drives.
    GameObject* dropdownObject = MakeUi("Dropdown", panel, {0, 0}, {270, 24}, {240, 54});
    auto* dropdown = dropdownObject->AddComponent<Dropdown>();
    dropdown->options = {"Easy", "Normal", "Hard", "Brutal"};
    dropdown->fontSize = 22;
    // Index 1 is "Normal", counted from zero, so the options have to be filled in first. The text
    // below repeats that name by hand; change both together.
    dropdown->SetValueWithoutNotify(1);
    Text* chosen = MakeText("Chosen", panel, {0, 0}, {270, 96}, {240, 54}, "Difficulty: Normal", 22);
    // The index passed in is ignored: the caption already holds the name of the chosen option.
    dropdown->onValueChanged.AddListener(
        [chosen = Ref<Text>(chosen), dropdown = Ref<Dropdown>(dropdown)](int) {
            if (chosen && dropdown) chosen->SetText("Difficulty: " + dropdown->CaptionText());
        });

    // Input field and its echo.
    GameObject* fieldObject = MakeUi("NameField", panel, {0, 0}, {540, 24}, {280, 54});
    auto* field = fieldObject->AddComponent<InputField>();
    field->placeholder = "Enter a name...";
    field->characterLimit = 12;
    field->fontSize = 22;
    Text* greeting = MakeText("Greeting", panel, {0, 0}, {540, 96}, {280, 54}, "Hello, stranger", 22);
    // An emptied field brings back "stranger", the same greeting the text starts with.
    field->onValueChanged.AddListener([greeting = Ref<Text>(greeting)](const std::string& name) {
        if (greeting) greeting->SetText("Hello, " + (name.empty() ? std::string("stranger") : name));
    });

    // Slider driving a horizontal bar and a radial cooldown.
    GameObject* sliderObject = MakeUi("FillSlider", panel, {0, 0}, {850, 28}, {250, 44});
    auto* slider = sliderObject->AddComponent<Slider>();
    // Set before the bar and the cooldown are made, since both copy their first fill from it.
    slider->SetValueWithoutNotify(0.6f);
    auto* barBack = MakeUi("BarBack", panel, {0, 0}, {850, 104}, {170, 28})->AddComponent<Image>();
    barBack->color = {0, 0, 0, 0.5f};
    // Lies exactly over the dark back, which shows through where the bar is not filled. At 0.6 the
    // green part is 170 * 0.6 = 102 units wide.
    auto* bar = MakeUi("FillBar", panel, {0, 0}, {850, 104}, {170, 28})->AddComponent<Image>();
    bar->color = Color::FromBytes(90, 220, 110);
    bar->fillAmount = slider->Value();
    // Lets the pointer pass through the bar, as it is for display only.
    bar->raycastTarget = false;
    auto* cooldown = MakeUi("Cooldown", panel, {0, 0}, {1040, 90}, {56, 56})->AddComponent<Image>();
    cooldown->sprite = "sandbox_star";
    // Fills by angle instead of width: 0.6 shows 216 of 360 degrees.
    cooldown->fillMethod = FillMethod::Radial360;
    cooldown->fillAmount = slider->Value();
    // Each image is checked by itself, so losing one does not stop the other from following the
    // slider.
    slider->onValueChanged.AddListener([bar = Ref<Image>(bar), cooldown = Ref<Image>(cooldown)](float v) {
        if (bar) bar->fillAmount = v;
        if (cooldown) cooldown->fillAmount = v;
    });
}
}  // namespace

void BuildSandboxScene() {
    BuildWorld();
    BuildCanvas();
}
