/*
 * Keeps the points of one chart series in parallel ring-buffer columns. Each point also has a
 * sequence number, firstSeq_ plus its index, which stays the same when older points are trimmed
 * from the front. As each point arrives, append and addToFigures update running figures: sliding
 * extremes of x, y and Gantt ends, block summaries over 16 and 256 points, and shifted sums for
 * the mean and deviation. Deleting the oldest point updates these figures in place; other
 * deletions and most Gantt edits call rebuildFigures, which recounts them from the columns. A
 * computed series holds no points and reports two points spanning its source's x range, with the
 * source's mean or deviation as y.
 */
#include "platform/chart_series.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/chart_model.h"

namespace tiderune {

void throwChartIndex(const char* what, long long index) {
    throw RuntimeError(err::SubscriptOutOfRange,
                       std::string(what) + " index out of bounds (" + std::to_string(index) + ")");
}

void throwChartValue(const std::string& description) {
    throw RuntimeError(chart_err::InvalidPropertyValue, description);
}

Colour defaultSeriesColour(int n) {
    static constexpr std::array<Colour, 19> palette = {
        rgb(255, 0, 0),   rgb(0, 128, 0),   rgb(255, 255, 0), rgb(0, 0, 255),   rgb(255, 0, 255),
        rgb(0, 128, 128), rgb(0, 0, 128),   rgb(128, 0, 0),   rgb(128, 128, 0), rgb(128, 0, 128),
        rgb(128, 128, 128), rgb(0, 255, 0), rgb(0, 200, 200), rgb(255, 128, 0), rgb(128, 64, 0),
        rgb(255, 128, 192), rgb(64, 0, 128), rgb(0, 96, 128), rgb(0, 0, 0)};
    // Folding twice keeps negative n in range: n = -1 gives -1 % 19 = -1, then (18) % 19 = 18, the
    // last colour; n = 20 gives 1.
    const int k = ((n % 19) + 19) % 19;
    return palette[static_cast<std::size_t>(k)];
}

// --- ValueList ---------------------------------------------------------------------------

int ValueList::count() const { return series_->count(); }

double ValueList::value(int i) const {
    // Each accessor checks the index, so an out-of-range i raises rather than reading the ring
    // buffer.
    switch (column_) {
    case Column::X: return series_->x(i);
    case Column::Y: return series_->y(i);
    case Column::End: return series_->endValue(i);
    }
    // Reached only if column_ holds a value outside the three enumerators.
    return 0;
}

double ValueList::first() const {
    if (count() == 0) throwChartIndex("Value list", 0);
    return value(0);
}

double ValueList::last() const {
    const int n = count();
    // The error reports index -1 for the last value of an empty list; first() reports 0.
    if (n == 0) throwChartIndex("Value list", -1);
    return value(n - 1);
}

// --- Series ------------------------------------------------------------------------------

Series::Series(Chart* owner, SeriesKind kind, int indexInChart)
    : owner_(owner), kind_(kind), colour_(defaultSeriesColour(indexInChart)) {
    // The line pen starts in the series colour; setColour changes both together.
    linePen_.colour = colour_;
    if (kind == SeriesKind::Bar) outline_.visible = true;
    if (kind == SeriesKind::Gantt) outline_.visible = true;
}

void Series::touch() {
    if (owner_) owner_->changed();
}

void Series::checkIndex(int i) const {
    if (i < 0 || i >= count()) throwChartIndex("Series point", i);
}

int Series::count() const {
    // A computed series reports two points, the ends of its horizontal line, once its source has
    // at least one non-null value, and none otherwise.
    if (function_ != SeriesFunction::None) return (source_ && source_->valueCount() > 0) ? 2 : 0;
    return static_cast<int>(xs_.size());
}

int Series::append(double x, double y, double end, bool null, const std::string& label, Colour c) {
    if (function_ != SeriesFunction::None)
        throwChartValue("A computed series takes no points of its own");
    // On the first descent, xExt_ is filled with every point already held, because it was skipped
    // while x ascended. Example: xs 1,2,3 then 2 pushes seqs for 1,2,3 here, and addToFigures
    // pushes the new 2.
    if (!xs_.empty() && x < xs_.back()) {
        // From now on the x extremes need tracking; while x only grew they were the ends.
        if (descents_++ == 0)
            for (std::size_t k = 0; k < xs_.size(); ++k) xExt_.push(firstSeq_ + k, xs_[k]);
    }
    // The sequence number outlives front trimming; labels and block numbers are keyed by it.
    const std::uint64_t seq = firstSeq_ + xs_.size();
    if (xs_.empty()) firstX_ = x;
    xs_.push_back(x);
    ys_.push_back(y);
    // Only Gantt series store ends; for other kinds the end argument is dropped.
    if (kind_ == SeriesKind::Gantt) ends_.push_back(end);
    cs_.push_back(c);
    nulls_.push_back(null ? 1 : 0);
    if (!label.empty()) labels_.emplace(seq, label);
    if (null) ++nullCount_;
    addToFigures(seq, x, y, end, null, c);
    touch();
    return static_cast<int>(xs_.size()) - 1;
}

void Series::addToFigures(std::uint64_t seq, double x, double y, double end, bool null, Colour c) {
    if (c != SeriesColour) ++colouredCount_;
    for (int level = 0; level < Levels; ++level) {
        auto& blocks = blocks_[level];
        // Block number of this point at this level: seq 37 is level-0 block 2 (37 >> 4) and
        // level-1 block 0.
        const std::uint64_t b = seq >> LevelShift[level];
        // A new block starts when this seq falls past the last block held, or when the level has
        // no blocks.
        if (blocks.empty() || b != firstBlock_[level] + blocks.size() - 1) {
            if (blocks.empty()) firstBlock_[level] = b;
            // magMax -1 marks a block that so far holds only nulls; its y fields hold the null's
            // stored y until the first real value overwrites them.
            blocks.push_back(Block{x, x, y, y, y, y, null ? -1.0 : std::fabs(y), c, end, 1, null, false});
            // A placeholder; the real extremes are written when the block fills.
            extremes_[level].push_back(Extremes{y, y});
            continue;
        }
        Block& k = blocks.back();
        k.xLast = x;
        k.endMax = std::max(k.endMax, end);
        if (c != k.magColour) k.mixedColour = true;
        ++k.count;
        if (null) {
            k.hasNull = true;
        } else if (k.magMax < 0) {  // first value of a block that began with a null
            k.yFirst = k.yMin = k.yMax = k.yLast = y;
            k.magMax = std::fabs(y);
            k.magColour = c;
        } else {
            k.yMin = std::min(k.yMin, y);
            k.yMax = std::max(k.yMax, y);
            k.yLast = y;
            if (std::fabs(y) > k.magMax) {
                k.magMax = std::fabs(y);
                k.magColour = c;
            }
        }
        // Count includes null points, so a block fills after 16 or 256 points of any kind; its
        // extremes cover only the non-null ones.
        if (k.count == 1 << LevelShift[level]) extremes_[level].back() = Extremes{k.yMin, k.yMax};
    }
    // While x ascends, xExt_ is not fed, since xRange reads the column ends instead.
    if (descents_ > 0) xExt_.push(seq, x);
    if (kind_ == SeriesKind::Gantt) endExt_.push(seq, end);
    if (null) return;
    yExt_.push(seq, y);
    // The shift is the first non-null y after the sums empty. Example: 1e9+1 and 1e9+3 give d 0
    // and 2, s1 2, s2 4, mean 1e9+2.
    if (n_ == 0) {
        shift_ = y;
        s1_ = 0;
        s2_ = 0;
    }
    const double d = y - shift_;
    ++n_;
    s1_ += d;
    s2_ += d * d;
}

// A value that is not a number has no place on an axis: a y becomes a null point (the
// line breaks there), an x or a bar end is refused.
int Series::addXY(double x, double y, const std::string& label, Colour colour) {
    // A non-finite y becomes a null point stored as 0; its end is x, as for every non-Gantt point.
    if (!std::isfinite(x)) throwChartValue("Invalid x value");
    if (!std::isfinite(y)) return append(x, 0, x, true, label, colour);
    return append(x, y, x, false, label, colour);
}

int Series::addNullXY(double x, double y, const std::string& label) {
    if (!std::isfinite(x)) throwChartValue("Invalid x value");
    // A non-finite y is stored as 0, since the point is null anyway.
    return append(x, std::isfinite(y) ? y : 0, x, true, label, SeriesColour);
}

int Series::addGantt(double start, double end, double y, const std::string& label) {
    if (kind_ != SeriesKind::Gantt) throwChartValue("Not a Gantt series");
    if (!std::isfinite(start) || !std::isfinite(end)) throwChartValue("Invalid bar value");
    // Gantt bars always take the series colour.
    if (!std::isfinite(y)) return append(start, 0, end, true, label, SeriesColour);
    return append(start, y, end, false, label, SeriesColour);
}

void Series::setGantt(int i, double start, double end) {
    if (kind_ != SeriesKind::Gantt) throwChartValue("Not a Gantt series");
    checkIndex(i);
    if (!std::isfinite(start) || !std::isfinite(end)) throwChartValue("Invalid bar value");
    // Counted even on the fast paths, since a drawing of earlier points may no longer hold.
    ++rewrites_;
    const auto k = static_cast<std::size_t>(i);
    const std::uint64_t seq = firstSeq_ + k;
    const bool newest = k + 1 == xs_.size();
    const double oldStart = xs_[k];
    const double oldEnd = ends_[k];
    xs_[k] = start;
    ends_[k] = end;
    if (k == 0) firstX_ = start;
    // Fast path: the newest bar keeps its start and ends no earlier. It lies in the last block of
    // both levels, so raising endMax there and the newest entry of endExt_ suffices.
    if (newest && start == oldStart && end >= oldEnd) {
        for (auto& blocks : blocks_) blocks.back().endMax = std::max(blocks.back().endMax, end);
        endExt_.raiseNewest(seq);
    } else if (k == 0 && end == oldEnd && start >= oldStart && descents_ == 0 && (newest || start <= xs_[1])) {
        // While x ascends its extremes are the ends of the column; of the summaries only a
        // block that this point begins names its x (a block begun by a point gone is never
        // read whole).
        for (int level = 0; level < Levels; ++level)
            if (!blocks_[level].empty() && (seq & ((std::uint64_t{1} << LevelShift[level]) - 1)) == 0)
                blocks_[level][0].xFirst = start;
    } else {
        // Any other change, such as an earlier end or a move that breaks x order, recounts
        // everything.
        rebuildFigures();
    }
    touch();
}

void Series::deletePoint(int i) {
    if (function_ != SeriesFunction::None) throwChartValue("A computed series has no points to delete");
    checkIndex(i);
    ++rewrites_;
    const auto k = static_cast<std::size_t>(i);
    const std::uint64_t seq = firstSeq_ + k;
    // If points 0 and 1 descended, dropping point 0 removes that descent; at zero descents xExt_
    // is cleared because xRange reads the column ends again.
    if (i == 0) {
        // The common case, trimming the oldest point: figures follow in O(1).
        if (xs_.size() >= 2 && xs_[1] < xs_[0] && --descents_ == 0) xExt_.clear();
        if (cs_[0] != SeriesColour) --colouredCount_;
        if (nulls_[0]) {
            --nullCount_;
        } else {
            // Its shifted contribution is subtracted; shift_ stays, so the remaining sums keep one
            // reference.
            const double d = ys_[0] - shift_;
            --n_;
            s1_ -= d;
            s2_ -= d * d;
            // Resetting to zero on empty drops any rounding residue before a new shift is chosen.
            if (n_ == 0) s1_ = s2_ = 0;
        }
        // The extremes read their new leaders from the columns, which still hold this point.
        xExt_.popUpTo(seq);
        yExt_.popUpTo(seq);
        endExt_.popUpTo(seq);
        xs_.pop_front();
        if (!xs_.empty()) firstX_ = xs_.front();
        ys_.pop_front();
        if (kind_ == SeriesKind::Gantt) ends_.pop_front();
        cs_.pop_front();
        nulls_.pop_front();
        labels_.erase(seq);
        // Raising firstSeq_ keeps the sequence numbers of the remaining points unchanged.
        ++firstSeq_;
        for (int level = 0; level < Levels; ++level) {
            // A block is dropped once firstSeq_ moves past it: after seq 15 goes, firstSeq_ 16
            // drops level-0 block 0, while level-1 block 0 stays until 256.
            if (!blocks_[level].empty() && (firstSeq_ >> LevelShift[level]) > firstBlock_[level]) {
                blocks_[level].pop_front();
                extremes_[level].pop_front();
                ++firstBlock_[level];
            }
        }

    } else {
        // Later points each take the sequence number one lower, because seq is firstSeq_ plus
        // index. Labels are therefore renumbered and every summary rebuilt.
        xs_.erase(k);
        ys_.erase(k);
        if (kind_ == SeriesKind::Gantt) ends_.erase(k);
        cs_.erase(k);
        if (nulls_[k]) --nullCount_;
        nulls_.erase(k);
        std::map<std::uint64_t, std::string> moved;
        for (auto& [s, text] : labels_) {
            if (s < seq) moved.emplace(s, std::move(text));
            else if (s > seq) moved.emplace(s - 1, std::move(text));
        }
        labels_ = std::move(moved);
        rebuildFigures();
    }
    touch();
}

void Series::deletePointsFrom(int i) {
    if (function_ != SeriesFunction::None) throwChartValue("A computed series has no points to delete");
    checkIndex(i);
    ++rewrites_;
    if (i == 0) {
        // A replay started again over the same times fills the series as far again: its
        // storage is kept (clear() gives it back).
        xs_.clear();
        ys_.clear();
        ends_.clear();
        cs_.clear();
        nulls_.clear();
        labels_.clear();
        firstSeq_ = 0;
        nullCount_ = 0;
        rebuildFigures();
        touch();
        return;
    }
    const auto keep = static_cast<std::size_t>(i);
    while (xs_.size() > keep) {
        // nullCount_ is kept by hand here; rebuildFigures does not recount it.
        if (nulls_.back()) --nullCount_;
        xs_.pop_back();
        ys_.pop_back();
        if (kind_ == SeriesKind::Gantt) ends_.pop_back();
        cs_.pop_back();
        nulls_.pop_back();
    }
    // Labels at sequence numbers from firstSeq_ + keep upward belong to removed points.
    labels_.erase(labels_.lower_bound(firstSeq_ + keep), labels_.end());
    rebuildFigures();
    touch();
}

void Series::clear() {
    // A computed series has nothing to clear and does not notify the chart.
    if (function_ != SeriesFunction::None) return;
    ++rewrites_;
    // release, unlike clear, gives the storage back.
    xs_.release();
    ys_.release();
    ends_.release();
    cs_.release();
    nulls_.release();
    labels_.clear();
    firstSeq_ = 0;
    nullCount_ = 0;
    rebuildFigures();
    touch();
}

void Series::rebuildFigures() {
    xExt_.clear();
    yExt_.clear();
    endExt_.clear();
    for (auto& b : blocks_) b.clear();
    for (auto& e : extremes_) e.clear();
    colouredCount_ = 0;
    n_ = 0;
    s1_ = s2_ = 0;
    descents_ = 0;
    // Descents are counted before refilling, so addToFigures feeds xExt_ from the first point when
    // x is not ascending. firstSeq_ is kept, so blocks stay aligned to the same sequence numbers.
    for (std::size_t k = 1; k < xs_.size(); ++k)
        if (xs_[k] < xs_[k - 1]) ++descents_;
    for (std::size_t k = 0; k < xs_.size(); ++k) {
        addToFigures(firstSeq_ + k, xs_[k], ys_[k], kind_ == SeriesKind::Gantt ? ends_[k] : xs_[k],
                     nulls_[k] != 0, cs_[k]);
    }
}

double Series::x(int i) const {
    checkIndex(i);
    // Point 0 sits at the source's first x and point 1 at its last.
    if (function_ != SeriesFunction::None) return i == 0 ? source_->x(0) : source_->x(source_->count() - 1);
    return xs_[static_cast<std::size_t>(i)];
}

double Series::y(int i) const {
    checkIndex(i);
    if (function_ != SeriesFunction::None) return functionValue();
    return ys_[static_cast<std::size_t>(i)];
}

double Series::endValue(int i) const {
    checkIndex(i);
    if (kind_ == SeriesKind::Gantt && function_ == SeriesFunction::None) return ends_[static_cast<std::size_t>(i)];
    return x(i);
}

bool Series::isNull(int i) const {
    checkIndex(i);
    if (function_ != SeriesFunction::None) return false;
    return nulls_[static_cast<std::size_t>(i)] != 0;
}

Colour Series::pointColour(int i) const {
    checkIndex(i);
    if (function_ != SeriesFunction::None) return SeriesColour;
    return cs_[static_cast<std::size_t>(i)];
}

Colour Series::drawColour(int i) const {
    const Colour c = pointColour(i);
    return c == SeriesColour ? colour_ : c;
}

std::string Series::label(int i) const {
    checkIndex(i);
    if (function_ != SeriesFunction::None) return {};
    const auto it = labels_.find(firstSeq_ + static_cast<std::uint64_t>(i));
    return it == labels_.end() ? std::string() : it->second;
}

std::optional<Range> Series::xRange() const {
    if (function_ != SeriesFunction::None) {
        if (count() == 0) return std::nullopt;
        return source_->xRange();
    }
    if (xs_.empty()) return std::nullopt;
    // While x ascends, the first and last x are the extremes; otherwise the sliding extremes are
    // read.
    Range r = descents_ == 0 ? Range{xs_.front(), xs_.back()} : Range{xExt_.min(), xExt_.max()};
    // A Gantt range reaches the latest bar end, and an earlier end if one lies before the earliest
    // start.
    if (kind_ == SeriesKind::Gantt && !endExt_.empty()) {
        r.min = std::min(r.min, endExt_.min());
        r.max = std::max(r.max, endExt_.max());
    }
    return r;
}

std::optional<Range> Series::yRange() const {
    if (function_ != SeriesFunction::None) {
        if (count() == 0) return std::nullopt;
        const double v = functionValue();
        return Range{v, v};
    }
    if (yExt_.empty()) return std::nullopt;
    Range r{yExt_.min(), yExt_.max()};
    if (kind_ == SeriesKind::Bar) {
        // Bars include their origin: y values 3 to 7 give the range 0 to 7.
        r.min = std::min(r.min, 0.0);
        r.max = std::max(r.max, 0.0);
    }
    return r;
}

double Series::mean() const {
    if (n_ == 0) return 0;
    return shift_ + s1_ / static_cast<double>(n_);
}

double Series::stdDeviation() const {
    if (n_ < 2) return 0;
    const double n = static_cast<double>(n_);
    // Sample variance from the shifted sums. Example: 2, 4, 6 with shift 2 give d 0, 2, 4, s1 6,
    // s2 20, (20 - 12) / 2 = 4, deviation 2. A negative result from rounding gives 0.
    const double var = (s2_ - s1_ * s1_ / n) / (n - 1);
    return var > 0 ? std::sqrt(var) : 0;
}

void Series::setFunction(SeriesFunction f, const Series* source) {
    // The source must exist, differ from this series and hold points itself, so computed series
    // never chain.
    if (f != SeriesFunction::None && (source == nullptr || source == this ||
                                      source->function() != SeriesFunction::None))
        throwChartValue("Invalid source series");
    // A plain series that becomes computed loses its own points first.
    if (f != SeriesFunction::None && count() > 0 && function_ == SeriesFunction::None) clear();
    function_ = f;
    source_ = f == SeriesFunction::None ? nullptr : source;
    touch();
}

double Series::functionValue() const {
    if (!source_) return 0;
    // source_ is null for SeriesFunction::None, so any remaining non-null case is StdDeviation.
    return function_ == SeriesFunction::Average ? source_->mean() : source_->stdDeviation();
}

void Series::setTitle(const std::string& t) {
    title_ = t;
    touch();
}

void Series::setColour(Colour c) {
    colour_ = c;
    linePen_.colour = c;
    touch();
}

void Series::setOutline(bool visible, Colour c) {
    outline_.visible = visible;
    outline_.colour = c;
    touch();
}

void Series::setGradient(bool on) {
    gradient_ = on;
    touch();
}

void Series::setPointer(PointerStyle s, int halfSize) {
    pointerStyle_ = s;
    // Negative sizes are clamped to 0.
    pointerSize_ = std::max(0, halfSize);
    touch();
}

void Series::setGanttHeight(int halfHeight) {
    ganttHeight_ = std::max(0, halfHeight);
    touch();
}

void Series::setShowInLegend(bool on) {
    showInLegend_ = on;
    touch();
}

void Series::setVerticalAxis(VerticalAxis a, int customIndex) {
    vAxis_ = a;
    // The custom index is kept only for Custom; other choices store -1.
    customV_ = a == VerticalAxis::Custom ? customIndex : -1;
    touch();
}

void Series::setHorizontalAxis(HorizontalAxis a, int customIndex) {
    hAxis_ = a;
    customH_ = a == HorizontalAxis::Custom ? customIndex : -1;
    touch();
}

}  // namespace tiderune
