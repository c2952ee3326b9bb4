/*
 * Reads and rewrites a text list of named reference positions, one record per line: a quoted name,
 * then latitude, longitude and height separated by commas. readLines loads a regular file as
 * lines. parseReferenceLine turns a line into a record or rejects it, and referenceLineText writes
 * a record back in the form the parser reads. readReferenceRecords keeps only the lines that
 * parse. UpdateReferenceFile rewrites matching lines or appends one, keeps every other line as it
 * stands, and replaces the list through a buffer file.
 */
#include "setup/logic/reference_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/code_page.h"
#include "core/config.h"
#include "core/number_text.h"

namespace tiderune {

namespace {
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The digit and first-character tests reject texts such as "", "abc" or "e5" before readNumber
// sees them; "-.5" passes both and is left to readNumber.
bool numberField(std::string_view field, double& out) {
    field = trimBlanks(field);
    if (field.empty() || field.find_first_of("0123456789") == std::string_view::npos) return false;
    const char c = field.front();
    if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return false;
    return readNumber(field, out);
}

// to_chars without a format writes the shortest text that reads back to the same value, in the
// precision of T, so a float height of 12.3f writes "12.3". A failed conversion writes "0".
template <typename T>
std::string shortest(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// The file's lines without their line ends; false when it cannot be read. Only a regular
// file is read: a folder, a named pipe or a device at its name is a file that cannot be read
// (a pipe is not waited on). A missing file reads as no lines when `missingIsEmpty`.
bool readLines(const std::string& path, std::vector<std::string>& lines, bool missingIsEmpty) {
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a named pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // Only a missing file counts as empty. Every other open failure, and a missing file when
    // missingIsEmpty is false, reports the file as unreadable.
    if (fd < 0) return missingIsEmpty && errno == ENOENT;
    struct stat st {};
    std::string all;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buf[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 is the end of the file and ends with success; any other failure discards the
        // text read so far.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        all.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!ok) return false;
    // "a\r\nb\n" gives "a" and "b", with no empty last line because the loop stops once start
    // reaches the end; "a\n\nb" keeps the empty middle line.
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t lf = all.find('\n', start);
        std::string line = all.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return true;
}

std::string unreadableMessage(const std::string& path) { return "The file " + fileNameText(path) + " could not be read."; }
}  // namespace

// ` "Pier 4" , 1.0,2.0, 3 ` gives the name "Pier 4" and the numbers 1, 2 and 3. The name ends at
// the second quote, so a name can hold no quote.
std::optional<ReferenceRecord> parseReferenceLine(std::string_view line) {
    line = trimBlanks(line);
    if (line.size() < 2 || line.front() != '"') return std::nullopt;
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    ReferenceRecord r;
    r.name = std::string(line.substr(1, close - 1));
    std::string_view rest = trimBlanks(line.substr(close + 1));
    if (rest.empty() || rest.front() != ',') return std::nullopt;
    rest.remove_prefix(1);
    double values[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        // There must be exactly three fields: the first two must end at a comma and the third must
        // not, so "1,2" and "1,2,3,4" both fail.
        if ((comma == std::string_view::npos) != (i == 2)) return std::nullopt;
        if (!numberField(rest.substr(0, comma), values[i])) return std::nullopt;
        if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
    }
    // A position out of range (a latitude beyond +-90 deg, a longitude beyond +-180 deg, a
    // height beyond single precision) is no position: the line is unreadable, kept as it
    // stands and out of the list.
    if (!referencePositionInRange(values[0], values[1], values[2])) return std::nullopt;
    r.latitude = values[0];
    r.longitude = values[1];
    r.height = static_cast<float>(values[2]);
    return r;
}

std::string referenceLineText(const ReferenceRecord& r) {
    return '"' + r.name + "\"," + shortest(r.latitude) + ',' + shortest(r.longitude) + ',' + shortest(r.height);
}

// A missing file gives an empty list and no error. An unreadable one gives an empty list and, when
// error is given, its message. Lines that do not parse are dropped without notice.
std::vector<ReferenceRecord> readReferenceRecords(const std::string& path, std::string* error) {
    std::vector<ReferenceRecord> records;
    std::vector<std::string> lines;
    if (!readLines(path, lines, true)) {
        if (error) *error = unreadableMessage(path);
        return records;
    }
    for (const std::string& l : lines)
        if (auto r = parseReferenceLine(l)) records.push_back(std::move(*r));
    return records;
}

ReferenceUpdate UpdateReferenceFile(const std::string& folder, const ReferenceRecord& record,
                                    const std::function<void(const std::string&)>& tell) {
    const std::string path = folder + ReferenceFileName;
    const std::string buffer = folder + ReferenceBufferFileName;
    std::vector<std::string> lines;
    std::error_code ec;
    if (!readLines(path, lines, true)) return {false, unreadableMessage(path)};
    bool matched = false;
    // Every line with the record's name is replaced, so each duplicate is rewritten and each gets
    // its own message. Lines that do not parse are left as they stand.
    for (std::string& l : lines) {
        auto r = parseReferenceLine(l);
        if (!r || r->name != record.name) continue;
        if (tell) tell("The reference target '" + r->name + "' already exist. The position will be updated!");
        l = referenceLineText(record);
        matched = true;
    }
    if (!matched) lines.push_back(referenceLineText(record));
    {
        // Binary mode keeps the "\r\n" ends exact. The stream closes at the end of the block,
        // before the rename.
        std::ofstream out(buffer, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << "\r\n";
        out.flush();
        if (!out) {
            // errno is read at once, before close and remove can change it. The partial buffer is
            // removed and the list stays as it was.
            const std::string why = std::strerror(errno);
            out.close();
            std::filesystem::remove(buffer, ec);
            return {false, "The file " + fileNameText(buffer) + " could not be written : " + why};
        }
    }
    std::filesystem::rename(buffer, path, ec);
    if (ec) {
        // The message is taken before remove reuses ec and overwrites it; a failed rename leaves
        // the list untouched.
        const std::string why = ec.message();
        std::filesystem::remove(buffer, ec);
        return {false, "The file " + fileNameText(path) + " could not be replaced : " + why};
    }
    return {true, {}};
}

}  // namespace tiderune
