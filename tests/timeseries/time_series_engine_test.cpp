// The time-series engine headless: decimation, the 24-hour window, the automatic filter,
// the time-axis modes and the copying of a range between the charts of a window.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/epoch_time.h"
#include "timeseries/chart_point.h"
#include "timeseries/time_series_engine.h"
#include "timeseries/time_series_form.h"
#include "test_windows.h"

using namespace tiderune;

namespace {

// Times here are counted in days, so one second is 1/86400 of a day and `x += Sec` steps an epoch
// by one second.
constexpr double Sec = 1.0 / 86400.0;
// This is the base date for every x in these tests. Adding a day fraction gives a time of day on
// it: Day + 0.5 is noon and Day + 0.25 is 06:00.
const double Day = dateFromYmd(2026, 12, 8);

using test::Windows;

// Members are built in declaration order. So `core` exists before `windows` takes its config, and
// both exist before the engine is built from them.
struct Engine {
    CoreState core;
    std::unique_ptr<Windows> windows = std::make_unique<Windows>(core.config);
    std::unique_ptr<TimeSeriesEngine> engine = std::make_unique<TimeSeriesEngine>(core, *windows);
    // The windows are pointed at the engine's own settings, so a form click and the engine read
    // and write the same FilterLength and AutoFilter tables.
    Engine() { windows->settings = &engine->settings; }
    // System 1 is the default because it is the only system these tests feed. The returned pointer
    // is dereferenced without a check.
    TimeSeriesForm& window(int kind, int system = 1) { return *windows->timeSeriesForm(kind, system); }
};

// Reads y(i) in index order whatever the point holds, so a series compares as a plain vector. The
// GSA test checks nulls separately through isNull.
std::vector<double> ys(const Series& s) {
    std::vector<double> v;
    for (int i = 0; i < s.count(); ++i) v.push_back(s.y(i));
    return v;
}

}  // namespace

// Each row through the doors a sample comes in by: AddChartPoint itself, a GSA sentence's
// PDOP in the engine, and a satellite's SNR at a GSV group end, which takes its samples before
// it looks its chart up.
TEST(AddChartPoint, DecimationSequences) {
    // `length` goes into FilterLength: a positive value is the block size, 0 means no decimation
    // and -1 means the filter is off. `points` are the y values the series should hold afterwards.
    struct Case {
        const char* name;
        int length;
        std::vector<double> samples;
        std::vector<double> points;
    };
    // The sample of largest magnitude wins a block, with ties kept in order. In {1,-3,2,3,-1}, -3
    // and 3 tie at 3, so -3 stays. With -9999 as the missing value, {5,-9999,1} gives no point and
    // {7,2,3} gives 7. {5,-9999,12000} gives 12000.
    const Case cases[] = {
        {"block of five keeps the earlier of a tie", 5, {1, -3, 2, 3, -1}, {-3}},
        {"block of two, larger second", 2, {1, -2, 4, 3}, {-2, 4}},
        {"block of two, tie keeps the first", 2, {2, -2}, {2}},
        {"no decimation", 0, {1, -9999, 2}, {1, 2}},
        {"filter off", -1, {1, 2, -9999}, {1, 2}},
        {"missing value wins a block: no point, next block afresh", 3, {5, -9999, 1, 7, 2, 3}, {7}},
        {"a value beyond the missing value's magnitude still wins its block", 3, {5, -9999, 12000, 7, 2, 3}, {12000, 7}},
        {"a missing sample closing a block outweighs the values before it", 3, {2, -3, -9999, 1, 4, 6}, {6}},
        {"a block of missing samples alone gives no point", 2, {-9999, -9999, 4, 1}, {4}},
        {"open block gives nothing", 4, {1, 2, 3}, {}},
    };
    enum class Door { AddChartPoint, GsaPdop, SnrWindow };
    for (const Case& c : cases) {
        // A fresh Engine for every case and door means no block state or filter setting carries
        // from one run to the next.
        for (const Door door : {Door::AddChartPoint, Door::GsaPdop, Door::SnrWindow}) {
            Engine e;
            ChartSettings& settings = e.engine->settings;
            Chart chart;
            Series* s = &chart.addSeries(SeriesKind::Line);
            SeriesFilter state;
            double x = Day;
            // The direct door charts as ROT, so its settings entry is the one the loop below
            // writes.
            int kind = chart_kind::ROT;
            if (door == Door::GsaPdop) {
                kind = chart_kind::GSA;
                // The PDOP door is checked on series 0 of chart 0 of the GSA form, where the
                // engine's GSA update puts that value.
                s = &e.window(kind).TChart(0).series(0);
            }
            if (door == Door::SnrWindow) kind = chart_kind::GSV;  // the SNR windows follow the GSV window's filter
            // The automatic filter is switched off so that the FilterLength written next stays as
            // given. In automatic mode the engine sets it from the point count instead.
            settings.AutoFilter[kind][1] = false;
            settings.FilterLength[kind][1] = static_cast<std::int16_t>(c.length);
            SatelliteRecord& sat = e.engine->SatelliteTable[1][7];
            sat.Elevation = 40;
            for (double v : c.samples) {
                // EpochTime is kept equal to x, so the engine doors stamp each sample with the
                // same time as the direct call.
                e.core.EpochTime[1] = x += Sec;
                if (door == Door::AddChartPoint) AddChartPoint(settings, 1, kind, *s, x, v, state);
                if (door == Door::GsaPdop) {
                    e.core.NMEAMessages[1].GSA.PDOP = static_cast<float>(v);
                    e.engine->UpdateTimeSeriesGSA(1);
                }
                if (door == Door::SnrWindow) {
                    sat.SNR = static_cast<std::int16_t>(v);
                    e.engine->UpdateTimeSeriesSNR(1, 7);
                }
            }
            // The SNR chart is fetched only after all the samples have gone in, because the engine
            // finds it for itself at the update.
            if (door == Door::SnrWindow) s = &e.windows->snrChart(1, 1, 7)->series(0);
            EXPECT_EQ(ys(*s), c.points) << c.name << ", door " << static_cast<int>(door);
        }
    }
}

