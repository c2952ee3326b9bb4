#pragma once
// Replays recorded lines through the sentence intake as system 1 with every sentence type
// analysed, and writes per line what became of it: the recognised type with the decoded
// record, a checksum rejection, a damaged sentence (a control character in it), an unknown
// type, or an error; notices raised by the line follow it. At the end come the statistics of
// every record and block that received data. The output is plain text meant to be compared
// whole.
#include <iosfwd>
#include <string>

#include "core/records.h"

namespace tiderune {
class ReplayFile;
}

namespace tiderune::replay {

struct Options {
    bool checksumTest = false;  // drop lines whose checksum fails
};

// Reads the lines of an open recording as the program's replay reads them (the same line ends,
// the same over-long lines passed over) and writes one report line per line read, then a line
// saying how many lines were passed over for their length, when any were.
void replay(ReplayFile& in, std::ostream& out, const Options& options);

// "Time=12:35:19 Latitude=0.8... ..." : every field of the type's record, in record order.
std::string describeRecord(const NMEAMessageSet& set, SentenceType type);

}  // namespace tiderune::replay
