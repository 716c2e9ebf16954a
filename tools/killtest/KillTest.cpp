// Kill safety: plays the real play scene headless with inputs that write the settings store
// and the save file every few frames, SIGKILLs it at random moments, and checks after each
// kill that nothing the game had acknowledged is lost and nothing is half-written:
//
//   - the settings file passes PRAGMA integrity_check and every row has the shape the store
//     writes;
//   - each tracked value is the last acknowledged one or the one being written (never an
//     older one, never anything else);
//   - the save file is whole JSON holding the acknowledged health or the one being written;
//   - the next start succeeds: the next round's game opens the store as it is (not set aside
//     as corrupt), and every tenth round the real program runs on the folder and exits 0,
//     leaving no temporary files of killed saves behind.
//
// Each round the game runs cycles c = first, first + 1, ...: it sets the pilot's health and
// the run statistics to values made from c, presses S (save) and the pause button (which
// stores the statistics), resumes, and then writes c to a pipe: cycle c is acknowledged.
//
//   skybolt_killtest --kills N [--seed S] [--program PATH] [--max-delay-ms M] [--keep]
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/GameController.h"
#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/services/App.h"
#include "platform/services/AdService.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonObject.h"
#include "platform/storage/SettingsStore.h"
#include "player/Player.h"
#include "progression/PlayerStatistics.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// What cycle c writes. Distinct from one cycle to the next; exact as floats.
float HealthOf(long long c) { return 1.0f + static_cast<float>(c % 89) + 0.5f * static_cast<float>(c % 2); }
int CountOf(long long c) { return static_cast<int>(c); }
float ShotsOf(long long c) { return static_cast<float>(2 * c); }

struct Tracked {
    const char* stem;
    bool real;
};
constexpr Tracked kTracked[] = {
    {StoredKeys::MinionsKilled, false}, {StoredKeys::TotalDeaths, false},    {StoredKeys::PotionsUsed, false},
    {StoredKeys::BossesKilled, false},  {StoredKeys::TotalShotsFired, true}, {StoredKeys::ShotsHit, true},
};

// The game side: never returns; killed by the parent.
[[noreturn]] void RunGame(const std::string& data, long long first, int ackFd) {
    Log::SetEcho(false);
    Log::StartCapture();
    DataFolder::SetOverride(data);
    SettingsStore settings;
    if (settings.Open(DataFolder::File(SettingsStore::kFileName)) != SettingsStore::OpenStatus::Opened)
        _exit(3);
    RegisterScenes();
    ScriptedAdProvider ads(ScriptedAdProvider::Mode::Finish);
    AdService::SetCurrent(&ads);
    Random::Seed(static_cast<unsigned long long>(first));
    App::SetDebug(true);  // S, the save key, is a developer's key
    StandardEngine engine;
    engine.SetSettings(&settings);
    if (!engine.LoadSceneNow("MainNewSet")) _exit(4);
    engine.RunFrame(kFrame);
    Player* pilot = GameController::instance ? GameController::instance->player.Get() : nullptr;
    PlayerStatistics* stats = pilot ? pilot->GetComponent<PlayerStatistics>() : nullptr;
    if (!stats) _exit(5);
    pilot->isImmune = true;

    struct Presses : EventSource {
        bool save = false;
        const char* click = nullptr;
        void Poll(InputSystem& in) override {
            if (save) in.PressKey(Key::S);
            if (click) in.QueueWidgetAction({WidgetAction::Kind::Click, click});
        }
    } presses;
    engine.AddEventSource(&presses);
    for (long long c = first;; ++c) {
        pilot->SetCurrentHealth(HealthOf(c));
        stats->minionsKilled = stats->totalDeaths = stats->potionsUsed = stats->bossesKilled = CountOf(c);
        stats->totalShotsFired = ShotsOf(c);
        stats->shotsHit = ShotsOf(c) / 2;
        Log::StartCapture();
        presses.save = true;
        presses.click = "OptionsButton";
        engine.RunFrame(kFrame);
        presses.save = false;
        presses.click = "ResumeButton";
        engine.RunFrame(kFrame);
        presses.click = nullptr;
        // A write the game did not report as done is not acknowledged: that is a failure here.
        const auto& lines = Log::Captured();
        bool saved = false;
        for (const auto& l : lines) saved = saved || l == "Saved";
        if (!saved || Log::Contains("Settings: could not")) _exit(6);
        const std::string ack = std::to_string(c) + "\n";
        if (::write(ackFd, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) _exit(7);
    }
}

struct Sqlite {
    sqlite3* db = nullptr;
    ~Sqlite() { sqlite3_close(db); }
};

// Every failed check is one line; true when all held.
class Checker {
public:
    void Fail(const std::string& what) {
        std::cerr << "round " << round << ": " << what << "\n";
        ++failures;
    }
    int round = 0;
    int failures = 0;
};

// Cycles acknowledged before the game died: the numbers of complete lines.
std::vector<long long> ReadAcks(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    std::vector<long long> acks;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!in.eof()) acks.push_back(std::stoll(line));
    return acks;
}

