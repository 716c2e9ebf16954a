/*
 * Writes input events as timed text lines. A pointer press is held back until the next event or
 * frame, so that a release at the same clock and point can merge with it into one tap. Every other
 * event flushes the held press first, which keeps the lines in order. Line, Frame and FlushPress
 * build their text in one shared scratch buffer.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"

namespace {
// Shortest text that reads back as the same number, so replayed clocks match exactly.
void Append(std::string& s, double v) { s += NumberText::Shortest(v); }
void Append(std::string& s, float v) { s += NumberText::Shortest(v); }
std::string Position(Vector2 p) {
    std::string s;
    Append(s, p.x);
    s += ' ';
    Append(s, p.y);
    return s;
}
}  // namespace

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& file, std::string& error) {
    out.open(file, std::ios::trunc);
    if (!out) {
        error = "cannot write the recording " + file;
        return false;
    }
    path = file;
    out << "# skybolt input: TIME ACTION ARGS, clock in unscaled seconds\n";
    return true;
}

// The press is flushed even when no frame line follows, so it can't outlast the frame. A line is
// written only when the length changes: after 0.02, another 0.02 adds nothing and 0.03 does.
void InputRecorder::Frame(double clock, float seconds) {
    FlushPress();
    if (!out.is_open() || seconds == lastFrame) return;
    lastFrame = seconds;
    scratch.clear();
    Append(scratch, clock);
    scratch += " frame ";
    Append(scratch, seconds);
    out << scratch << '\n';
}

// Returns true when already closed, so the destructor can follow an explicit call.
bool InputRecorder::Close() {
    if (!out.is_open()) return true;
    FlushPress();
    // Buffered text may fail only when it reaches the disk, so flush before reading the stream's
    // state.
    out.flush();
    const bool ok = static_cast<bool>(out);
    out.close();
    if (!ok) Log::Write("Cannot write the recording " + path);
    return ok;
}

// The arguments must not view scratch, which is cleared before they are copied.
void InputRecorder::Line(std::string_view action, std::string_view args) {
    if (!out.is_open()) return;
    scratch.clear();
    Append(scratch, Time::UnscaledTimeExact());
    scratch += ' ';
    scratch += action;
    if (!args.empty()) {
        scratch += ' ';
        scratch += args;
    }
    out << scratch << '\n';
}

void InputRecorder::FlushPress() {
    if (!pressPending) return;
    pressPending = false;
    if (!out.is_open()) return;
    scratch.clear();
    // Uses the time of the press itself, as the clock may have moved on since.
    Append(scratch, pressTime);
    scratch += " press " + Position(pressAt);
    out << scratch << '\n';
}

void InputRecorder::Pressed(Vector2 p) {
    FlushPress();
    pressPending = true;
    pressTime = Time::UnscaledTimeExact();
    pressAt = p;
    held = true;
    // A first move to the pressed point then counts as no movement and writes nothing.
    lastMove = p;
}

void InputRecorder::Released(Vector2 p) {
    held = false;
    // With the clock at 1.5, press and release at (10, 20) give "1.5 tap 10 20". A later clock or
    // another point gives separate press and release lines.
    if (pressPending && pressTime == Time::UnscaledTimeExact() && p.x == pressAt.x && p.y == pressAt.y) {
        pressPending = false;
        Line("tap", Position(p));
        return;
    }
    FlushPress();
    Line("release", Position(p));
}

void InputRecorder::Moved(Vector2 p) {
    // Only a held pointer's path matters to the game (sliders); hovering does nothing.
    if (!held || (p.x == lastMove.x && p.y == lastMove.y)) return;
    FlushPress();
    lastMove = p;
    Line("move", Position(p));
}

void InputRecorder::KeyPressed(Key key) {
    FlushPress();
    Line("key", KeyName(key));
}

void InputRecorder::PadPressed(PadButton button) {
    FlushPress();
    Line("pad", PadButtonName(button));
}

void InputRecorder::TextTyped(std::string_view text) {
    FlushPress();
    Line("type", text);
}

void InputRecorder::WidgetActionQueued(const WidgetAction& a) {
    FlushPress();
    switch (a.kind) {
        case WidgetAction::Kind::Click:
            Line("click", a.widget);
            break;
        case WidgetAction::Kind::Select:
            Line("select", a.widget + " " + std::to_string(a.index));
            break;
        case WidgetAction::Kind::Slide: {
            std::string args = a.widget + " ";
            // Appended as shortest text because std::to_string would keep only six decimals and
            // could change the value on replay.
            Append(args, a.value);
            Line("slide", args);
            break;
        }
        case WidgetAction::Kind::Type:
            Line("type", a.text);
            break;
    }
}