// Settings are built directly, without an Engine, since AddChartPoint takes them as an argument.
TEST(AddChartPoint, PointTakesTheColourOfTheClosingCallAndFilterChangesKeepTheBlock) {
    ChartSettings settings;
    settings.FilterLength[chart_kind::ROT][1] = 3;
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Bar);
    SeriesFilter state;
    // The block of three {9,1,2} closes on the Blue call. 9 wins the block, but the point is
    // coloured Blue, not Red from the call that brought the 9.
    AddChartPoint(settings, 1, chart_kind::ROT, s, Day, 9, state, colours::Red);
    AddChartPoint(settings, 1, chart_kind::ROT, s, Day, 1, state, colours::Green);
    AddChartPoint(settings, 1, chart_kind::ROT, s, Day, 2, state, colours::Blue);
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.y(0), 9);
    EXPECT_EQ(s.pointColour(0), colours::Blue);

    // Two samples into a block of ten, then the length drops to two: the next sample closes it.
    settings.FilterLength[chart_kind::ROT][1] = 10;
    AddChartPoint(settings, 1, chart_kind::ROT, s, Day, 4, state);
    AddChartPoint(settings, 1, chart_kind::ROT, s, Day, 5, state);
    settings.FilterLength[chart_kind::ROT][1] = 2;
    // The third sample closes the block {4,5,1}, and 5 wins. No colour is passed to the closing
    // call, so the point gets SeriesColour.
    AddChartPoint(settings, 1, chart_kind::ROT, s, Day, 1, state);
    EXPECT_EQ(ys(s), (std::vector<double>{9, 5}));
    EXPECT_EQ(s.pointColour(1), SeriesColour);
}

TEST(AddChartPoint, TwentyFourHourWindowTrimsByWholeSeconds) {
    ChartSettings settings;
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Line);
    SeriesFilter state;
    const double t0 = Day + 0.3;
    // Points at 0, 10, 20 and 86400 s after t0: the first and last are exactly one day apart.
    for (double dt : {0.0, 10.0, 20.0, 86400.0}) AddChartPoint(settings, 1, 1, s, t0 + dt * Sec, dt, state);
    EXPECT_EQ(s.count(), 4) << "exactly 86400 s apart keeps every point";
    // At 86425 s, the points at 0, 10 and 20 s are dropped, because even the one at 20 s is 86405
    // s from the newest. The point at 86400 s is only 25 s old and stays.
    AddChartPoint(settings, 1, 1, s, t0 + 86425 * Sec, 1, state);
    EXPECT_EQ(ys(s), (std::vector<double>{86400, 1})) << "beyond a day the oldest go until the span fits";
    // The epoch steps back by half a year (the sentence date corrected): the points ahead go.
    AddChartPoint(settings, 1, 1, s, t0 - 180, 2, state);
    EXPECT_EQ(ys(s), (std::vector<double>{2}));
}

