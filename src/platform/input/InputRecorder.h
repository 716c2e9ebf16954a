#pragma once
#include <fstream>
#include <string>

#include "platform/input/InputSystem.h"

// Writes every input event of a run in the scripted-input format (see ScriptedInput),
// stamped with the unscaled clock of the frame that received it, together with the
// frame times, so that `--input` with the same seed plays the run again exactly.
// A press and release at one spot in one frame are written as a `tap`.
class InputRecorder : public InputObserver {
public:
    ~InputRecorder() override;
    // False with `error` set when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out.is_open(); }
    // Before each frame: the clock it starts at and its length; written when the length changes.
    void Frame(double clock, float seconds);
    // Writes what is still held back and closes the file; false when writing failed.
    bool Close();

    void Pressed(Vector2 screenPos) override;
    void Released(Vector2 screenPos) override;
    void Moved(Vector2 screenPos) override;
    void KeyPressed(Key key) override;
    void PadPressed(PadButton button) override;
    void TextTyped(std::string_view text) override;
    void WidgetActionQueued(const WidgetAction& action) override;

private:
    void FlushPress();
    void Line(std::string_view action, std::string_view args = {});

    std::ofstream out;
    std::string path;
    float lastFrame = 0;
    bool pressPending = false;
    double pressTime = 0;
    Vector2 pressAt{};
    bool held = false;
    Vector2 lastMove{};
    std::string scratch;
};