// What the files may hold after a kill: for each tracked key and the save, the value before
// (the last acknowledged, or what the files held when the round began) or the round's next.
struct Expected {
    std::map<std::string, double> before;
    std::optional<float> healthBefore;
    long long next = 0;
};

// What the files hold now, once they passed the checks.
struct Found {
    std::map<std::string, double> values;
    std::optional<float> health;
};

double WrittenBy(const Tracked& t, long long c) {
    if (!t.real) return CountOf(c);
    return t.stem == std::string(StoredKeys::ShotsHit) ? ShotsOf(c) / 2 : ShotsOf(c);
}

void CheckStore(const std::string& path, const Expected& e, Found& found, Checker& check) {
    if (!fs::exists(path)) {
        if (!e.before.empty()) check.Fail("the settings file is gone");
        return;
    }
    Sqlite s;
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        check.Fail("cannot open the settings file");
        return;
    }
    std::vector<std::string> verdict;
    sqlite3_exec(
        s.db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
            return 0;
        },
        &verdict, nullptr);
    if (verdict != std::vector<std::string>{"ok"})
        check.Fail("integrity_check: " + (verdict.empty() ? std::string("no answer") : verdict[0]));

    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(s.db, "SELECT key, type, typeof(value), value FROM settings", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        const std::string storage = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        const bool shaped = (type == "int" && storage == "integer") ||
                            (type == "real" && (storage == "real" || storage == "integer")) ||
                            (type == "string" && storage == "text");
        if (!shaped) check.Fail("row \"" + key + "\" is " + type + " stored as " + storage);
        for (const Tracked& t : kTracked) {
            if (key != StoredKeys::Statistic(0, t.stem)) continue;
            const double v = sqlite3_column_double(rows, 3);
            const auto before = e.before.find(key);
            const bool isOld = before != e.before.end() && v == before->second;
            const bool isNew = v == WrittenBy(t, e.next);
            if (!isOld && !isNew)
                check.Fail(
                    "\"" + key + "\" holds " + std::to_string(v) + ", neither the value before " +
                    (before != e.before.end() ? std::to_string(before->second) : std::string("(none)")) +
                    " nor the next " + std::to_string(WrittenBy(t, e.next)));
            found.values[key] = v;
        }
    }
    sqlite3_finalize(rows);
    for (const auto& [key, value] : e.before)
        if (!found.values.count(key)) check.Fail("the acknowledged \"" + key + "\" is missing");
}

void CheckSave(const std::string& path, const Expected& e, Found& found, Checker& check) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (e.healthBefore) check.Fail("the acknowledged save file is gone");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto json = JsonObject::Parse(text.str());
    if (!json || json->Size() != 1 || !json->Has("currentHealth")) {
        check.Fail("the save file is not whole: " + text.str().substr(0, 80));
        return;
    }
    const float h = json->GetFloat("currentHealth", -1);
    if (!((e.healthBefore && h == *e.healthBefore) || h == HealthOf(e.next)))
        check.Fail("the save file holds health " + std::to_string(h) + ", neither the value before " +
                   (e.healthBefore ? std::to_string(*e.healthBefore) : std::string("(none)")) +
                   " nor the next " + std::to_string(HealthOf(e.next)));
    found.health = h;
}