TEST(TimeSeriesEngine, AutomaticFilterFollowsThePointCount) {
    // Each pair is a point count and the filter length expected for it. Up to 600 gives 0, up to
    // 1800 gives 2, then 5, 10 and 20 past 1800, 3600 and 7200.
    const std::pair<int, int> table[] = {{600, 0}, {601, 2}, {1800, 2}, {1801, 5}, {3601, 10}, {7201, 20}};
    for (const auto& [points, length] : table) {
        Engine e;
        e.core.config.Systems[1].ROTAnalysed = true;
        TimeSeriesForm& w = e.window(chart_kind::ROT);
        Series& s = w.TChart(0).series(0);
        // One fewer point than the row names is preloaded one second apart; the update then runs
        // with its epoch after the last of them.
        for (int i = 0; i < points - 1; ++i) s.addXY(Day + i * Sec, 1);
        e.core.EpochTime[1] = Day + points * Sec;
        e.engine->UpdateTimeSeriesCharts(1, SentenceType::ROT);
        EXPECT_EQ(e.engine->settings.FilterLength[chart_kind::ROT][1], length) << points;
        // The window's label shows the same length the engine chose.
        EXPECT_EQ(w.lblFilter.caption, std::to_string(length)) << points;
    }
}

TEST(TimeSeriesEngine, IntervalRuleOutsideAutomaticMode) {
    // Each pair is an interval index and the length it sets outside automatic mode: indexes 0 and
    // 1 give 0, 2 gives 5, 3 gives 10, and 4 or more give 20.
    const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 5}, {3, 10}, {4, 20}, {7, 20}};
    Engine e;
    TimeSeriesForm& w = e.window(chart_kind::VTG);
    // Option 0 is the automatic mode.
    w.cmbOption_Click(0);
    w.cmbInterval_Click(2);
    EXPECT_EQ(e.engine->settings.FilterLength[chart_kind::VTG][1], 0) << "Automatic mode leaves the interval rule out";
    // Option 1 leaves automatic mode, so each interval click below writes its length.
    w.cmbOption_Click(1);
    for (const auto& [index, length] : table) {
        w.cmbInterval_Click(index);
        EXPECT_EQ(e.engine->settings.FilterLength[chart_kind::VTG][1], length) << index;
        EXPECT_EQ(w.lblFilter.caption, std::to_string(length));
    }
}

TEST(TimeSeriesEngine, TimeAxisModes) {
    struct Case {
        int mode;      // cmbOption index
        int interval;  // cmbInterval index
        const char* epoch;
        const char* min;  // expected bottom range, "" when the axis stays automatic
        const char* max;
    };
    // Mode 2 snaps the axis to interval boundaries: interval 1 makes 15-minute slots, 5 makes 6
    // hours, 6 makes 12 hours and 7 a whole day. So 10:44:59 falls in 10:30–10:45, and 13:00 in
    // 12:00 to the next midnight. Mode 1 with interval 0 shows the 10 minutes ending at the epoch.
    // Mode 0 stays automatic, and mode 3 keeps a fixed range.
    const Case cases[] = {
        {2, 1, "10:44:59", "10:30:00", "10:45:00"},
        {2, 1, "10:45:00", "10:45:00", "11:00:00"},
        {2, 1, "10:44:59.6", "10:45:00", "11:00:00"},  // hour and minute of the rounded epoch
        {2, 5, "17:59:00", "12:00:00", "18:00:00"},
        {2, 6, "07:00:00", "00:00:00", "12:00:00"},
        {2, 6, "13:00:00", "12:00:00", "00:00:00"},
        {2, 7, "17:59:00", "00:00:00", "00:00:00"},
        {1, 0, "08:00:00", "07:50:00", "08:00:00"},
        {0, 0, "08:00:00", "", ""},
        {3, 0, "08:00:00", "", ""},
    };
    for (const Case& c : cases) {
        Engine e;
        e.core.config.Systems[1].GSTAnalysed = true;
        TimeSeriesForm& w = e.window(chart_kind::GST);
        w.cmbOption_Click(c.mode);
        w.cmbInterval_Click(c.interval);
        double tod = 0;
        const std::string epoch = c.epoch;
        // Only the first eight characters are parsed. Any fraction in the epoch text is added next
        // as 0.6 s, the only fraction used in the table.
        ASSERT_TRUE(timeOfDayFromText(epoch.substr(0, 8), tod));
        if (epoch.size() > 8) tod += 0.6 * Sec;
        e.core.SentenceDate[1] = Day;
        e.core.EpochTime[1] = Day + tod;
        // The first sentence after the switch finds the other charts at their frozen range and
        // their minimum write refused; from the second on all three agree.
        e.engine->UpdateTimeSeriesCharts(1, SentenceType::GST);
        // This second update is the one that brings all three charts into agreement.
        e.engine->UpdateTimeSeriesCharts(1, SentenceType::GST);
        for (int k = 0; k < 3; ++k) {
            const Axis& b = w.TChart(k).bottomAxis();
            // An empty expected minimum marks the modes without a computed range. Of those, only
            // mode 0 leaves the axis automatic.
            if (*c.min == 0) {
                EXPECT_EQ(b.automatic(), c.mode == 0) << c.epoch;
                continue;
            }
            EXPECT_EQ(formatClock(b.minimum()).view(), c.min) << c.epoch << " chart " << k;
            EXPECT_EQ(formatClock(b.maximum()).view(), c.max) << c.epoch << " chart " << k;
            // A strict order is checked because the one-day row shows 00:00:00 at both ends, a day
            // apart.
            EXPECT_LT(b.minimum(), b.maximum());
        }
    }
}

