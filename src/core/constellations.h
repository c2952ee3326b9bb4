#pragma once
// The satellite constellations the program tells apart, in one table: the talker and the
// NMEA 4.10 system ID that speak for each, the satellite numbers that are its own, and the
// place each window has for it. Every window groups satellites by a view of this table, so a
// satellite is the same one in the SNR statistics, the SNR charts, the sky plot and the GSA
// window's lines.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace tiderune {

enum class Constellation : unsigned char { None, GPS, SBAS, GLONASS, BeiDou, Galileo, QZSS, NavIC };

struct ConstellationRow {
    Constellation constellation;
    // The NMEA 4.10 system ID of the satellite system it belongs to (SBAS flies under GPS).
    int systemId;
    // The talkers of that system's own sentences.
    std::array<std::string_view, 2> talkers;
    // Its talker numbers the satellites in the system's own series, from 1, so the number of
    // a GPS or GLONASS satellite means another satellite there. GP and GL carry the NMEA
    // numbers of every constellation (older receivers list GLONASS under GP).
    bool ownNumbers;
    // The satellite numbers, as GSA and GSV sentences carry them, that are this
    // constellation's in the program's windows; first > last: none.
    int first, last;
    // Satellite c of the windows (grid column, chart, statistics element) is number base + c.
    int base;
    // Its SNR window and SNR statistics grid, 1 to 5; 0: none.
    int snrWindow;
    // Its line in the sky plot's list of satellites used (0 GPS ... 4 GALILEO); -1: none.
    int usedLine;
};

// clang-format off
inline constexpr ConstellationRow ConstellationTable[] = {
    // constellation          system  talkers      own     numbers   base  SNR  used
    {Constellation::GPS,     1, {"GP", ""},   false,   1,  32,    0,   1,   0},
    {Constellation::SBAS,    1, {"GP", ""},   false,  33,  64,   32,   2,   1},
    {Constellation::GLONASS, 2, {"GL", ""},   false,  65,  99,   64,   3,   2},
    {Constellation::BeiDou,  4, {"GB", "BD"}, true,  100, 149,  100,   4,   3},
    {Constellation::Galileo, 3, {"GA", ""},   true,  150, 182,  150,   5,   4},
    {Constellation::QZSS,    5, {"GQ", ""},   true,    1,   0,    0,   0,  -1},
    {Constellation::NavIC,   6, {"GI", ""},   true,    1,   0,    0,   0,  -1},
};
// clang-format on

// The look-ups below are asked for every satellite slot of every GSA and GSV sentence, so
// the table's answers are laid out once, at compile time, by constellation and by number.
namespace constellation_index {
inline constexpr int Numbers = 256;
static_assert([] {
    for (const ConstellationRow& row : ConstellationTable)
        if (row.last >= Numbers) return false;
    return true;
}(), "every constellation's numbers lie below Numbers");

inline constexpr auto RowOf = [] {
    std::array<int, static_cast<std::size_t>(Constellation::NavIC) + 1> rows{};
    rows.fill(-1);
    for (std::size_t i = 0; i < std::size(ConstellationTable); ++i)
        rows[static_cast<std::size_t>(ConstellationTable[i].constellation)] = static_cast<int>(i);
    return rows;
}();

// The first row that has a number gives its constellation: the rows are walked backwards.
inline constexpr auto OfNumber = [] {
    std::array<Constellation, Numbers> of{};
    for (int prn = 0; prn < Numbers; ++prn)
        for (auto row = std::rbegin(ConstellationTable); row != std::rend(ConstellationTable); ++row)
            if (prn >= row->first && prn <= row->last) of[static_cast<std::size_t>(prn)] = row->constellation;
    return of;
}();
}  // namespace constellation_index

constexpr const ConstellationRow* constellationRow(Constellation c) noexcept {
    const int i = constellation_index::RowOf[static_cast<std::size_t>(c)];
    return i < 0 ? nullptr : &ConstellationTable[i];
}

