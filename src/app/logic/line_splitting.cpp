#include "line_splitting.h"

#include <algorithm>

namespace tiderune {

namespace {

// Hands each line of text (complete lines only) to onLine.
void handLines(std::string_view text, const LineHandler& onLine) {
    while (!text.empty()) {
        const auto lf = text.find('\n');
        onLine(text.substr(0, lf + 1));
        text.remove_prefix(lf + 1);
    }
}

}  // namespace

bool LineBuffer::append(std::string_view received) {
    compact();
    bool kept = true;
    while (!received.empty()) {
        const auto lf = received.find('\n');
        if (skipToLineFeed_) {
            // The rest of a line already dropped.
            if (lf == std::string_view::npos) break;
            received.remove_prefix(lf + 1);
            skipToLineFeed_ = false;
            continue;
        }
        if (lf == std::string_view::npos) {
            text_.append(received);
            // A carriage return may yet be followed by the line feed that ends the line.
            const std::size_t held = text_.size() - lineStart_;
            if (held > maxLineLength_ && !(held == maxLineLength_ + 1 && text_.back() == '\r')) {
                dropUnfinished();
                kept = false;
            }
            break;
        }
        // A complete line: what was held of it from earlier reads counts.
        std::size_t length = text_.size() - lineStart_ + lf;
        const bool cr = lf > 0 ? received[lf - 1] == '\r' : text_.size() > lineStart_ && text_.back() == '\r';
        if (cr) --length;
        if (length > maxLineLength_) {
            text_.resize(lineStart_);
            ++dropped_;
            kept = false;
        } else {
            text_.append(received.substr(0, lf + 1));
            lineStart_ = text_.size();
        }
        received.remove_prefix(lf + 1);
    }
    if (text_.size() - start_ > totalLimit_) {
        // Waiting lines overflowed: the unfinished one goes whole, its end included, so that
        // no fragment is handed on as a line.
        const std::string_view t = text();
        overflowLines_ += std::count(t.begin(), t.end(), '\n');
        const bool cutLine = text_.size() > lineStart_;
        overflowLines_ += cutLine;
        clear();
        skipToLineFeed_ = cutLine;
        ++overflows_;
        return false;
    }
    return kept;
}

void LineBuffer::dropUnfinished() {
    text_.resize(lineStart_);
    skipToLineFeed_ = true;
    ++dropped_;
}

std::optional<std::string> LineBuffer::takeLine() {
    if (!holdsLine()) return std::nullopt;
    const std::string_view t = text();
    const auto lf = t.find('\n');
    std::string line(t.substr(0, lf + 1));
    start_ += lf + 1;
    if (start_ == text_.size()) clear();
    return line;
}

std::string LineBuffer::takeCompleteLines() {
    std::string lines(text_, start_, lineStart_ - start_);
    start_ = lineStart_;
    if (start_ == text_.size()) clear();
    return lines;
}

int LineBuffer::discardCompleteLines() {
    const std::string_view lines = std::string_view(text_).substr(start_, lineStart_ - start_);
    const int n = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    start_ = lineStart_;
    if (start_ == text_.size()) clear();
    return n;
}

void LineBuffer::clear() {
    text_.clear();
    start_ = 0;
    lineStart_ = 0;
}

void LineBuffer::reset() {
    clear();
    skipToLineFeed_ = false;
}

void LineBuffer::cut() {
    text_.resize(lineStart_);
    if (start_ == text_.size()) clear();
    skipToLineFeed_ = true;
}

void LineBuffer::compact() {
    if (start_ > 0 && start_ * 2 >= text_.size()) {
        text_.erase(0, start_);
        lineStart_ -= start_;
        start_ = 0;
    }
}

void StreamLineSplitter::feed(std::string_view data, const LineHandler& onLine) {
    buffer_.append(data);
    // Settle the carry before handing anything on, so that a handler that comes back here
    // finds a consistent state.
    const std::string lines = buffer_.takeCompleteLines();
    handLines(lines, onLine);
}

void splitDatagram(std::string_view datagram, const LineHandler& onLine) {
    LineBuffer buffer(MaxLineLength, LineBuffer::NoTotalLimit);
    buffer.append(datagram);
    handLines(buffer.text().substr(0, buffer.text().size() - buffer.unfinished().size()), onLine);
}

}  // namespace tiderune