// Mode 1 keeps a trailing window of 600 s ending at the epoch.
TEST(TimeSeriesEngine, ScrollingIntoThePastMovesTheMinimumFirst) {
    Engine e;
    e.core.config.Systems[1].VTGAnalysed = true;
    TimeSeriesForm& w = e.window(chart_kind::VTG);
    w.cmbOption_Click(1);
    e.core.EpochTime[1] = Day + 0.5;
    e.engine->UpdateTimeSeriesCharts(1, SentenceType::VTG);
    // The new maximum, 06:00, lies below the old minimum of 11:50. The test checks that both ends
    // still land on the window ending at 06:00.
    e.core.EpochTime[1] = Day + 0.25;  // a clock step back
    e.engine->UpdateTimeSeriesCharts(1, SentenceType::VTG);
    EXPECT_DOUBLE_EQ(w.TChart(0).bottomAxis().maximum(), Day + 0.25);
    EXPECT_DOUBLE_EQ(w.TChart(0).bottomAxis().minimum(), Day + 0.25 - 600 * Sec);
}

TEST(CopyTimeAxisToCharts, WriteOrderFollowsTheCopiedRangeAndRefusalsAreSkipped) {
    Engine e;
    TimeSeriesForm& w = e.window(chart_kind::GST);
    // Option 3 is the fixed-range mode, so the engine leaves these ranges as they are set.
    w.cmbOption_Click(3);
    for (int k = 0; k < 3; ++k) w.TChart(k).bottomAxis().setMinMax(100, 200);
    // A range wholly above the others: the copied range says minimum first, which the
    // targets refuse (above their maximum); their maximum is still written.
    w.TChart(1).bottomAxis().setMinMax(300, 400);
    // Chart 1's 300–400 is copied to charts 0 and 2. The write of 300 is refused because it is
    // above their maximum of 200, then 400 is written, leaving 100–400.
    w.viewChange(1);
    for (int k : {0, 2}) {
        EXPECT_EQ(w.TChart(k).bottomAxis().minimum(), 100) << k;
        EXPECT_EQ(w.TChart(k).bottomAxis().maximum(), 400) << k;
    }
    // Below: the minimum first, then the maximum, both taken.
    w.TChart(2).bottomAxis().setMinMax(10, 20);
    // 10 lies below their maximum, so the minimum is taken first and 20 follows, giving 10–20 on
    // both charts.
    w.viewChange(2);
    for (int k : {0, 1}) {
        EXPECT_EQ(w.TChart(k).bottomAxis().minimum(), 10);
        EXPECT_EQ(w.TChart(k).bottomAxis().maximum(), 20);
    }
    // An inverted copied range: maximum first, then minimum.
    w.TChart(1).bottomAxis().setMinMax(0, 100);
    // This gives chart 0 a minimum of 50 above its maximum of 5. The copy to chart 1 writes the
    // maximum 5 first, then refuses the 50.
    w.TChart(0).bottomAxis().restore({false, false, 50, 5});
    w.viewChange(0);
    EXPECT_EQ(w.TChart(1).bottomAxis().maximum(), 5);
    EXPECT_EQ(w.TChart(1).bottomAxis().minimum(), 0) << "the minimum above the new maximum is refused";
    // Chart 0 is reset to 10–20 so the refused writes below can be checked against known values.
    w.TChart(0).bottomAxis().setMinMax(10, 20);

    // Writes the chart refuses (beyond single precision, not finite) leave the axis as it was.
    Axis& a = w.TChart(0).bottomAxis();
    // Each bad value is tried on both ends, and both calls must throw RuntimeError.
    for (double bad : {DBL_MAX, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(a.setMaximum(bad), RuntimeError) << bad;
        EXPECT_THROW(a.setMinimum(bad), RuntimeError) << bad;
    }
    EXPECT_EQ(a.minimum(), 10);
    EXPECT_EQ(a.maximum(), 20);
}

// Only GST and RMC are marked analysed. Of the four sentence types sent, VTG is not analysed and
// ZDA has no window. So exactly two forms exist afterwards.
TEST(TimeSeriesEngine, DispatchFeedsTheAnalysedTypesOnly) {
    Engine e;
    SystemSetup& sys = e.core.config.Systems[1];
    sys.GSTAnalysed = sys.RMCAnalysed = true;
    e.core.EpochTime[1] = Day + 0.5;
    GSTRecord& g = e.core.NMEAMessages[1].GST;
    // The values follow the field order the next test maps to titles: RMS 1, semi-major 2,
    // semi-minor 3, direction 45, then sd Lat, Lon and Alt as 4, 5 and 6.
    g = {"", 1, 2, 3, 45, 4, 5, 6};
    e.engine->UpdateTimeSeriesCharts(1, SentenceType::GST);
    e.engine->UpdateTimeSeriesCharts(1, SentenceType::VTG);  // not analysed
    e.engine->UpdateTimeSeriesCharts(1, SentenceType::ZDA);  // no window
    // Only the north offset is made missing, and only just before RMC, so the GST charts are
    // unaffected.
    e.core.analysis.EpochValues[1].EpochNorth = MissingValueF;
    e.engine->UpdateTimeSeriesCharts(1, SentenceType::RMC);
    EXPECT_EQ(e.windows->forms.size(), 2u);
    TimeSeriesForm& gst = e.window(chart_kind::GST);
    int points = 0;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < gst.TChart(k).seriesCount(); ++i) points += gst.TChart(k).series(i).count();
    // Seven GST values give seven points across the three charts, with none on the "." series.
    EXPECT_EQ(points, 7);
    EXPECT_EQ(gst.TChart(2).series(2).y(0), 45);
    EXPECT_EQ(gst.TChart(0).series(1).count(), 0) << "the \".\" series is never fed";
    EXPECT_EQ(e.window(chart_kind::RMC).TChart(0).series(1).count(), 0) << "a missing north offset gives no point";
    EXPECT_EQ(e.window(chart_kind::RMC).TChart(0).series(2).count(), 1);
}

