/*
 * Sends each line to up to three places: stderr, an open log file and an in-memory capture. Write
 * and Debug both go through Put and differ just in whether stderr is allowed. All settings live in
 * one shared state without locking, so calls must not overlap across threads.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    bool verbose = false;
    bool capturing = false;
    std::vector<std::string> lines;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(std::string_view line) { Put(line, true); }
void Log::Debug(std::string_view line) { Put(line, State().verbose); }
void Log::SetVerbose(bool on) { State().verbose = on; }
bool Log::Verbose() { return State().verbose; }

void Log::Put(std::string_view line, bool toStderr) {
    LogState& s = State();
    // A string_view need not end in a null byte, so its length is passed as the precision.
    if (s.echo && toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed per line, so the lines written so far reach the file even if the process
        // crashes.
        std::fflush(s.file);
    }
    if (s.capturing) s.lines.emplace_back(line);
}

bool Log::SetFile(const std::string& path) {
    // The old file is closed first, so a failed open leaves no log file at all.
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    if (!State().file) {
        std::fprintf(stderr, "Cannot open log file %s\n", path.c_str());
        return false;
    }
    return true;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

void Log::StartCapture() {
    State().capturing = true;
    State().lines.clear();
}

// The captured lines stay readable until the next StartCapture clears them.
void Log::StopCapture() { State().capturing = false; }

const std::vector<std::string>& Log::Captured() { return State().lines; }

bool Log::Contains(std::string_view fragment) {
    for (const auto& l : State().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::string Log::Excerpt(std::string_view text) {
    constexpr std::size_t kMaxShown = 60;
    std::string out;
    for (const char c : text.substr(0, kMaxShown)) {
        // Where char is signed, a byte such as 0xC3 would be negative and pass for a control byte;
        // as unsigned it is 195 and is kept.
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7F ? '?' : c;
    }
    if (text.size() > kMaxShown) out += "...";
    return out;
}
