#pragma once
// Cutting received text into lines. A line ends with a line feed and includes it; a carriage
// return before the line feed stays in the line. Text without a line feed is never handed on
// as a line.
//
// One rule holds for every source: no line longer than MaxLineLength characters (its line
// end not counted) is handed on. Such a line is dropped whole, however many reads it took to
// arrive: the part held from earlier reads goes, and so does the rest up to its line feed.
// What follows that line feed is handed on as usual.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tiderune {

// No sentence is longer; a recorded file's reader holds its lines to the same length.
inline constexpr std::size_t MaxLineLength = 4096;

using LineHandler = std::function<void(std::string_view line)>;

// Received text kept between reads: the complete lines not yet taken, then the unfinished
// line. The one owner of the line-length rule above.
class LineBuffer {
public:
    // Whatever it holds, a port's buffer never grows beyond this; at that point it is
    // emptied, and the rest of the line it cut is dropped when it arrives.
    static constexpr std::size_t DefaultTotalLimit = std::size_t{1} << 20;
    static constexpr std::size_t NoTotalLimit = static_cast<std::size_t>(-1);

    LineBuffer() = default;
    LineBuffer(std::size_t maxLineLength, std::size_t totalLimit)
        : maxLineLength_(maxLineLength), totalLimit_(totalLimit) {}

    // Appends received text. Returns false when text was dropped: an over-long line, or all
    // that waited once the total limit was passed.
    bool append(std::string_view received);
    // The first complete line, cut off; nothing when the buffer holds no line feed.
    std::optional<std::string> takeLine();
    // Every complete line at once, cut off; the unfinished line stays.
    std::string takeCompleteLines();
    // Removes every complete line; text after the last line feed stays. Returns how many.
    int discardCompleteLines();
    // A line error of the port: everything held goes.
    void clear();
    // A new connection: nothing held, nothing half-dropped.
    void reset();
    // The data was cut (some of it could not be taken in): the unfinished line goes, and so
    // does what arrives next up to and with its first line feed, so that no line joined from
    // two pieces is handed on.
    void cut();

    // The buffer holds a complete line.
    bool holdsLine() const { return lineStart_ > start_; }

    std::string_view text() const { return std::string_view(text_).substr(start_); }
    // The unfinished line.
    std::string_view unfinished() const { return std::string_view(text_).substr(lineStart_); }
    bool empty() const { return start_ == text_.size(); }
    // How often the total limit was passed and the buffer emptied, and the complete lines
    // lost with it.
    std::int64_t overflowCount() const { return overflows_; }
    std::int64_t overflowLines() const { return overflowLines_; }
    // Lines dropped for their length.
    std::int64_t droppedLines() const { return dropped_; }

private:
    void compact();
    // Drops the unfinished line, and what arrives up to its line feed.
    void dropUnfinished();

    std::string text_;
    std::size_t start_ = 0;      // consumed text before this is dropped lazily
    std::size_t lineStart_ = 0;  // where the unfinished line begins (after the last line feed)
    std::size_t maxLineLength_ = MaxLineLength;
    std::size_t totalLimit_ = DefaultTotalLimit;
    std::int64_t overflows_ = 0;
    std::int64_t overflowLines_ = 0;
    std::int64_t dropped_ = 0;
    bool skipToLineFeed_ = false;
};

// A TCP stream: a read may end in the middle of a sentence, so the text after the last line
// feed is kept and joined to the next data of the same connection.
class StreamLineSplitter {
public:
    StreamLineSplitter() = default;
    explicit StreamLineSplitter(std::size_t maxLineLength) : buffer_(maxLineLength, LineBuffer::NoTotalLimit) {}

    // Hands every complete line to onLine, in order; keeps the rest for the next call.
    void feed(std::string_view data, const LineHandler& onLine);
    // A new connection starts with nothing carried over.
    void reset() { buffer_.reset(); }

    std::string_view carry() const { return buffer_.text(); }
    std::int64_t droppedCount() const { return buffer_.droppedLines(); }

private:
    LineBuffer buffer_{MaxLineLength, LineBuffer::NoTotalLimit};
};

// One UDP datagram: every complete line goes to onLine; text after the last line feed is
// dropped, since a datagram is whole and nothing follows it.
void splitDatagram(std::string_view datagram, const LineHandler& onLine);

}  // namespace tiderune
