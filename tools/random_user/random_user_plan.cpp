/*
 * Draws the random user's steps from a seeded generator: a pause under 500 ms, a verb chosen by
 * weight, and two raw numbers the caller reduces modulo whatever it picks from. The names in the
 * weight table serve both stepText and parseStep, so a printed step reads back as the same verb
 * and numbers.
 */
#include "random_user_plan.h"

#include <array>
#include <sstream>

namespace tiderune::random_user {

namespace {

struct VerbInfo {
    Verb verb;
    const char* name;
    int weight;  // in a hundred steps
};

// Window actions and the replay keys most often: they are what stalled the event loop before.
constexpr std::array<VerbInfo, 19> Verbs{{
    {Verb::ReplayKey, "replay-key", 13},  {Verb::ResetKey, "reset-key", 4},
    {Verb::Mode, "mode", 2},              {Verb::NewWindow, "new-window", 14},
    {Verb::Tile, "tile", 4},              {Verb::Cascade, "cascade", 3},
    {Verb::ArrangeIcons, "arrange-icons", 2}, {Verb::Close, "close", 6},
    {Verb::Maximize, "maximize", 8},      {Verb::Minimize, "minimize", 5},
    {Verb::Restore, "restore", 5},        {Verb::Resize, "resize", 6},
    {Verb::Choose, "choose", 5},          {Verb::Print, "print", 3},
    {Verb::Save, "save", 2},              {Verb::Setup, "setup", 3},
    {Verb::LatLon, "latlon", 2},          {Verb::AnswerDialog, "answer-dialog", 7},
    {Verb::ResizeMain, "resize-main", 6},
}};

constexpr int totalWeight() {
    int t = 0;
    for (const VerbInfo& v : Verbs) t += v.weight;
    return t;
}
// The weights must add to 100, so each is a share of a hundred steps.
static_assert(totalWeight() == 100);

}  // namespace

Step Plan::next() {
    Step s;
    s.pauseMs = static_cast<int>(rng_() % 500);
    // The pick walks the table, subtracting weights; a pick of 20 passes replay-key (13),
    // reset-key (4) and mode (2), leaving 1, which falls in new-window.
    int pick = static_cast<int>(rng_() % totalWeight());
    for (const VerbInfo& v : Verbs) {
        if (pick < v.weight) {
            s.verb = v.verb;
            break;
        }
        pick -= v.weight;
    }
    s.a = static_cast<std::uint32_t>(rng_());
    s.b = static_cast<std::uint32_t>(rng_());
    return s;
}

std::string stepText(const Step& s) {
    for (const VerbInfo& v : Verbs)
        if (v.verb == s.verb) return std::string(v.name) + " " + std::to_string(s.a) + " " + std::to_string(s.b);
    return {};
}

std::optional<Step> parseStep(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string name;
    Step s;
    // Only the first three fields are read, so trailing text on a printed step line is ignored; a
    // missing number or an unknown name gives no step.
    if (!(in >> name >> s.a >> s.b)) return std::nullopt;
    for (const VerbInfo& v : Verbs) {
        if (name == v.name) {
            s.verb = v.verb;
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace tiderune::random_user
