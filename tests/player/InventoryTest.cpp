/*
 * Exercises the three-slot bag, the loot that flies into it and the free potion handed out at the
 * start of a run. Items enter through Loot or directly through EquipItem, and leave through
 * UseItem or a tap. The tests then read the effect on the pilot's health, the gun's ammunition,
 * the statistics and the stored settings. Those settings outlast a call to Play, which the
 * rare-loot and free-potion tests rely on when they start a second run.
 */
#include <gtest/gtest.h>

#include "frontend/GameUI.h"
#include "hazards/HazardFixture.h"
#include "platform/ui/Image.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/LootMotor.h"
#include "progression/PlayerStatistics.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HazardValues.h"

namespace {
class InventoryTest : public HazardFixture {
protected:
    void SetUp() override {
        HazardFixture::SetUp();
        Play(1);
        QuietSky();
    }
    Inventory& Bag() { return *Inventory::instance; }
    InventSlot& Slot(int i) { return *Bag().inventorySlot[static_cast<std::size_t>(i)]; }
    // An empty slot has a null slotItem, which reads as an empty name here, so tests can compare
    // names without checking for null first.
    std::string Holds(int i) { return Slot(i).slotItem ? Slot(i).slotItem->name : ""; }
    const Item& Health() { return HazardTemplates::HealthPotion(); }
    const Item& Power() { return HazardTemplates::PowerPotion(); }
    void Fill() {
        for (int i = 0; i < Inventory::maxSlots; ++i) Bag().Loot(Health());
        // A fatal assertion inside a helper leaves only the helper: the calling test runs on,
        // though it is marked as failed.
        ASSERT_TRUE(Bag().CheckInventoryFull());
    }
    LazerGun& Gun() { return *Pilot().GetComponent<LazerGun>(); }
    int PotionsUsed() { return Pilot().GetComponent<PlayerStatistics>()->potionsUsed; }
};

TEST_F(InventoryTest, LootGoesIntoTheFirstEmptySlot) {
    // Slots 0 and 2 are filled directly to leave a gap at 1, which Loot must find instead of
    // appending after the last item.
    Slot(0).EquipItem(Health());
    Slot(2).EquipItem(Power());
    Bag().Loot(Power());
    EXPECT_EQ(Holds(1), "PowerPotion");
    EXPECT_TRUE(Bag().CheckInventoryFull());
    EXPECT_EQ(Slot(1).GetComponent<Image>()->sprite, "potion_power");
}

TEST_F(InventoryTest, AFullInventoryDrinksAPotionOnTheSpotAndDropsAnythingElse) {
    Fill();
    Pilot().maxHealth = 200;
    Pilot().currentHealth = 100;
    Bag().Loot(Health());
    EXPECT_FLOAT_EQ(Pilot().currentHealth, 150) << "25% of 200";
    Gun().ammo = 2;
    Bag().Loot(Power());
    EXPECT_EQ(Gun().ammo, 2 + HazardValues::powerPotionAmount);
    // An item that is neither potion: with no free slot it must change neither health nor the
    // slots.
    const Item other{"Trinket", "Trinket", "loot_glow", 50};
    Bag().Loot(other);
    EXPECT_FLOAT_EQ(Pilot().currentHealth, 150);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Holds(i), "HealthPotion") << "slot " << i;
    EXPECT_EQ(PotionsUsed(), 0) << "no statistics for a potion drunk on the spot";
    EXPECT_FALSE(FloatingTextShown("Gulp"));
}

TEST_F(InventoryTest, DrinkingAHealthPotionHealsItsShareAndEmptiesTheSlot) {
    Bag().Loot(Health());
    Pilot().currentHealth = 50;
    Bag().UseItem(&Slot(0));
    // A quarter of the 100 maximum is 25, so 50 becomes 75.
    EXPECT_FLOAT_EQ(Pilot().currentHealth, 75);
    EXPECT_TRUE(FloatingTextShown("Gulp"));
    EXPECT_EQ(PotionsUsed(), 1);
    EXPECT_TRUE(Slot(0).isEmpty);
    EXPECT_EQ(Holds(0), "");
    EXPECT_EQ(Slot(0).GetComponent<Image>()->sprite, Slot(0).empty);
    EXPECT_FALSE(Bag().CheckInventoryFull());
}

