/*
 * Lays out a row of potion slots along the bottom of the canvas and ties them to one Inventory
 * component. Each slot is a fixed frame with a button, and inside it a picture that carries the
 * slot's state and its pop animation. A press passes that slot to the inventory's UseItem. Without
 * a canvas the inventory still gets its potions but no slots.
 */
#include "scenes/PotionSlots.h"

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "scenes/HazardTemplates.h"
#include "scenes/PlayRig.h"
#include "scenes/SceneKit.h"

namespace {
using Controller = std::shared_ptr<AnimatorController>;

Controller SlotPop() {
    // Built on the first call and shared by the slots, so a change to it through one slot would
    // affect the rest.
    static Controller c = [] {
        auto ctl = std::make_shared<AnimatorController>("PotionSlot");
        ctl->AddState("Idle");
        ctl->AddState("Full", 0.3f).Effect(AnimEffect::Scale({1.35f, 1.35f, 1}, {1, 1, 1}, Ease::EaseOut));
        ctl->AddAnyStateTransition("Full").When(AnimCondition::Trigger("Full"));
        ctl->AddTransition("Full", "Idle").WithExitTime();
        return ctl;
    }();
    return c;
}
}  // namespace

void BuildInventory(const PlayRig& rig) {
    GameObject* o = Engine::Current().CreateObject("Inventory", rig.canvas);
    auto* inventory = o->AddComponent<Inventory>();
    // Only addresses are stored, so both potion templates must outlive the inventory.
    inventory->freePotion = {&HazardTemplates::HealthPotion(), &HazardTemplates::PowerPotion()};
    if (!rig.canvas) return;
    // Bottom left, between the debug button and the ability buttons on the right; the
    // frame stays and the potion shows over it, in a rect of the flask's proportions.
    for (int i = 0; i < Inventory::maxSlots; ++i) {
        // Slots start at 104 and then 200; with frames 78 wide that leaves a gap of 18.
        const float x = 104 + 96.0f * static_cast<float>(i);
        GameObject* frame = SceneKit::UiObject(rig.canvas, "InventorySlot" + std::to_string(i + 1), {0, 1},
                                               {x, -14}, {78, 96});
        SceneKit::AddImage(frame, "ui_slot");
        auto* button = frame->AddComponent<Button>();
        GameObject* potion = SceneKit::UiStretch(frame, "Potion", 9, 9, 9, 9);
        SceneKit::AddImage(potion, "ui_slot")->raycastTarget = false;
        auto* slot = potion->AddComponent<InventSlot>();
        slot->empty = "ui_slot";  // the inner frame: an empty slot reads as a recess
        slot->isEmpty = true;
        potion->AddComponent<Animator>()->controller = SlotPop();
        // Added from left to right, so the list index matches the number in the frame's name minus
        // one.
        inventory->inventorySlot.emplace_back(slot);
        button->onClick.AddListener([inventory = Ref(inventory), slot = Ref(slot)] {
            if (inventory && slot) inventory->UseItem(slot.Get());
        });
    }
}