// The constellation whose numbers `prn` lies in; None outside all of them.
constexpr Constellation constellationOfNumber(long long prn) noexcept {
    if (prn < 0 || prn >= constellation_index::Numbers) return Constellation::None;
    return constellation_index::OfNumber[static_cast<std::size_t>(prn)];
}

// The system of a talker ("GP", "BD"...); 0 for GN, an empty talker or one the table does not
// know: such a sentence may speak for any constellation.
constexpr int systemOfTalker(std::string_view talker) noexcept {
    if (talker.empty()) return 0;
    for (const ConstellationRow& row : ConstellationTable)
        if (row.talkers[0] == talker || row.talkers[1] == talker) return row.systemId;
    return 0;
}

// Whether a system numbers its satellites in its own series (every row of it says the same).
constexpr bool systemHasOwnNumbers(int systemId) noexcept {
    for (const ConstellationRow& row : ConstellationTable)
        if (row.systemId == systemId) return row.ownNumbers;
    return true;  // a system the table does not know: its numbers are none of ours
}

// The satellite system a GSA or GSV sentence speaks for, by its NMEA 4.10 system ID when it
// has one, else by its talker; and so which satellite each number it lists is.
class SatelliteSource {
public:
    constexpr explicit SatelliteSource(std::string_view talker, int systemId = 0) noexcept
        : system_(systemId > 0 ? systemId : systemOfTalker(talker)),
          byId_(systemId > 0),
          ownNumbers_(system_ != 0 && systemHasOwnNumbers(system_)) {}
    // 0: the sentence does not say (GN without a system ID, or a talker the table does not
    // know).
    constexpr int system() const noexcept { return system_; }
    // The sentence is its system's alone: it has a system ID, or its talker numbers the
    // satellites in its own series. A GP or GL sentence may list any constellation's.
    constexpr bool isItsSystemsAlone() const noexcept { return byId_ || ownNumbers_; }
    // The constellation of satellite `prn` as this sentence lists it. A system with numbers of
    // its own has a satellite here only where its own numbers have a place; elsewhere the
    // number is that of another constellation's satellite, so None.
    constexpr Constellation of(long long prn) const noexcept {
        const Constellation c = constellationOfNumber(prn);
        if (!ownNumbers_ || c == Constellation::None) return c;
        return constellationRow(c)->systemId == system_ ? c : Constellation::None;
    }

private:
    int system_;
    bool byId_;
    bool ownNumbers_;
};

// A satellite's place among the SNR windows and the SNR statistics: its constellation's
// window or grid k (1 GPS, 2 SBAS, 3 GLONASS, 4 BeiDou, 5 Galileo) and its number c there.
struct SNRPlace {
    int constellation = 0;  // 0: no place
    int index = 0;
};

constexpr SNRPlace snrPlaceOf(Constellation c, long long prn) noexcept {
    const ConstellationRow* row = constellationRow(c);
    if (row == nullptr || row->snrWindow == 0) return {};
    return {row->snrWindow, static_cast<int>(prn - row->base)};
}

// The line of the sky plot's list of satellites used that a GSA sentence fills (0 GPS, 1 SBAS,
// 2 GLONASS, 3 BeiDou, 4 GALILEO); -1: none (QZSS, NavIC, a system ID the table does not
// know). A sentence with a system ID, or from a talker with numbers of its own, fills its
// system's line (GPS's or SBAS's by its first satellite). Any other goes by its first slot
// alone: an empty first slot counts as GPS, a number beyond every constellation as Galileo.
constexpr int usedLineOf(const SatelliteSource& source, long long firstPRN) noexcept {
    const Constellation first = constellationOfNumber(firstPRN);
    if (source.isItsSystemsAlone()) {
        const ConstellationRow* only = nullptr;
        for (const ConstellationRow& row : ConstellationTable) {
            if (row.systemId != source.system()) continue;
            if (row.constellation == first) return row.usedLine;
            if (only == nullptr) only = &row;
        }
        return only != nullptr ? only->usedLine : -1;
    }
    if (first != Constellation::None) return constellationRow(first)->usedLine;
    return firstPRN >= 1 ? 4 : 0;
}

}  // namespace tiderune