TEST_F(InventoryTest, ALuckyHealthPotionHealsHalfAsMuchAgain) {
    Bag().Loot(Health());
    Pilot().luck = 100;  // always lucky
    Pilot().currentHealth = 10;
    Bag().UseItem(&Slot(0));
    // The normal share of 25 grows by half to 37.5, so 10 becomes 47.5. The luck message takes the
    // place of the usual one.
    EXPECT_FLOAT_EQ(Pilot().currentHealth, 10 + 37.5f);
    EXPECT_TRUE(FloatingTextShown("(Luck) Increased Healing!"));
    EXPECT_FALSE(FloatingTextShown("Gulp"));
}

TEST_F(InventoryTest, APowerPotionOneShotShortGivesOneShotAndStillCounts) {
    Bag().Loot(Power());
    // With room for a single shot the gain is cut at the capacity, yet the potion counts as used
    // in both the run's statistics and the stored counter.
    Gun().ammo = Gun().maxAmmo - 1;
    Bag().UseItem(&Slot(0));
    EXPECT_EQ(Gun().ammo, Gun().maxAmmo);
    EXPECT_EQ(PotionsUsed(), 1);
    EXPECT_EQ(settings->GetInt(StoredKeys::PowerPots, 0), 1) << "the power-potion trait counter";
}

TEST_F(InventoryTest, APotionThatWouldDoNothingStaysInItsSlot) {
    Bag().Loot(Health());
    Bag().Loot(Power());
    // Health and ammunition are both at their maximum, so neither potion has anything to add and
    // UseItem must leave the slots and the count alone.
    Pilot().currentHealth = Pilot().maxHealth;
    Gun().ammo = Gun().maxAmmo;
    Bag().UseItem(&Slot(0));
    Bag().UseItem(&Slot(1));
    EXPECT_EQ(Holds(0), "HealthPotion");
    EXPECT_EQ(Holds(1), "PowerPotion");
    EXPECT_EQ(PotionsUsed(), 0);

    // Health is lowered first so that the potion would have an effect again; only the end of the
    // run can now be what holds it back.
    Pilot().currentHealth = 20;
    Game().ShowGameOver();
    Bag().UseItem(&Slot(0));
    EXPECT_EQ(Holds(0), "HealthPotion") << "nothing is drunk once the run is over";
    EXPECT_FLOAT_EQ(Pilot().currentHealth, 20);
}

