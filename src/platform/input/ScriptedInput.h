#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

// Plays a scripted input file: one event a line, `TIME ACTION ARGS`, TIME in unscaled
// seconds from the start. Actions: `tap [X Y]`, `press X Y`, `release X Y`, `move X Y`,
// `key NAME`, `pad BUTTON`, `click WIDGET`, `type TEXT`, `select WIDGET INDEX`,
// `slide WIDGET VALUE`, and `frame SECONDS`: from that clock on, frames last SECONDS (a
// recorded window's own frame times, so that a replay steps exactly as the run did). Blank
// lines and lines starting with '#' are skipped. Events fire on the first frame whose
// unscaled clock has reached them.
class ScriptedInput : public EventSource {
public:
    struct Event {
        double time = 0;
        enum class Kind { Tap, Press, Release, Move, Key, Pad, Widget } kind = Kind::Tap;
        bool hasPosition = false;
        Vector2 position{};
        Key key = Key::None;
        PadButton pad = PadButton::Count;
        WidgetAction action;
    };

    // A script is a list of events; a file past this size is refused rather than read whole.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // False with `error` set ("line 3: ...") when the text is malformed.
    bool Parse(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    void Poll(InputSystem& input) override;
    bool Finished() const { return next >= events.size(); }
    const std::vector<Event>& Events() const { return events; }
    // The length of the frame that starts at unscaled `clock`: the last `frame` line
    // reached, or `fallback` when the script sets none.
    float FrameTime(double clock, float fallback);
    bool HasFrameTimes() const { return !frames.empty(); }

private:
    struct Frame {
        double time;
        float seconds;
    };
    std::vector<Event> events;
    std::vector<Frame> frames;
    std::size_t next = 0;
    std::size_t nextFrame = 0;
    float current = 0;
};