// Every field carries a distinct value, so a series fed from the wrong field, or from a field the
// test leaves out (such as VTG's 179 and 12), would show up as a wrong y.
TEST(TimeSeriesEngine, EverySeriesTakesItsOwnQuantity) {
    Engine e;
    SystemSetup& sys = e.core.config.Systems[1];
    sys.VTGAnalysed = sys.GLLAnalysed = sys.RMCAnalysed = sys.ATTAnalysed = sys.VHWAnalysed = true;
    sys.ROTAnalysed = sys.DBTAnalysed = sys.GSTAnalysed = true;
    NMEAMessageSet& m = e.core.NMEAMessages[1];
    m.VTG = {181, 179, 6.5f, 12};
    m.RMC.SpeedKnots = 7.25f;
    m.RMC.CourseTrue = 212;
    m.ATT = {33, 2.5f, -4.25f};
    m.VHW = {91, 88, 5.5f, 10.2f};
    m.ROT.RateOfTurn = -12;
    m.DBT = {77, 23.5f, 12.8f};
    m.GST = {"", 1.5f, 0.75f, 0.25f, 45, 0.5f, 0.625f, 1.125f};
    EpochValueSet& ev = e.core.analysis.EpochValues[1];
    ev.EpochHorizontalError = 3;
    ev.EpochNorth = 1.75f;
    ev.EpochEast = -2.5f;
    ev.EpochHeadingDev = 0.375f;
    e.core.EpochTime[1] = Day + 0.5;

    constexpr VerticalAxis L = VerticalAxis::Left, R = VerticalAxis::Right, B = VerticalAxis::Both;
    struct Point {
        int chart, series;
        const char* title;
        VerticalAxis axis;
        double value;
    };
    struct Case {
        SentenceType type;
        int kind;
        std::vector<Point> points;
    };
    // GLL and RMC share one offset chart. dRad comes from EpochHorizontalError, dLat from
    // EpochNorth and dLon from EpochEast.
    const Point offsets[] = {{0, 0, "dRad", L, 3}, {0, 1, "dLat", L, 1.75}, {0, 2, "dLon", L, -2.5}};
    const Case cases[] = {
        {SentenceType::VTG, chart_kind::VTG, {{0, 0, "SOG (Knots)", L, 6.5}, {0, 1, "COG (True)", R, 181}}},
        {SentenceType::GLL, chart_kind::GLL, {offsets[0], offsets[1], offsets[2]}},
        {SentenceType::RMC, chart_kind::RMC,
         {offsets[0], offsets[1], offsets[2], {1, 0, "SOG (Knots)", L, 7.25}, {1, 1, "COG (True)", R, 212}}},
        {SentenceType::ATT, chart_kind::ATT,
         {{0, 0, "deltaHeading", L, 0.375}, {1, 0, "Pitch", L, 2.5}, {1, 1, "Roll", L, -4.25}}},
        {SentenceType::VHW, chart_kind::VHW,
         {{0, 0, "WaterSpeed (Knots)", L, 5.5}, {0, 1, "Water Hdg (True)", R, 91}, {0, 2, "Hdg (Magnetic)", L, 88}}},
        {SentenceType::ROT, chart_kind::ROT, {{0, 0, "Rate Of Turn", L, -12}}},
        {SentenceType::DBT, chart_kind::DBT, {{0, 0, "Depth (below transducer)", L, 23.5}}},
        {SentenceType::GST, chart_kind::GST,
         {{0, 0, "RMS Pseudo Range", L, 1.5},
          {1, 0, "sd Lat", L, 0.5},
          {1, 1, "sd Lon", L, 0.625},
          {1, 2, "sd Alt", L, 1.125},
          {2, 0, "sd Semi-MajorAxis", B, 0.75},
          {2, 1, "sd Semi-MinorAxis", L, 0.25},
          {2, 2, "Dir Semi-MajorAxis (Right axis)", R, 45}}},
    };
    // A single engine is fed one type at a time. Each listed series must then hold exactly one
    // point, at the epoch Day + 0.5.
    for (const Case& c : cases) {
        e.engine->UpdateTimeSeriesCharts(1, c.type);
        TimeSeriesForm& w = e.window(c.kind);
        for (const Point& p : c.points) {
            const Series& s = w.TChart(p.chart).series(p.series);
            SCOPED_TRACE(p.title);
            EXPECT_EQ(s.title(), p.title) << c.kind;
            EXPECT_EQ(s.verticalAxis(), p.axis) << c.kind;
            EXPECT_EQ(ys(s), std::vector<double>{p.value}) << c.kind;
            EXPECT_EQ(s.x(0), Day + 0.5) << c.kind;
        }
    }
}