TEST_F(InventoryTest, TappingASlotDrinksFromIt) {
    Bag().Loot(Health());
    Pilot().currentHealth = 40;
    Frames(1);
    // The tappable area is measured on the slot's parent, not on the slot's own image, which shows
    // the item.
    const Rect r = Slot(0).gameObject->Parent()->GetComponent<Image>()->ScreenRect();
    FrameWithTap({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_FLOAT_EQ(Pilot().currentHealth, 65);
    EXPECT_TRUE(Slot(0).isEmpty);
    EXPECT_LT(std::abs(Pilot().GetComponent<Rigidbody>()->Velocity().y), 1)
        << "the tap did not fly the player";
}

// ---- Loot ---------------------------------------------------------------------------------

class LootMotorTest : public InventoryTest {
protected:
    LootMotor* Drop(const Prefab& prefab, Vector3 at) { return Spawn(prefab, at)->GetComponent<LootMotor>(); }
};

TEST_F(LootMotorTest, LootHomesInOnlyAfterItsPulses) {
    // Each call takes one pulse off and following starts when none is left: 3 goes to 2, 1, 0 and
    // needs three calls. Zero and negative counts still need one call and end at exactly 0.
    const struct {
        int pulse;
        int callsToFollow;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-2, 1}};
    for (const auto& c : cases) {
        LootMotor* loot = Drop(HazardTemplates::HealthPotionLoot(), {5, 5, 0});
        loot->pulse = c.pulse;
        int calls = 0;
        // The limit of ten calls turns loot that never starts to follow into a failed expectation
        // instead of an endless loop.
        while (!loot->isFollowing && calls < 10) {
            loot->IsFollowing();
            ++calls;
        }
        EXPECT_EQ(calls, c.callsToFollow) << "pulse " << c.pulse;
        EXPECT_EQ(loot->pulse, 0);
        engine->Destroy(loot->gameObject);
    }
}

TEST_F(LootMotorTest, APotionPulsesHomesInOnThePlayerAndGoesIntoASlot) {
    LootMotor* loot = Drop(HazardTemplates::PowerPotionLoot(), {4, 4, 0});
    // The Ref turns empty when the object is destroyed, so the wait below can test it after the
    // raw loot pointer has become invalid.
    Ref<GameObject> object(loot->gameObject);
    // Stops half a pulse before the last one ends, the latest comfortable moment at which the loot
    // must still be waiting.
    Seconds(HazardValues::lootPulseSeconds * (HazardValues::lootPulses - 0.5f));
    EXPECT_FALSE(loot->isFollowing);
    EXPECT_NEAR(loot->transform().Position().x, 4, 1e-3) << "it waits where it dropped";
    ASSERT_TRUE(RunUntil([&] { return !object; }, 4)) << "caught";
    EXPECT_EQ(Holds(0), "PowerPotion");
}

TEST_F(LootMotorTest, RareLootUnlocksOnAnyContactAndIsAnnouncedOnce) {
    const struct {
        const char* name;
        Prefab prefab;
        const char* key;
        const char* message;
    } cases[] = {
        {"flock", HazardTemplates::FlockLoot(), StoredKeys::RareLootFlock, "Call Flock Unlocked!"},
        {"air drop", HazardTemplates::ParachuteLoot(), StoredKeys::RareLootParachute, "Airdrop Unlocked!"}};
    for (const auto& c : cases) {
        // A new run for each case clears the announcement and the unlocked flag left by the one
        // before.
        Play(1);
        QuietSky();
        LootMotor* loot = Drop(c.prefab, {5, 5, 0});
        Ref<GameObject> object(loot->gameObject);
        // The touching object is tagged as a hazard, not as the player, to show that the unlock
        // does not depend on who makes the contact.
        MakeTouch("Hazard", {5, 5, 0});
        Frames(3);
        EXPECT_FALSE(object) << c.name;
        EXPECT_EQ(settings->GetInt(c.key, 0), 1) << c.name;
        EXPECT_TRUE(Game().achievementUnlocked) << c.name;
        EXPECT_EQ(Game().ui->showMsgText->text, c.message) << c.name;

        // Already unlocked: it simply disappears.
        Play(1);
        QuietSky();
        loot = Drop(c.prefab, {5, 5, 0});
        object = loot->gameObject;
        MakeTouch("Hazard", {5, 5, 0});
        Frames(3);
        EXPECT_FALSE(object) << c.name;
        EXPECT_FALSE(Game().achievementUnlocked) << c.name;
        EXPECT_EQ(Game().ui->showMsgText->text, "") << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Holds(i), "") << "rare loot is no potion";
    }
}

// ---- The free potion -----------------------------------------------------------------------

class FreePotionTest : public HazardFixture {};

TEST_F(FreePotionTest, AFreePotionIsPlacedOnceAndItsFlagCleared) {
    // The flag has to be stored before Play, since the potion is placed while the run starts.
    settings->SetInt(StoredKeys::FreePotion, 1);
    Play(1);
    const InventSlot& first = *Inventory::instance->inventorySlot[0];
    ASSERT_NE(first.slotItem, nullptr);
    // Either potion may be handed out, so the test accepts both names.
    EXPECT_TRUE(first.slotItem->name == "HealthPotion" || first.slotItem->name == "PowerPotion");
    // The default of -1 tells a flag written back as 0 from a key that is absent.
    EXPECT_EQ(settings->GetInt(StoredKeys::FreePotion, -1), 0);
    Play(1);
    EXPECT_EQ(Inventory::instance->inventorySlot[0]->slotItem, nullptr);
}
}  // namespace
