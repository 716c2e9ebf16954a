/*
 * Turns a text script into timed input. Parse fills two lists sorted by time, one of events and
 * one of frame lengths, and rewinds a separate cursor for each; LoadFile reads a file and hands
 * its text to Parse. On each call Poll feeds the events that have come due into the InputSystem,
 * while FrameTime walks the frame list. Both cursors only move forward between parses, so the
 * clock passed in should not run backwards.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"

namespace {
// Returns a view into the caller's text, which must outlive it. Carriage returns count as space,
// so lines ending in CR LF parse like the others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the next space-separated word.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // With "10 20" this returns "10" and leaves " 20"; at the end of the line it returns an empty
    // word, which callers use to detect a missing argument.
    const auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

bool ParseDouble(std::string_view s, double& out) { return NumberText::ParseDouble(s, out); }

// Positions are window pixels and slider values small numbers: anything past this is a typo,
// and would not even fit a float.
bool WithinScreenRange(double v) { return v >= -1e6 && v <= 1e6; }

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be consumed, so "3x" is refused, and a number too large for int sets ec.
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}
}  // namespace

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
    events.clear();
    frames.clear();
    next = 0;
    nextFrame = 0;
    current = 0;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Every syntax error leaves through here, so the message carries the line number and no events
    // remain to be played.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why + " in \"" + Log::Excerpt(Trim(raw)) + "\"";
        events.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view rest = Trim(raw);
        if (rest.empty() || rest.front() == '#') continue;
        Event e;
        if (!ParseDouble(NextWord(rest), e.time) || e.time < 0) return fail("expected a time in seconds");
        const std::string_view action = NextWord(rest);
        if (action == "tap") {
            e.kind = Event::Kind::Tap;
            // The two declarations are evaluated in order, so X is read before Y. No words at all
            // means a tap without a position, which Poll places at the default one.
            const std::string_view xs = NextWord(rest), ys = NextWord(rest);
            if (!xs.empty()) {
                double x, y;
                if (!ParseDouble(xs, x) || !ParseDouble(ys, y)) return fail("tap takes no position or X Y");
                if (!WithinScreenRange(x) || !WithinScreenRange(y)) return fail("tap position out of range");
                e.hasPosition = true;
                e.position = {static_cast<float>(x), static_cast<float>(y)};
            }
        } else if (action == "press" || action == "release" || action == "move") {
            e.kind = action == "press"     ? Event::Kind::Press
                     : action == "release" ? Event::Kind::Release
                                           : Event::Kind::Move;
            double x, y;
            // The || runs left to right, which is what makes the first word X and the second Y.
            if (!ParseDouble(NextWord(rest), x) || !ParseDouble(NextWord(rest), y))
                return fail(std::string(action) + " takes X Y");
            if (!WithinScreenRange(x) || !WithinScreenRange(y))
                return fail(std::string(action) + " position out of range");
            e.hasPosition = true;
            e.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (action == "frame") {
            double dt;
            if (!ParseDouble(NextWord(rest), dt) || dt <= 0 || dt > 1)
                return fail("frame takes a length in seconds");
            // This branch skips the shared check at the end of the loop, so it needs its own.
            // Frame lines go to their own list and do not count for Finished.
            if (!Trim(rest).empty()) return fail("unexpected text after the event");
            frames.push_back({e.time, static_cast<float>(dt)});
            continue;
        } else if (action == "key") {
            e.kind = Event::Kind::Key;
            e.key = KeyFromName(NextWord(rest));
            if (e.key == Key::None) return fail("unknown key");
        } else if (action == "pad") {
            e.kind = Event::Kind::Pad;
            e.pad = PadButtonFromName(NextWord(rest));
            if (e.pad == PadButton::Count) return fail("unknown pad button");
        } else if (action == "click" || action == "select" || action == "slide") {
            e.kind = Event::Kind::Widget;
            e.action.widget = std::string(NextWord(rest));
            if (e.action.widget.empty()) return fail("missing widget name");
            if (action == "click") {
                e.action.kind = WidgetAction::Kind::Click;
            } else if (action == "select") {
                e.action.kind = WidgetAction::Kind::Select;
                if (!ParseInt(NextWord(rest), e.action.index) || e.action.index < 0)
                    return fail("select takes a widget name and an index");
            } else {
                e.action.kind = WidgetAction::Kind::Slide;
                double v;
                if (!ParseDouble(NextWord(rest), v) || !WithinScreenRange(v))
                    return fail("slide takes a widget name and a value");
                e.action.value = static_cast<float>(v);
            }
        } else if (action == "type") {
            e.kind = Event::Kind::Widget;
            e.action.kind = WidgetAction::Kind::Type;
            // Takes the rest of the line with its inner spaces, as in "type hello world", then
            // empties rest so that the trailing text check passes.
            e.action.text = std::string(Trim(rest));
            rest = {};
            if (e.action.text.empty()) return fail("type needs some text");
        } else {
            return fail("unknown action \"" + Log::Excerpt(action) + "\"");
        }
        if (!Trim(rest).empty()) return fail("unexpected text after the event");
        events.push_back(std::move(e));
    }
    // Stable, so events with the same time keep their file order; a press and release stamped
    // alike must not swap.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    std::stable_sort(frames.begin(), frames.end(),
                     [](const Frame& a, const Frame& b) { return a.time < b.time; });
    return true;
}

float ScriptedInput::FrameTime(double clock, float fallback) {
    while (nextFrame < frames.size() && frames[nextFrame].time <= clock + 1e-6)
        current = frames[nextFrame++].seconds;
    return current > 0 ? current : fallback;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // On some systems a folder opens like a file and fails only when read, so it is tested first.
    // With ec the test does not throw; a missing path falls through to the open error below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "input script " + path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read input script " + path;
        return false;
    }
    std::string text;
    char chunk[16384];
    // The last, partial chunk makes read fail but leaves gcount above 0, so it is still appended;
    // the next pass reads nothing and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Tested per chunk, so an oversized file is dropped at most one chunk past the limit.
        if (text.size() > kMaxFileBytes) {
            error = "input script " + path + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
            return false;
        }
    }
    // Reaching the end of the file does not set bad; only a real read error does.
    if (in.bad()) {
        error = "cannot read input script " + path;
        return false;
    }
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Plays everything due since the last call, in order. If the clock steps from 1.000 to 1.016,
// events at 1.005 and 1.010 both fire in this frame.
void ScriptedInput::Poll(InputSystem& input) {
    const double now = Time::UnscaledTimeExact() + 1e-6;
    while (next < events.size() && events[next].time <= now) {
        const Event& e = events[next++];
        switch (e.kind) {
            case Event::Kind::Tap: {
                const Vector2 p = e.hasPosition ? e.position : input.defaultTapPosition;
                input.PressPointer(p);
                // Released at once: PointerDown stays true for this frame, but PointerHeld is
                // already false.
                input.ReleasePointer(p);
                break;
            }
            case Event::Kind::Press:
                input.PressPointer(e.position);
                break;
            case Event::Kind::Release:
                input.ReleasePointer(e.position);
                break;
            case Event::Kind::Move:
                input.MovePointer(e.position);
                break;
            case Event::Kind::Key:
                input.PressKey(e.key);
                break;
            case Event::Kind::Pad:
                input.PressPad(e.pad);
                break;
            case Event::Kind::Widget:
                // Passes a copy, so the list that Events returns stays intact.
                input.QueueWidgetAction(e.action);
                break;
        }
    }
}
