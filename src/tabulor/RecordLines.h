#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QIODevice;

// Lines of a record file, read in large blocks. A line ends at CR LF, at LF or at a lone CR; the last
// line needs no line end. Line numbers count every line read, the first being 1.
class RecordLineReader {
public:
    // A line read from a device is cut after this many bytes (no record line comes near it), so that
    // a file of one endless line is read in bounded memory.
    static constexpr qsizetype kMaxLineLength = 1024 * 1024;

    // Reads from an open device block by block.
    explicit RecordLineReader(QIODevice* device);
    // Walks through bytes that are all in memory already; the returned lines point into them.
    explicit RecordLineReader(QByteArrayView wholeFile);

    // The next line, valid until the next call; false at the end of the file or after a read failure.
    // Inline for the line that ends well inside the bytes read, as nearly every line does: the call
    // would cost as much as finding its end.
    bool Next(QByteArrayView& line) {
        if (!m_skippingRest) {
            const char* p = m_data + m_pos;
            const char* end = m_data + m_filled;
            const char* stop = FindLineEnd(p, end);
            if (end - stop >= 2 && stop - p <= kMaxLineLength) {
                line = QByteArrayView(p, stop);
                // LF, CR LF or a lone CR
                m_pos = stop + (stop[0] == '\r' && stop[1] == '\n' ? 2 : 1) - m_data;
                ++m_lineNumber;
                return true;
            }
        }
        return NextAnyLine(line);
    }
    qint64 lineNumber() const { return m_lineNumber; }
    bool failed() const { return m_failed; }

    // Keeps the bytes from this line (the last one returned) on in memory while further lines are read,
    // so that lines can be used after the next call: they stay at the same distance from held(). The
    // next HoldFrom moves the start.
    void HoldFrom(QByteArrayView line) { m_held = line.data() - m_data; }
    // Where the held bytes start now (they move when a block is read); with the bytes that may be read
    // from there, some of them past the last line (readable, but no part of the file).
    QByteArrayView held() const { return QByteArrayView(m_data + m_held, m_readable - m_held); }

private:
    // The first CR or LF from p on, or end.
    static const char* FindLineEnd(const char* p, const char* end) {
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
    bool NextAnyLine(QByteArrayView& line);
    bool Refill();

    QIODevice* m_device = nullptr;
    QByteArray m_block;
    const char* m_data = nullptr;
    qsizetype m_pos = 0;
    qsizetype m_filled = 0;
    qsizetype m_readable = 0; // bytes of m_data that may be read: the whole block, filled or not
    qsizetype m_held = -1;    // start of the bytes held, -1 when none are
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_skippingRest = false; // of a line cut at kMaxLineLength
    qint64 m_lineNumber = 0;
};

// How far the header block took the reader.
enum class HeaderEnd {
    NoTable,     // the file ended before "<header>" and "<table>"
    AtTable,     // the last line read was "<table>"
    BeforeTable, // the header block ended some other way; "<table>" is still to be found
};

// Reads up to the end of the header block; the last non-empty "comments=" value found in it goes to
// headerComments.
HeaderEnd ReadHeader(RecordLineReader& lines, QString* headerComments);

// ReadHeader, then lines up to "<table>". True when "<table>" was found.
bool ReadToTable(RecordLineReader& lines, QString* headerComments);

// Marker lines match letter case aside, untrimmed.
bool IsTableMarker(QByteArrayView line);
