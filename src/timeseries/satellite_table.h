#pragma once
// The satellites of every system as the sky plot last took them in from GSA and GSV, and the
// colour each satellite has in the GSA and GSV time series. Lives for the whole run: no
// reset clears it. The sky plot writes positions and signal, the GSA and GSV windows write
// the colours, and the GSV and SNR series read it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/constellations.h"
#include "core/indexed.h"
#include "core/records.h"
#include "platform/chart_types.h"

namespace tiderune {

// Satellite numbers as they arrive in GSA and GSV sentences.
inline constexpr int MaxPRN = 151;

inline constexpr bool isTablePRN(long long prn) noexcept { return prn >= 1 && prn <= MaxPRN; }

struct SatelliteRecord {
    bool UsedInFix = false;          // listed in a GSA sentence of the system
    std::int16_t TableRow = 0;       // row 1-50 of the sky plot's table it was last listed in
    std::int16_t Elevation = 0;      // degrees; 0 when not in view
    std::int16_t PreviousElevation = 0;
    char ElevationTrend = 0;         // 'u', 'd', ' '; no character until the first change
    std::int16_t Azimuth = 0;        // degrees
    std::int16_t PreviousAzimuth = 0;
    char AzimuthTrend = 0;           // '>', '<', ' '
    std::int16_t SNR = 0;            // MissingValue when the field was empty
    std::optional<double> LastDrawn;  // PC clock when last drawn in the plot
    Colour ChartColour = 0;          // its series' colour in the GSA and GSV windows
};

using SatelliteRecords = IndexedArray<SatelliteRecord, 1, MaxPRN>;
using SatelliteTables = PerSystem<SatelliteRecords>;

// Where a satellite's SNR, elevation and azimuth go among the SNR windows: constellation
// 1 GPS, 2 SBAS, 3 GLONASS, 4 BeiDou (5 Galileo gets nothing), and the chart of that window.
struct SNRChartPlace {
    int constellation = 0;  // 0: the satellite has no SNR chart
    int chart = 0;
};

// A window has charts 1 to 32; BeiDou's number 100 goes to its chart 0, outside the layout.
constexpr SNRChartPlace snrChartOf(int prn) noexcept {
    const SNRPlace p = snrPlaceOf(constellationOfNumber(prn), prn);
    if (p.constellation < 1 || p.constellation > 4 || p.index > 32) return {};
    if (p.index < 1 && !(p.constellation == 4 && p.index == 0)) return {};
    return {p.constellation, p.index};
}

// Whether a GSV group from `talker` speaks for satellite `prn`: the numbers of its talker's
// constellations (GP GPS and SBAS, GL GLONASS, GB and BD BeiDou, GA Galileo; GQ and GI have
// none here). A receiver sends one group per talker each epoch, so a group clears and feeds
// only its own satellites; GN and any talker the constellation table does not know speak for
// all of them. GsvCoverage holds the answer for one talker, its name looked at once for a
// whole group.
class GsvCoverage {
public:
    constexpr explicit GsvCoverage(std::string_view talker) noexcept : constellations_(All) {
        const int system = systemOfTalker(talker);
        if (system == 0) return;
        constellations_ = 0;
        for (const ConstellationRow& row : ConstellationTable)
            if (row.systemId == system) constellations_ |= bit(row.constellation);
    }
    constexpr bool covers(int prn) const noexcept {
        return constellations_ == All || (constellations_ & bit(constellationOfNumber(prn))) != 0;
    }
    // f(prn) for every satellite number from 1 to last that covers() holds, in rising order,
    // going over the talker's own number ranges only (a group's end feeds them all).
    template <class F>
    constexpr void forEachCovered(int last, F&& f) const {
        if (constellations_ == All) {
            for (int prn = 1; prn <= last; ++prn) f(prn);
            return;
        }
        for (const ConstellationRow& row : ConstellationTable)
            if ((constellations_ & bit(row.constellation)) != 0)
                for (int prn = row.first < 1 ? 1 : row.first; prn <= row.last && prn <= last; ++prn) f(prn);
    }

private:
    static constexpr unsigned All = ~0u;
    static constexpr unsigned bit(Constellation c) noexcept { return c == Constellation::None ? 0 : 1u << static_cast<int>(c); }
    unsigned constellations_;
};
constexpr bool gsvGroupCovers(std::string_view talker, int prn) noexcept { return GsvCoverage(talker).covers(prn); }

// Which satellites' used lines a GSA sentence can end. A receiver sends one GSA sentence per
// fix, or one per constellation (GPGSA and GLGSA, or four GNGSA every second): a satellite
// left out of another constellation's sentence has not left the fix. A sentence that carries
// its system ID (NMEA 4.10 on) names that system alone: such receivers number Galileo and
// BeiDou satellites from 1 too, so the numbers listed tell nothing. Otherwise a sentence
// names the system of its talker (GP GPS, with SBAS as NMEA numbers it; GL GLONASS; GA, GB,
// BD, GQ, GI theirs) and, as the constellation table reads its numbers, those of the
// satellites it lists. A GN sentence that lists none names none of its own: without a fix no
// satellite is in use in any constellation; with a fix it is the sentence of a constellation
// that has none in it, and the cycle of sentences (GsaCycle) may tell which. A sentence that
// shares a constellation with the one before it is the next fix of a receiver that sends one
// per fix: it also speaks for that one's constellations, so a constellation that leaves the
// fix whole ends its lines.
class GsaScope {
public:
    static constexpr unsigned All = ~0u;
    // The bit of a satellite system; an ID the table does not know has one of its own.
    static constexpr unsigned systemBit(int systemId) noexcept {
        return systemId >= 1 && systemId <= 31 ? 1u << (systemId - 1) : 1u << 31;
    }
    static constexpr unsigned bitOf(int prn) noexcept {
        const ConstellationRow* row = constellationRow(constellationOfNumber(prn));
        return row ? systemBit(row->systemId) : 0;
    }
    // What the sentence names by itself: 0 for a GN sentence that lists no satellite with a
    // fix, All for one without a fix.
    static unsigned namedBy(const GSARecord& r) noexcept {
        if (r.SystemId > 0) return systemBit(r.SystemId);
        const SatelliteSource source(r.Talker);
        unsigned named = source.system() != 0 ? systemBit(source.system()) : 0;
        for (int i = 1; i <= 12; ++i) {
            const std::int16_t prn = r.PRN[i];
            if (isTablePRN(prn) && source.of(prn) != Constellation::None) named |= bitOf(prn);
        }
        if (named == 0 && r.FixType != 2 && r.FixType != 3) named = All;
        return named;
    }
    // named: what the sentence names by itself (namedBy); inPlaceOf: what the sentence in this
    // one's place of the previous cycle named, for a sentence that names nothing by itself.
    GsaScope(unsigned named, unsigned namedBefore, unsigned inPlaceOf = 0) noexcept : named_(named) {
        if (named_ == 0) named_ = inPlaceOf;
        covered_ = (named_ & namedBefore) != 0 ? named_ | namedBefore : named_;
    }
    // The constellations the sentence names: the next sentence's namedBefore.
    unsigned named() const noexcept { return named_; }
    bool covers(int prn) const noexcept { return (covered_ & bitOf(prn)) != 0; }

private:
    unsigned named_;
    unsigned covered_;
};

// The GSA sentences of one system, cycle by cycle. A receiver that sends one sentence per
// constellation sends them in the same order every epoch, so a GN sentence that lists no
// satellite though the receiver has a fix stands for the constellation whose sentence held
// its place in the previous cycle: that constellation has left the fix. A cycle is the
// sentences of one epoch time; a sentence that names a constellation the cycle has named
// already, or an empty one once the cycle is as long as the last, starts the next (a 5 Hz
// receiver's epochs share one second). A receiver that sends one sentence a cycle, and a
// system whose times come from the PC clock (which tells no epochs apart), keep the rule of
// GsaScope alone.
class GsaCycle {
public:
    // The scope of the system's next sentence; epoch: its epoch time, none when the time does
    // not tell epochs apart.
    GsaScope next(const GSARecord& r, std::optional<double> epoch) noexcept {
        const unsigned own = GsaScope::namedBy(r);
        bool fresh = !epoch || !epoch_ || *epoch != *epoch_ || count_ == 0;
        if (!fresh && own != 0 && own != GsaScope::All && (own & namedInCycle_) != 0) fresh = true;
        if (!fresh && own == 0 && previousCount_ >= 2 && count_ >= previousCount_) fresh = true;
        if (fresh) {
            if (count_ > 0) {
                previous_ = places_;
                previousCount_ = count_;
            }
            count_ = 0;
            namedInCycle_ = 0;
            epoch_ = epoch;
        }
        const unsigned inPlaceOf = previousCount_ >= 2 && count_ < previousCount_ ? previous_[count_] : 0;
        const GsaScope scope(own, namedBefore_, inPlaceOf);
        namedBefore_ = scope.named();
        // A sentence without a fix speaks for every constellation: it holds no one's place.
        const unsigned place = scope.named() == GsaScope::All ? 0 : scope.named();
        namedInCycle_ |= place;
        if (count_ < Places) places_[static_cast<std::size_t>(count_++)] = place;
        return scope;
    }

private:
    static constexpr int Places = 16;
    unsigned namedBefore_ = 0;
    std::optional<double> epoch_;
    std::array<unsigned, Places> places_{};
    std::array<unsigned, Places> previous_{};
    int count_ = 0;
    int previousCount_ = 0;
    unsigned namedInCycle_ = 0;
};

// A GSV sentence that belongs to a group: a count of at least 1 and a number within it. Any
// other GSV sentence tells only how many satellites are in view: it neither opens nor ends a
// group, and blanks nothing.
constexpr bool isGroupSentence(const GSVRecord& r) noexcept {
    return r.SentenceCount >= 1 && r.SentenceNumber >= 1 && r.SentenceNumber <= r.SentenceCount;
}
constexpr bool isGroupEnd(const GSVRecord& r) noexcept {
    return isGroupSentence(r) && r.SentenceNumber == r.SentenceCount;
}

}  // namespace tiderune
