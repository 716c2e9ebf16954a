/*
 * Builds a history of runs by watching the game's controllers after each frame. A GameController
 * other than the last one seen opens a new run; while it is open, Update refreshes its figures and
 * adds boss fights, and sceneComplete closes it. ToReports turns the history into nested reports.
 */
#include "app/RunLog.h"

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "progression/ScoreController.h"

int RunLog::Run::BossesKilled() const {
    int n = 0;
    for (const Fight& f : fights) n += f.killed ? 1 : 0;
    return n;
}

double RunLog::Run::BossFightSeconds() const {
    double s = 0;
    for (const Fight& f : fights) s += f.seconds;
    return s;
}

void RunLog::Update() {
    GameController* g = GameController::instance;
    // Between play scenes there is no controller. Forgetting the old one makes the next count as a
    // new run; a run cut short here keeps the outcome "playing".
    if (!g) {
        open = false;
        fighting = false;
        game = nullptr;
        return;
    }
    if (g != game.Get()) {
        game = g;
        runs.emplace_back();
        runs.back().difficulty = g->gameDifficulty;
        sceneStart = Time::TimeExact();
        open = true;
        fighting = false;
    }
    Run& run = runs.back();
    if (open) {
        // The play scene's one stage flow, found once per scene (a search a frame is costly).
        if (!flow) flow = Engine::Current().FindObjectOfType<PlayMode>(true);
        if (flow) run.stage = flow->CurrentStage();
        if (ScoreController* score = ScoreController::instance) run.score = score->Score();
        const bool bossActive = BossController::instance && BossController::instance->bossActive;
        if (bossActive && !fighting) {
            Fight f;
            // Looked up once, as the fight starts, and kept afterwards so a death can still be
            // noticed when bossActive has gone false. If none is found, the fight is recorded
            // without a name.
            fightBoss = Engine::Current().FindObjectOfType<Bosses>();
            if (fightBoss) f.boss = fightBoss->gameObject->Name();
            run.fights.push_back(std::move(f));
        }
        // Adds scaled frame time, and only while the boss is active, so pauses between fights
        // don't count.
        if (bossActive) run.fights.back().seconds += Time::DeltaTime();
        const bool playerDead = g->player && g->player->IsDead();
        // A boss that leaves alive (the Mindbender's retreat) was not killed.
        if (!run.fights.empty() && fightBoss && fightBoss->IsDead()) run.fights.back().killed = true;
        // Remembers this frame's state, so a new fight is added only when bossActive turns from
        // false to true.
        fighting = bossActive;
        run.seconds = Time::TimeExact() - sceneStart;
        if (g->sceneComplete) {
            run.outcome = playerDead ? "gameOver" : "levelComplete";
            open = false;
        }
    }
    // Looks at the first run only. Once set, the flag stays set: difficulties 0 and 1 need
    // levelComplete alone, while 2 and 3 also wait for creditsShown. A game over counts at any
    // difficulty.
    if (runs.size() == 1 && !open) {
        const bool credits = g->gameDifficulty < 2 || (g->ui && g->ui->creditsShown);
        firstRunDone = firstRunDone || g->gameOver || (g->levelComplete && credits);
    }
}

std::vector<Report> RunLog::ToReports() const {
    std::vector<Report> out;
    // Includes a run still in progress, with its figures as of the last Update.
    for (const Run& run : runs) {
        Report r;
        r.Set("outcome", run.outcome);
        r.Set("difficulty", run.difficulty);
        r.Set("stage", run.stage);
        r.Set("score", run.score);
        r.Set("seconds", run.seconds);
        r.Set("bossesKilled", run.BossesKilled());
        r.Set("bossFightSeconds", run.BossFightSeconds());
        std::vector<Report> fights;
        for (const Fight& f : run.fights) {
            Report fr;
            fr.Set("boss", f.boss);
            fr.Set("seconds", f.seconds);
            fr.Set("killed", f.killed);
            fights.push_back(std::move(fr));
        }
        r.Set("fights", std::move(fights));
        out.push_back(std::move(r));
    }
    return out;
}
