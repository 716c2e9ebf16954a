#pragma once
#include <functional>
#include <string_view>

enum class ShowResult { Finished, Skipped, Failed };

const char* ShowResultName(ShowResult result);  // "Finished", "Skipped", "Failed"

// The video advertisement service the game shows placements through ("video",
// "rewardedVideo"). The program picks the provider at start and sets it as current;
// game code reaches it with AdService::Current().
//
// Contract for every provider:
// - Show with a handler calls the handler exactly once per show, with the result. Whether
//   that happens inside Show or on a later Update is the provider's choice, so game code
//   must not count on either (and must hold weak handles in the handler, not raw pointers,
//   when the result may come frames later).
// - A show that can't play (not ready, not initialised, unknown placement) reports Failed.
// - Nothing here throws.
//
// A provider that plays over frames, such as the full-window video panel, is ticked once a
// frame with Update on unscaled time (the game may be paused, time scale 0, behind it),
// draws its panel over everything while IsShowing, and delivers the result from Update.
class AdService {
public:
    using ResultHandler = std::function<void(ShowResult)>;

    virtual ~AdService();

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    // An empty placement asks about the default one.
    virtual bool IsReady(std::string_view placement = {}) const = 0;
    // Without a handler the result is simply dropped.
    virtual void Show(std::string_view placement) = 0;
    virtual void Show(std::string_view placement, ResultHandler handler) = 0;

    // Called once a frame by the frame loop's owner with the unscaled frame time.
    virtual void Update(float unscaledDeltaTime);
    // True while a show is on screen (and should take the pointer).
    virtual bool IsShowing() const;

    // The provider the program set, or a stand-in that is never ready and fails every show.
    static AdService& Current();
    // Not owned; a provider that is destroyed while current is unset by its destructor.
    static void SetCurrent(AdService* service);
};