// The real program, started on the folder as a player would start it next.
void CheckNextStart(const std::string& program, const std::string& data, const std::string& work,
                    Checker& check) {
    const std::string report = work + "/next.json";
    const std::string cmd = "'" + program + "' --headless --scene MainNewSet --frames 20 --data-dir '" +
                            data + "' --report '" + report + "' >'" + work + "/next.log' 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        check.Fail("the next start failed; see " + work + "/next.log");
        return;
    }
    std::ifstream log(work + "/next.log");
    std::stringstream text;
    text << log.rdbuf();
    if (text.str().find("corrupt") != std::string::npos ||
        text.str().find("not a settings database") != std::string::npos)
        check.Fail("the next start found a damaged store: " + text.str().substr(0, 200));
    for (const auto& e : fs::directory_iterator(data + "/Saves"))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            check.Fail("the next start left " + e.path().filename().string());
}

struct Arguments {
    int kills = 100;
    unsigned long long seed = 1;
    std::string program;
    int maxDelayMs = 150;
    bool keep = false;
};

bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kills" && hasValue)
            a.kills = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue)
            a.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--program" && hasValue)
            a.program = argv[++i];
        else if (arg == "--max-delay-ms" && hasValue)
            a.maxDelayMs = std::atoi(argv[++i]);
        else if (arg == "--keep")
            a.keep = true;
        else
            return false;
    }
    return a.kills > 0 && a.maxDelayMs > 0;
}
}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::cerr
            << "usage: skybolt_killtest --kills N [--seed S] [--program PATH] [--max-delay-ms M] [--keep]\n";
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "skybolt-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string work = pattern;
    const std::string data = work + "/data";
    std::mt19937_64 random(args.seed);
    // Microseconds, so kills land anywhere: in the start-up, mid-frame, mid-write.
    std::uniform_int_distribution<long long> delay(0, args.maxDelayMs * 1000LL);

    Checker check;
    long long acked = 0;  // last acknowledged cycle over all rounds
    Found onDisk;         // what the files held after the last round
    long long cycles = 0, emptyRounds = 0, halfWritten = 0, newSaves = 0, nextStarts = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int round = 1; round <= args.kills; ++round) {
        check.round = round;
        // The next cycle is far from the last acknowledged one, so values of the two never meet.
        const long long first = acked + 2;
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 2;
        std::cout.flush();
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipeFds[0]);
            RunGame(data, first, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::vector<long long> acks = ReadAcks(pipeFds[0]);
        ::close(pipeFds[0]);
        if (!WIFSIGNALED(status))
            check.Fail("the game stopped by itself with code " + std::to_string(WEXITSTATUS(status)) +
                       " (3: store not opened as it was, 6: a write not reported as done)");

        Expected e;
        if (acks.empty()) {
            e.before = onDisk.values;
            e.healthBefore = onDisk.health;
            e.next = first;
        } else {
            for (const Tracked& t : kTracked)
                e.before[StoredKeys::Statistic(0, t.stem)] = WrittenBy(t, acks.back());
            e.healthBefore = HealthOf(acks.back());
            e.next = acks.back() + 1;
            acked = acks.back();
        }
        cycles += static_cast<long long>(acks.size());
        emptyRounds += acks.empty();
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(data + "/Saves", ec))
            halfWritten += f.path().filename().string().find(".tmp-") != std::string::npos;

        Found found;
        CheckStore(data + "/" + SettingsStore::kFileName, e, found, check);
        CheckSave(data + "/Saves/save.txt", e, found, check);
        newSaves += found.health && *found.health == HealthOf(e.next);
        // Whatever passed is what the next round starts from; a newer value is beyond any ack.
        onDisk = found;
        acked = std::max(acked, e.next);
        if (round % 10 == 0 || round == args.kills) {
            CheckNextStart(args.program.empty() ? "skybolt" : args.program, data, work, check);
            ++nextStarts;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "kills " << args.kills << ", cycles acknowledged " << cycles
              << ", kills before the first cycle " << emptyRounds << ", kills that left a half-written save "
              << halfWritten << ", kills after the next save landed " << newSaves
              << ", next starts of the program " << nextStarts << ", failures " << check.failures << ", "
              << seconds << " s\n";
    if (!args.keep)
        fs::remove_all(work);
    else
        std::cout << "kept " << work << "\n";
    return check.failures == 0 ? 0 : 1;
}
