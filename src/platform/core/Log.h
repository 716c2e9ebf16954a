#pragma once
#include <string>
#include <string_view>
#include <vector>

// The debug log: one plain line per call. Every line goes to the log file, when one is
// set, and to the capture that tests assert on. Two kinds differ only on stderr:
// - Write: something went wrong or was set right (a file that can't be read, a stored
//   value out of range, a fallback taken): always on stderr, the player should know.
// - Debug: the game's running commentary and the libraries' details ("Storm Called",
//   which renderer drew): on stderr only when verbose, so a player's terminal stays quiet.
class Log {
public:
    static void Write(std::string_view line);
    static void Debug(std::string_view line);
    static void SetVerbose(bool on);
    static bool Verbose();
    static bool SetFile(const std::string& path);  // false (and a line on stderr) when it can't be opened
    static void CloseFile();
    static void SetEcho(bool toStderr);  // tests turn the stderr echo off
    // Outside text (a file's bytes, a script's words) as it goes into a line: its first 60
    // bytes, control bytes shown as '?', so a long or binary input can't flood the log.
    static std::string Excerpt(std::string_view text);

    static void StartCapture();
    static void StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view fragment);

private:
    static void Put(std::string_view line, bool toStderr);
};
