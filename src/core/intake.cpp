/*
 * Carries each line a system delivers from arrival to analysis. ProcessSentence is the entry
 * point: it shows the raw line on the monitor while that window is open, logs it, and strips a tag
 * block. It then drops damaged or unrecognised lines and stores the text in the system's
 * NMEAMessageSet member for its type. That text is parsed, or for VDM and VDO handed to the AIS
 * services, before ProcessMessageType runs. Parser failures reach the sink through
 * IntakeParserErrors.
 */
#include "intake.h"

#include <cstring>
#include <limits>
#include <string>

#include "counting.h"
#include "errors.h"
#include "number_text.h"
#include "parsers.h"
#include "processing.h"
#include "sentence_types.h"

namespace tiderune {

namespace {

inline void increment(std::int32_t& counter) { countUp(counter); }

// Parser failures become notices; repeats of one kind are counted, not shown again.
class IntakeParserErrors final : public ParserErrorHandler {
public:
    IntakeParserErrors(CoreState& state, CoreSink& sink) : state_(state), sink_(sink) {}
    void parserError(std::string_view type, int errorNumber, std::string_view sentence) override {
        std::string title = "Error Extract";
        title += type;
        // A notice goes to the sink only when parserNotices admits this title and error number
        // together.
        if (state_.parserNotices.admit(title, errorNumber))
            sink_.notice(parserErrorNotice(type, errorNumber, sentence));
    }

private:
    CoreState& state_;
    CoreSink& sink_;
};

// Example: "$GPGGA" with pos1 4 compares its 4th to 6th characters, "GGA", and needs a size of at
// least 6; a shorter text never matches.
inline bool at(std::string_view s, int pos1, std::string_view three) {
    // pos1 is the 1-based position of the first of three characters.
    const auto p = static_cast<std::size_t>(pos1);
    return p >= 1 && s.size() >= p + 2 && std::memcmp(s.data() + p - 1, three.data(), 3) == 0;
}

}  // namespace

// Counts backslashes, keeping the first two. With none the text comes back as it is. With exactly
// two, the part after the second comes back, so "\s:x*hh\$GPGGA,..." gives "$GPGGA,...". More than
// ten gives nullopt, and any other count gives an empty view.
std::optional<std::string_view> removeTagBlock(std::string_view text) noexcept {
    const char* p = text.data();
    const char* end = p + text.size();
    const char* positions[2] = {nullptr, nullptr};
    int count = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(end - p))))) {
        if (++count > 10) return std::nullopt;
        if (count <= 2) positions[count - 1] = p;
        ++p;
    }
    if (count == 0) return text;
    if (count == 2) return std::string_view(positions[1] + 1, static_cast<std::size_t>(end - positions[1] - 1));
    return std::string_view();
}

// The first type in SentenceTypes order with a matching mark wins, so the table's order settles a
// line that fits two types; a mark at position 0 is never tried.
std::optional<SentenceType> recogniseSentence(std::string_view w) noexcept {
    for (const SentenceTypeInfo& info : SentenceTypes)
        for (const SentenceTypeInfo::Mark& m : info.marks)
            if (m.position > 0 && at(w, m.position, m.text)) return info.type;
    return std::nullopt;
}

// Every line is counted, but only lines starting with "$" or "!" are split into NMEA and AIS
// counts and checked.
void ShowRawMessage(CoreState& state, CoreSink& sink, int system, std::string_view text) {
    MonitorCounters& m = state.Monitor[system];
    increment(m.MonitorSentenceCount);
    if (!text.empty() && (text.front() == '$' || text.front() == '!')) {
        std::string_view s = text;
        // A trailing CR LF would otherwise be read as part of the checksum digits.
        if (s.size() >= 2 && s.back() == '\n' && s[s.size() - 2] == '\r') s.remove_suffix(2);
        increment(text.front() == '$' ? m.MonitorNMEACount : m.MonitorAISCount);
        const auto star = s.find('*');
        bool ok = false;
        if (star != std::string_view::npos && star + 1 < s.size()) {
            // A line with nothing between its first character and the "*" has no checksum
            // to agree with, whatever follows the "*".
            const int v = checksumValue(s);
            const std::string_view given = s.substr(star + 1);
            // The checksum must be exactly two uppercase hex digits: a value of 0x4A needs "4A",
            // so "4a" counts as an error.
            ok = v >= 0 && sentenceIntact(s) && given.size() == 2 && given[0] == "0123456789ABCDEF"[v >> 4] &&
                 given[1] == "0123456789ABCDEF"[v & 15];
        }
        increment(ok ? m.MonitorChecksumOK : m.MonitorChecksumError);
    }
    sink.showRawMessage(system, text);
}

void ProcessSentence(CoreState& state, CoreSink& sink, AisServices& ais, int system, std::string_view text) {
    if (!isValidSystem(system))
        throw RuntimeError(err::SubscriptOutOfRange,
                           "Subscript out of range (system " + std::to_string(system) + " is not 1 to 4)");

    if (state.config.WindowVisible[system][VisibleForms::NMEAMonitor]) {
        state.NMEACurrentSystem = static_cast<std::int16_t>(system);
        ShowRawMessage(state, sink, system, text);
    }
    // Logging comes before tag-block removal and the checksum test, so the log keeps rejected
    // lines too.
    if (state.run.LoggingOn) sink.writeLogLine(system, text);

    const std::optional<std::string_view> working = removeTagBlock(text);
    // More than ten backslashes is raised as a subscript-out-of-range error.
    if (!working) throwSubscriptOutOfRange();

    // A damaged sentence is never analysed, whether or not its checksum is tested (ChecksumOK
    // turns it down too).
    if (state.config.ChecksumTest[system]) {
        if (!ChecksumOK(*working)) {
            std::int32_t& rejected = state.ChecksumRejected[system];
            increment(rejected);
            sink.showChecksumRejected(system, system + 3, StrNumber(rejected));
            return;
        }
    } else if (!sentenceIntact(*working)) {
        return;
    }

    const std::optional<SentenceType> type = recogniseSentence(*working);
    if (!type) return;

    NMEAMessageSet& set = state.NMEAMessages[system];
    const SentenceTypeInfo& info = sentenceTypeInfo(*type);
    std::string& raw = set.*info.text;
    // The stored text stays in the set as the latest sentence of this type; the parser reads it
    // from there.
    raw.assign(working->data(), working->size());
    if (info.parse) {
        IntakeParserErrors errors(state, sink);
        info.parse(raw, set, &errors);
    } else {
        // VDM and VDO: the AIS assembly fills the record.
        ais.processVDM(system, raw, set.VDM);
        ais.storeAISTarget(system);
    }
    ProcessMessageType(state, sink, system, *type);
}

}  // namespace tiderune
