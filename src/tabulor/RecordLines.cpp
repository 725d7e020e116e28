#include "RecordLines.h"

#include "RecordFormat.h"
#include "RecordText.h"

#include <QIODevice>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr qsizetype kBlockSize = 256 * 1024;

// The first CR or LF from p on, or end.
const char* FindLineEnd(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (found)
            return p + __builtin_ctz(unsigned(found));
    }
#endif
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

} // namespace

RecordLineReader::RecordLineReader(QIODevice* device) : m_device(device) {
    m_block.resize(kBlockSize);
    m_data = m_block.constData();
}

RecordLineReader::RecordLineReader(QByteArrayView wholeFile)
    : m_data(wholeFile.data()), m_filled(wholeFile.size()), m_atEnd(true) {}

bool RecordLineReader::Refill() {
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

bool RecordLineReader::Next(QByteArrayView& line) {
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
            // The rest of a cut line goes unread, up to its line end.
            if (next >= 0) {
                m_pos = next;
                m_skippingRest = false;
            } else {
                m_pos = stop - m_data; // keeps a CR that may begin a CR LF
            }
            if (next < 0 && !Refill() && m_pos >= m_filled)
                return false;
            continue;
        }
        if (next >= 0) {
            line = QByteArrayView(p, stop);
            m_pos = next;
            ++m_lineNumber;
            return true;
        }
        if (m_device && end - p >= kMaxLineLength) {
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