TEST(TimeSeriesEngine, HeadingWindowRightAxisAndMarkers) {
    struct Case {
        int referenceMode;
        double line, bandStart, bandEnd;
    };
    // With reference mode 1 the line sits at 0 with a band of ±2. In modes 0 and 2 the line is the
    // mean, 5, and the band is the mean ± the standard deviation, 3 to 7.
    for (const Case& c : {Case{1, 0, -2, 2}, Case{0, 5, 3, 7}, Case{2, 5, 3, 7}}) {
        Engine e;
        e.core.config.Systems[1].HDTAnalysed = true;
        e.core.config.ReferenceMode[1] = static_cast<std::int16_t>(c.referenceMode);
        e.core.config.ReferenceHeading[1] = 100;
        // These statistics, mean 5 and standard deviation 2, are where the line and band markers
        // take their values.
        StatRecord& st = e.core.analysis.statistics(1).HDTStats[0].record;
        st.mean = 5;
        st.standardDeviation = 2;
        TimeSeriesForm& w = e.window(chart_kind::HDT);
        Chart& chart = w.TChart(0);
        // The preloaded values -3 and 4 set the left range. Adding the reference of 100 gives the
        // right axis 97 to 104; the new value 9 does not widen it.
        chart.series(0).addXY(Day, -3);
        chart.series(0).addXY(Day + Sec, 4);
        e.core.EpochTime[1] = Day + 2 * Sec;
        // A heading of 9 at two seconds becomes the third point.
        e.engine->UpdateTimeSeriesHDT(1, 9);
        EXPECT_EQ(chart.series(0).count(), 3);
        EXPECT_EQ(chart.rightAxis().minimum(), 97) << "the left range before the new point, plus the reference";
        EXPECT_EQ(chart.rightAxis().maximum(), 104);
        EXPECT_EQ(chart.tool(2).value(), c.line);
        EXPECT_EQ(chart.tool(1).startValue(), c.bandStart);
        EXPECT_EQ(chart.tool(1).endValue(), c.bandEnd);
        // A missing heading leaves the window as it was: not even the x moves.
        st.noData = true;
        e.core.EpochTime[1] = Day + 3 * Sec;
        // Both the missing heading and the noData flag are set here, and the chart's x stays at
        // two seconds.
        e.engine->UpdateTimeSeriesHDT(1, MissingValueF);
        EXPECT_EQ(chart.series(0).count(), 3);
        EXPECT_EQ(e.engine->ChartXValue[1], Day + 2 * Sec);
    }
}

