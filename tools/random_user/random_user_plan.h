#pragma once
// What the random user does, drawn from a seed: each step a pause, a verb and two numbers that
// pick among what is on screen when the step runs (the nth window, the nth button). The draws
// never depend on the program's state, so a seed always gives the same steps; a step's text
// ("new-window 6 1") reads back into the same step, so a list cut down by hand can be rerun.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace tiderune::random_user {

enum class Verb {
    ReplayKey,     // a key of the offline toolbar: PLAY/CONT, Step, PAUSE, STOP
    ResetKey,      // RESET ALL, Reset Statistics, Reset Graphics of the online toolbar
    Mode,          // Mode > ONLINE or OFFLINE
    NewWindow,     // Window > New Window: a kind and a system, then OK
    Tile,          // Window > Tile Horizontal or Vertical
    Cascade,
    ArrangeIcons,
    Close,         // a child window closed, maximised, minimised, restored, resized
    Maximize,
    Minimize,
    Restore,
    Resize,
    Choose,        // a child window chosen from the Window menu
    Print,         // File > Print
    Save,          // File > Save
    Setup,         // a Setup menu entry
    LatLon,        // Options > Lat/Lon format
    AnswerDialog,  // OK or Cancel of an open dialog (New Window, setup, lat/lon, session text)
    ResizeMain,    // the main window maximised, or made normal at a size
};

struct Step {
    int pauseMs = 0;  // before the step
    Verb verb = Verb::ReplayKey;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool operator==(const Step&) const = default;
};

// The steps of one seed, one at a time.
class Plan {
public:
    explicit Plan(std::uint64_t seed) : rng_(seed) {}
    Step next();

private:
    std::mt19937_64 rng_;
};

// "new-window 6 1"; the pause is not part of it.
std::string stepText(const Step& s);
// A step from its text, with anything after the two numbers ignored; nothing when the line
// holds no step.
std::optional<Step> parseStep(std::string_view line);

}  // namespace tiderune::random_user
