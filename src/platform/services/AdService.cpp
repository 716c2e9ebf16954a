/*
 * Keeps one process-wide pointer to the current ad provider and answers with a built-in failing
 * provider while it is null, so callers of Current need no null check.
 */
#include "platform/services/AdService.h"

#include <string>

#include "platform/core/Log.h"

namespace {
// Stands in while no provider is set: every show fails, with a log line, as a missing
// service would.
class NoAdService final : public AdService {
public:
    void Initialize(std::string_view, bool) override {}
    bool IsReady(std::string_view) const override { return false; }
    void Show(std::string_view placement) override { Show(placement, nullptr); }
    void Show(std::string_view placement, ResultHandler handler) override {
        Log::Write("No ad service: placement \"" + std::string(placement) + "\" failed");
        if (handler) handler(ShowResult::Failed);
    }
};

// Borrowed, so the provider must outlive its time as current or clear this in its destructor.
AdService* gCurrent = nullptr;
}  // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            return "Failed";
    }
    return "Failed";
}

// Only the current provider clears the pointer, so destroying a replaced one leaves its successor
// in place.
AdService::~AdService() {
    if (gCurrent == this) gCurrent = nullptr;
}

void AdService::Update(float) {}

bool AdService::IsShowing() const { return false; }

AdService& AdService::Current() {
    static NoAdService none;
    return gCurrent ? *gCurrent : none;
}

void AdService::SetCurrent(AdService* service) { gCurrent = service; }
