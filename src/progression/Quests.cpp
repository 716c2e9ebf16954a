/*
 * Draws quests from a list and takes declined ones off it. GetQuest opens the box and has
 * SpawnRandomQuest pick an index, which DeclineQuest later uses to find the entry to remove.
 * Drawing removes nothing, so a quest can come up again until it is declined.
 */
#include "progression/Quests.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

void Quests::GetQuest() {
    if (quest.empty()) {
        Log::Debug("Out Of Quests");
        return;
    }
    if (questBoxAnim) questBoxAnim->SetBool("Quest", true);
    SpawnRandomQuest();
}

void Quests::DeclineQuest() {
    if (quest.empty()) {
        Log::Debug("Out Of Quests");
        return;
    }
    if (questBoxAnim) questBoxAnim->SetBool("Quest", false);
    if (questIndex < 0 || questIndex >= static_cast<int>(quest.size())) {
        Log::Debug("No quest on show to decline");
        return;
    }
    // A copy: the list's own element goes away with the removal.
    const Quest declined = quest[static_cast<std::size_t>(questIndex)];
    RemoveQuest(declined);
}

void Quests::SpawnRandomQuest() {
    questIndex = Random::Range(0, static_cast<int>(quest.size()));
    // Points into the vector, so erasing from the list or growing it can leave this dangling;
    // RemoveQuest resets it to null.
    currentQuest = &quest[static_cast<std::size_t>(questIndex)];
    if (questNameText) questNameText->SetText(currentQuest->name);
    if (questDescriptionText) questDescriptionText->SetText(currentQuest->questDescription);
    rewardIcon = currentQuest->questReward;
}

void Quests::RemoveQuest(const Quest& q) {
    // Equality compares all three strings, and of identical entries just the first goes.
    if (auto it = std::find(quest.begin(), quest.end(), q); it != quest.end()) quest.erase(it);
    currentQuest = nullptr;
}
