#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdService.h"

// An ad provider whose every show reports one scripted result: for tests, and for the
// program's `--ads finish|skip|fail|none`. Finish, Skip and Fail are always ready, whether or
// not Initialize was called; None is never ready, so each show logs a line and fails.
//
// Results are delivered at once, inside Show, before it returns. With SetDeferred(true) they
// wait for the next Update instead, as a provider that plays a video does; IsShowing is true
// while any wait. Every show, ready or not, is recorded for tests to read.
class ScriptedAdProvider final : public AdService {
public:
    enum class Mode { Finish, Skip, Fail, None };
    // "finish", "skip", "fail", "none"; nothing for any other text.
    static std::optional<Mode> ParseMode(std::string_view text);

    struct ShowRecord {
        std::string placement;
        bool hadHandler = false;
        ShowResult result = ShowResult::Failed;
    };

    explicit ScriptedAdProvider(Mode mode = Mode::Finish);

    void SetMode(Mode m) { mode = m; }
    Mode GetMode() const { return mode; }
    void SetDeferred(bool d) { deferred = d; }

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement = {}) const override;
    void Show(std::string_view placement) override;
    void Show(std::string_view placement, ResultHandler handler) override;
    void Update(float unscaledDeltaTime) override;
    bool IsShowing() const override { return !pending.empty(); }

    const std::vector<ShowRecord>& Shows() const { return shows; }
    const std::vector<std::string>& InitializedGameIds() const { return gameIds; }
    bool InitializedInTestMode() const { return testModeSeen; }
    void ClearRecords();

private:
    struct Pending {
        ResultHandler handler;
        ShowResult result;
    };

    Mode mode;
    bool deferred = false;
    bool testModeSeen = false;
    std::vector<ShowRecord> shows;
    std::vector<std::string> gameIds;
    std::vector<Pending> pending;
    std::vector<Pending> delivering;
};
