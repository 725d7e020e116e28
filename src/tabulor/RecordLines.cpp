#include "RecordLines.h"

#include "RecordFormat.h"
#include "RecordText.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kBlockSize = 256 * 1024;

} // namespace

RecordLineReader::RecordLineReader(QIODevice* device) : m_device(device) {
    m_block.resize(kBlockSize);
    m_data = m_block.constData();
    m_readable = m_block.size();
}

RecordLineReader::RecordLineReader(QByteArrayView wholeFile)
    : m_data(wholeFile.data()), m_filled(wholeFile.size()), m_readable(wholeFile.size()), m_atEnd(true) {}

bool RecordLineReader::Refill() {
    if (m_atEnd)
        return false;
    // Room is made only in a block more than half full: a file smaller than a block is never moved.
    if (m_filled > m_block.size() / 2) {
        // The bytes still to be read and those held go to the front of the block.
        const qsizetype keep = m_held >= 0 ? std::min(m_held, m_pos) : m_pos;
        if (keep > 0) {
            std::memmove(m_block.data(), m_block.constData() + keep, m_filled - keep);
            m_pos -= keep;
            m_filled -= keep;
            if (m_held >= 0)
                m_held -= keep;
        }
        // Grown before it is full of held bytes, so that a long held stretch is not moved again for
        // every few bytes read; and when one line fills it.
        if (m_filled > m_block.size() / 2 && (m_held >= 0 || m_filled == m_block.size()))
            m_block.resize(m_block.size() * 2);
    }
    const qint64 got = m_device->read(m_block.data() + m_filled, m_block.size() - m_filled);
    m_data = m_block.constData();
    m_readable = m_block.size();
    if (got < 0)
        m_failed = true;
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_filled += got;
    return true;
}

bool RecordLineReader::NextAnyLine(QByteArrayView& line) {
    for (;;) {
        const char* p = m_data + m_pos;
        const char* end = m_data + m_filled;
        const char* stop = FindLineEnd(p, end);
        qsizetype next = -1;
        if (stop < end) {
            if (*stop == '\n')
                next = stop + 1 - m_data;
            else if (stop + 1 < end) // CR: CR LF or a lone CR
                next = stop + (stop[1] == '\n' ? 2 : 1) - m_data;
            else if (m_atEnd)
                next = stop + 1 - m_data;
            // otherwise the CR ends the block and may be the first half of a CR LF
        } else if (m_atEnd && p < end) {
            next = end - m_data; // the last line, without a line end
        }
        if (m_skippingRest) {
            // The rest of a cut line goes unread, up to its line end, and out of the block, so that held
            // bytes do not grow with it: what follows moves up to the end of the cut line.
            const qsizetype skipTo = next >= 0 ? next : stop - m_data; // keeps a CR that may begin a CR LF
            std::memmove(m_block.data() + m_pos, m_data + skipTo, m_filled - skipTo);
            m_filled -= skipTo - m_pos;
            m_skippingRest = next < 0;
            if (next < 0 && !Refill() && m_pos >= m_filled)
                return false;
            continue;
        }
        // Cut whether or not its end is in the block already (held bytes make the block grow).
        const bool cut = m_device && (next >= 0 ? stop - p > kMaxLineLength : end - p >= kMaxLineLength);
        if (next >= 0 && !cut) {
            line = QByteArrayView(p, stop);
            m_pos = next;
            ++m_lineNumber;
            return true;
        }
        if (cut) {
            line = QByteArrayView(p, kMaxLineLength);
            m_pos += kMaxLineLength;
            m_skippingRest = true;
            ++m_lineNumber;
            return true;
        }
        if (!Refill() && m_pos >= m_filled)
            return false;
    }
}

bool IsTableMarker(QByteArrayView line) {
    return EqualsIgnoringCase(line, RecordFormat::kTableBegin);
}

HeaderEnd ReadHeader(RecordLineReader& lines, QString* headerComments) {
    QByteArrayView line;
    for (;;) {
        if (!lines.Next(line))
            return HeaderEnd::NoTable;
        if (IsTableMarker(line))
            return HeaderEnd::AtTable;
        if (EqualsIgnoringCase(line, RecordFormat::kHeaderBegin))
            break;
    }
    while (lines.Next(line)) {
        const QString comments = HeaderValue(line, RecordFormat::kCommentsKeyEnding);
        if (!comments.isEmpty() && headerComments)
            *headerComments = comments;
        if (IsTableMarker(line))
            return HeaderEnd::AtTable;
        if (EqualsIgnoringCase(line, RecordFormat::kHeaderEnd))
            break;
    }
    return HeaderEnd::BeforeTable;
}

bool ReadToTable(RecordLineReader& lines, QString* headerComments) {
    switch (ReadHeader(lines, headerComments)) {
    case HeaderEnd::NoTable:
        return false;
    case HeaderEnd::AtTable:
        return true;
    case HeaderEnd::BeforeTable:
        break;
    }
    QByteArrayView line;
    while (lines.Next(line)) {
        if (IsTableMarker(line))
            return true;
    }
    return false;
}
