#pragma once
#include <string>

// Every key the game keeps in the settings store, spelled exactly as stored.
// Booleans are integers 1 and 0, read as true when non-zero.
namespace StoredKeys {
// Player and run settings.
inline constexpr const char* PlayerName = "PlayerName";          // string
inline constexpr const char* GameDifficulty = "GameDifficulty";  // int 0 Easy, 1 Normal, 2 Hard, 3 Brutal
inline constexpr const char* EndlessMode =
    "EndlessMode";  // int flag: 1 plays Endless instead of the campaign

// Options.
inline constexpr const char* MusicVolume = "MusicVolume";      // real 0..1, 0.25 when absent
inline constexpr const char* SFXVolume = "SFXVolume";          // real 0..1
inline constexpr const char* WeatherVolume = "WeatherVolume";  // real 0..1
inline constexpr const char* PlayerThrust = "PlayerThrust";    // real, 300 when absent
inline constexpr const char* PlayerWeight = "PlayerWeight";    // real, 0.75 when absent

// Score.
inline constexpr const char* HighScore = "HighScore";          // real
inline constexpr const char* HighScoreName = "HighScoreName";  // string

// Advertising and the free potion.
inline constexpr const char* AdCounter = "AdCounter";    // int
inline constexpr const char* FreePotion = "FreePotion";  // int flag

// Achievement points and objectives (int flags unless noted).
inline constexpr const char* AchievementPoints = "AchievementPoints";  // int total
inline constexpr const char* EasyModeComplete = "EasyModeComplete";
inline constexpr const char* NormalModeComplete = "NormalModeComplete";
inline constexpr const char* HardModeComplete = "HardModeComplete";
inline constexpr const char* BrutalModeComplete = "BrutalModeComplete";
inline constexpr const char* Flawless = "Flawless";
inline constexpr const char* BrutalFlawless = "BrutalFlawless";
inline constexpr const char* IronManEasy = "IronManEasy";
inline constexpr const char* IronManNormal = "IronManNormal";
inline constexpr const char* IronManHard = "IronManHard";
inline constexpr const char* IronMan = "IronMan";
inline constexpr const char* OnePercent = "OnePercent";
inline constexpr const char* SharpShooter = "SharpShooter";
inline constexpr const char* BrutalFirstBossKill = "BrutalFirstBossKill";
inline constexpr const char* BrutalSecondBossKill = "BrutalSecondBossKill";
inline constexpr const char* BrutalThirdBossKill = "BrutalThirdBossKill";
inline constexpr const char* BrutalFourthBossKill = "BrutalFourthBossKill";
inline constexpr const char* ContractPoison = "ContractPoison";
inline constexpr const char* PowerConsumed = "PowerConsumed";
inline constexpr const char* RareLootParachute = "RareLootParachute";
inline constexpr const char* RareLootFlock = "RareLootFlock";

// Counter.
inline constexpr const char* PowerPots = "PowerPots";  // int

// Rewards (int flags).
inline constexpr const char* RedHelmet = "RedHelmet";
inline constexpr const char* CheatDeath = "CheatDeath";
inline constexpr const char* SecondWind = "SecondWind";
inline constexpr const char* PoisonResistant = "PoisonResistant";
inline constexpr const char* AirDrop = "AirDrop";
inline constexpr const char* WeaponUpgrade = "WeaponUpgrade";
inline constexpr const char* Critical3 = "3Critical";
inline constexpr const char* Flock = "Flock";
inline constexpr const char* FlawlessPassive = "FlawlessPassive";
inline constexpr const char* BrutalPassive = "BrutalPassive";
inline constexpr const char* OnePercentPassive = "OnePercentPassive";
inline constexpr const char* IronManPassive = "IronManPassive";
inline constexpr const char* BrutalFlawlessPassive = "BrutalFlawlessPassive";
inline constexpr const char* BrutalFirstBossKillPassive = "BrutalFirstBossKillPassive";
inline constexpr const char* BrutalSecondBossKillPassive = "BrutalSecondBossKillPassive";
inline constexpr const char* BrutalThirdBossKillPassive = "BrutalThirdBossKillPassive";
inline constexpr const char* BrutalFourthBossKillPassive = "BrutalFourthBossKillPassive";

// Statistics stems: the key is the difficulty digit followed by the stem.
inline constexpr const char* MinionsKilled = "MinionsKilled";      // int
inline constexpr const char* TotalDeaths = "TotalDeaths";          // int
inline constexpr const char* PotionsUsed = "PotionsUsed";          // int
inline constexpr const char* BossesKilled = "BossesKilled";        // int
inline constexpr const char* HighestStage = "HighestStage";        // int
inline constexpr const char* TotalShotsFired = "TotalShotsFired";  // real
inline constexpr const char* ShotsHit = "ShotsHit";                // real
inline constexpr const char* HitAccuracy = "HitAccuracy";          // real
inline constexpr const char* HighestCrit = "HighestCrit";          // real

// "1TotalDeaths" and the like: the difficulty digit, then the stem.
inline std::string Statistic(int difficulty, const char* stem) { return std::to_string(difficulty) + stem; }
}  // namespace StoredKeys