TEST(TimeSeriesEngine, UsedLineEndsOnlyWhereItsOwnConstellationLeavesItOut) {
    // Each epoch: GSA sentences "talker fix[/constellation]: satellites" split by ';', one
    // second apart; "F2" sets the filter length from there on, "N" starts a new run. The
    // lines: a satellite's values, -1 a break.
    struct Case {
        const char* name;
        std::vector<std::string> epochs;
        std::map<int, std::vector<double>> lines;
    };
    // Four GN sentences per epoch, each listing its own satellites.
    const std::string perConstellation = "GN3:1,6;GN3:67,70;GN3:301,315;GN3:120";
    const Case cases[] = {
        {"one GN sentence per constellation", {perConstellation, perConstellation},
         {{1, {1, 1}}, {6, {6, 6}}, {67, {67, 67}}, {120, {120, 120}}}},
        {"the same across a filter step",
         {perConstellation, perConstellation, "F2", perConstellation, perConstellation, perConstellation,
          perConstellation},
         {{1, {1, 1, 1, 1}}, {70, {70, 70, 70, 70}}}},
        {"a satellite its own constellation's sentence leaves out",
         {"GN3:1,6;GN3:67,70", "GN3:1;GN3:67,70", "GN3:1,6;GN3:67"},
         {{1, {1, 1, 1}}, {6, {6, -1, 6}}, {67, {67, 67, 67}}, {70, {70, 70, -1}}}},
        {"GP and GL talkers; a GP sentence without satellites ends GPS and SBAS lines",
         {"GP3:1,40;GL3:67", "GP3:1;GL3:67", "GP3:;GL3:67"},
         {{1, {1, 1, -1}}, {40, {40, -1}}, {67, {67, 67, 67}}}},
        {"a GN sentence without satellites: with a fix it names none, without one all",
         {"GN3:1;GN3:67;GN3:", "GN3:1;GN3:67;GN3:", "GN1:"}, {{1, {1, 1, -1}}, {67, {67, 67, -1}}}},
        {"one sentence per fix: every satellite left out ends, a whole constellation too",
         {"GN3:1,6,67,70", "GN3:1,67", "GN3:1", "GN3:1,67"},
         {{1, {1, 1, 1, 1}}, {6, {6, -1}}, {67, {67, 67, -1, 67}}, {70, {70, -1}}}},
        {"numbered constellations: Galileo's satellites 4 and 5 end no GPS line",
         {"GN3/1:1,6;GN3/2:67;GN3/3:4,5", "GN3/1:1,6;GN3/2:67;GN3/3:4", "GN3/1:1;GN3/2:67;GN3/3:4"},
         {{1, {1, 1, 1}}, {6, {6, 6, -1}}, {67, {67, 67, 67}}}},
        {"a new run: no satellite of the last run leaves the fix, no block of it goes on",
         {"F2", "GN3:1,6", "N", "GN3:1", "GN3:1", "GN3:1"}, {{1, {1}}, {6, {}}}},
        {"an empty GN sentence in the place GPS's held ends GPS's lines till they come back",
         {"GN3:1,6;GN3:67", "GN3:;GN3:67", "GN3:;GN3:67", "GN3:1,6;GN3:67"},
         {{1, {1, -1, 1}}, {6, {6, -1, 6}}, {67, {67, 67, 67, 67}}}},
        {"a receiver with one sentence a cycle: an empty one with a fix ends nothing",
         {"GN3:1,67", "GN3:", "GN3:1,67"}, {{1, {1, 1}}, {67, {67, 67}}}},
        {"numbered: a GLONASS satellite leaving ends its line; empty sentences of the other systems end none",
         {"GN3/1:1;GN3/2:67,70;GN3/3:;GN3/4:;GN3/5:;GN3/6:;GN3/7:", "GN3/1:1;GN3/2:67;GN3/3:;GN3/4:;GN3/5:;GN3/6:;GN3/7:",
          "GN3/1:1;GN3/2:67;GN3/3:;GN3/4:;GN3/5:;GN3/6:;GN3/7:"},
         {{1, {1, 1, 1}}, {67, {67, 67, 67}}, {70, {70, -1}}}},
        {"talkers numbering their own: no GPS line drawn or ended by GA, GB, BD, GQ or GI",
         {"GP3:1;GL3:67;GA3:1,4;GB3:;BD3:;GQ3:2;GI3:3", "GP3:1;GL3:67;GA3:1,4;GB3:27;BD3:;GQ3:;GI3:",
          "GP3:1;GL3:67;GA3:;GB3:;BD3:4;GQ3:;GI3:"},
         {{1, {1, 1, 1}}, {67, {67, 67, 67}}, {2, {}}, {3, {}}, {4, {}}, {27, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.core.config.Systems[1].GSAAnalysed = true;
        TimeSeriesForm& w = e.window(chart_kind::GSA);
        w.cmbFilter_Click(1);  // "Off"
        GSARecord& r = e.core.NMEAMessages[1].GSA;
        double t = Day + 0.5;
        for (const std::string& epoch : c.epochs) {
            // Filter steps change FilterLength directly and take no time, so the next epoch is
            // still the next second.
            if (epoch[0] == 'F') {
                e.engine->settings.FilterLength[chart_kind::GSA][1] = static_cast<std::int16_t>(std::stoi(epoch.substr(1)));
                continue;
            }
            if (epoch == "N") {
                e.engine->StartNewRun();
                continue;
            }
            // Every sentence of an epoch shares one time, one second after the previous epoch.
            e.core.EpochTime[1] = t += Sec;
            std::stringstream sentences(epoch);
            for (std::string s; std::getline(sentences, s, ';');) {
                r.Talker = s.substr(0, 2);
                r.FixType = static_cast<std::int16_t>(s[2] - '0');
                // A digit after '/' is the constellation number. Without one, SystemId is the
                // missing value.
                r.SystemId = s[3] == '/' ? static_cast<std::int16_t>(s[4] - '0') : MissingValue;
                // The PRN list is cleared so that a shorter sentence keeps no satellite from the
                // one before it.
                r.PRN.fill(MissingValue);
                std::stringstream prns(s.substr(s.find(':') + 1));
                int i = 0;
                // Slots are filled from index 1, so slot 0 keeps the missing value from the fill
                // above.
                for (std::string prn; std::getline(prns, prn, ',');) r.PRN[++i] = static_cast<std::int16_t>(std::stoi(prn));
                // Each sentence gets its own update, as a receiver would deliver them.
                e.engine->UpdateTimeSeriesCharts(1, SentenceType::GSA);
            }
        }
        for (const auto& [prn, line] : c.lines) {
            // Chart 1 keeps one series per satellite, indexed by its PRN.
            const Series& s = w.TChart(1).series(prn);
            std::vector<double> seen;
            // Null points are recorded as -1 so that breaks in a line show in the expected
            // vectors.
            for (int i = 0; i < s.count(); ++i) seen.push_back(s.isNull(i) ? -1 : s.y(i));
            EXPECT_EQ(seen, line) << prn;
        }
    }
}
