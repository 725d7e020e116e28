#include "RecordLines.h"

#include "RecordText.h"

#include <QIODevice>

#include <cstring>

namespace {
constexpr qsizetype kBlockSize = 256 * 1024;
}

RecordLineReader::RecordLineReader(QIODevice* device) : m_device(device) {
    m_block.resize(kBlockSize);
    m_data = m_block.constData();
}

RecordLineReader::RecordLineReader(QByteArrayView wholeFile)
    : m_data(wholeFile.data()), m_filled(wholeFile.size()), m_atEnd(true) {}

bool RecordLineReader::refill() {
    if (m_atEnd)
        return false;
    const qsizetype rest = m_filled - m_pos;
    if (m_pos > 0) {
        std::memmove(m_block.data(), m_block.constData() + m_pos, rest);
        m_pos = 0;
        m_filled = rest;
    }
    if (m_filled == m_block.size())
        m_block.resize(m_block.size() * 2); // a line longer than a block
    const qint64 got = m_device->read(m_block.data() + m_filled, m_block.size() - m_filled);
    m_data = m_block.constData();
    if (got < 0)
        m_failed = true;
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_filled += got;
    return true;
}

bool RecordLineReader::next(QByteArrayView& line) {
    for (;;) {
        const char* p = m_data + m_pos;
        const char* end = m_data + m_filled;
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', (lf ? lf : end) - p));
        const char* stop = cr ? cr : lf;
        // A CR that ends the block may be the first half of a CR LF.
        const bool complete = stop && (stop != end - 1 || *stop == '\n' || m_atEnd);
        if (complete || (m_atEnd && p < end)) {
            const char* lineEnd = stop ? stop : end;
            line = QByteArrayView(p, lineEnd);
            qsizetype next = lineEnd - m_data;
            if (stop) {
                next += (*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1;
            }
            m_pos = next;
            ++m_lineNumber;
            return true;
        }
        if (!refill() && m_pos >= m_filled)
            return false;
    }
}

bool IsTableMarker(QByteArrayView line) {
    return EqualsIgnoringCase(line, "<table>");
}

HeaderEnd ReadHeader(RecordLineReader& lines, QString* headerComments) {
    QByteArrayView line;
    for (;;) {
        if (!lines.next(line))
            return HeaderEnd::NoTable;
        if (IsTableMarker(line))
            return HeaderEnd::AtTable;
        if (EqualsIgnoringCase(line, "<header>"))
            break;
    }
    while (lines.next(line)) {
        const QString comments = HeaderValue(line, "comments");
        if (!comments.isEmpty() && headerComments)
            *headerComments = comments;
        if (IsTableMarker(line))
            return HeaderEnd::AtTable;
        if (EqualsIgnoringCase(line, "</header>"))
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
    while (lines.next(line)) {
        if (IsTableMarker(line))
            return true;
    }
    return false;
}
