/*
 * Builds the ordered list of folders that may hold the assets, and the message for when none does;
 * neither function touches the disk.
 */
#include "app/AssetSearch.h"

#include "platform/core/Assets.h"

std::vector<std::string> AssetCandidates(const std::string& option, const char* environment,
                                         const std::string& programFolder) {
    // A folder named on the command line is what the player asked for: nothing else stands in.
    if (!option.empty()) return {option};
    std::vector<std::string> folders;
    // A variable set to nothing counts as unset.
    if (environment && *environment) folders.emplace_back(environment);
    if (!programFolder.empty()) {
        std::string base = programFolder;
        // Supplies a missing slash: "/opt/game" and "/opt/game/" both lead to "/opt/game/assets".
        if (base.back() != '/') base += '/';
        folders.push_back(base + "assets");
        folders.push_back(base + SKYBOLT_INSTALLED_ASSETS);
    }
    folders.emplace_back(Assets::BuildTreeFolder());
    return folders;
}

std::string NoAssetsMessage(const std::vector<std::string>& tried) {
    std::string message = "No game assets (folders sprites/ and sounds/) found in:";
    // A space comes before the first folder and a comma before later ones: "found in: a, b".
    for (std::size_t i = 0; i < tried.size(); ++i) message += (i ? ", " : " ") + tried[i];
    message += ". Point --assets DIR or SKYBOLT_ASSETS at the folder that holds them.";
    return message;
}
