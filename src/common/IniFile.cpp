/*
 * Reads and edits an INI file while keeping every byte it does not change. The file is parsed into
 * blocks of raw lines: block 0 holds the lines before the first section, and every later block
 * starts with its section line. A save writes all lines back, only edited or added ones differing.
 * Each read calls Refresh, which reparses when the file's inode, size or modification time
 * changed, but never while batched writes are unsaved. Lookups ignore case and surrounding blanks,
 * use hash maps rebuilt on demand, and return the first of duplicate names. Text is UTF-8 when the
 * file has a mark or decodes as UTF-8, otherwise code page 1251.
 */
#include "IniFile.h"

#include "AtomicFile.h"
#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include <sys/stat.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");

// Only spaces and tabs count as blanks. A CR left on a line without a following LF stays part of
// the text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && IsBlank(v[b]))
        ++b;
    while (e > b && IsBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

// Names are matched as the file's names are read: without the blanks around them ("ProfileFileName "
// finds the key written under that name).
QString BlanksTrimmed(const QString& name) {
    qsizetype b = 0, e = name.size();
    while (b < e && (name[b] == u' ' || name[b] == u'\t'))
        ++b;
    while (e > b && (name[e - 1] == u' ' || name[e - 1] == u'\t'))
        --e;
    return name.mid(b, e - b);
}

// Text a text editor saved as UTF-8 without a byte-order mark. Code page 1251 text with Russian letters
// is as good as never valid UTF-8: a capital letter byte would have to be followed by "ё" or a sign.
bool IsUnmarkedUtf8(const QByteArray& bytes) {
    // Pure ASCII reads the same either way, so it is kept as code page 1251.
    if (std::all_of(bytes.cbegin(), bytes.cend(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is taken as a string.
    const QString decoded = utf8(bytes);
    return !utf8.hasError();
}

// CR and LF each become one space, so a value can never start a new line. For example, "v\r\nw"
// gives "v  w".
QString OneLine(QString value) {
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// A stat failure or a path that is not a regular file gives the default stamp, with exists unset.
IniFile::Stamp IniFile::CurrentStamp() const {
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.inode = static_cast<std::int64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    // Seconds and nanoseconds are joined into one nanosecond count, so changes within the same
    // second are still seen.
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

void IniFile::Refresh() const {
    if (m_unsaved)
        return; // the parsed copy holds writes the file has not seen yet
    const Stamp now = CurrentStamp();
    if (m_loaded && now == m_stamp)
        return;
    // The stamp is set before reading, so a file that cannot be opened counts as loaded and is
    // parsed as empty.
    m_stamp = now;
    m_loaded = true;
    QByteArray bytes;
    if (now.exists) {
        QFile f(m_path);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    Parse(bytes);
}

void IniFile::Parse(const QByteArray& bytes) const {
    m_blocks.clear();
    m_blocks.append(Block{});
    m_sectionBlocksValid = false;
    // A file with a mark is UTF-8. Only an unmarked file is tested for UTF-8 without the mark.
    m_utf8 = bytes.startsWith(kUtf8Bom);
    m_unmarkedUtf8 = !m_utf8 && IsUnmarkedUtf8(bytes);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const bool firstLine = pos == 0;
        // Lines split at LF. A CR just before the LF moves into lineEnd, and a last line with no
        // LF has an empty lineEnd, so Save reproduces the original ends.
        qsizetype lf = bytes.indexOf('\n', pos);
        Line line;
        if (lf < 0) {
            line.raw = bytes.mid(pos);
            pos = bytes.size();
        } else {
            const bool cr = lf > pos && bytes[lf - 1] == '\r';
            line.raw = bytes.mid(pos, lf - pos - (cr ? 1 : 0));
            line.lineEnd = cr ? kCrLf : QByteArray("\n");
            pos = lf + 1;
        }
        QByteArrayView text(line.raw);
        // The mark is cut from the text that is parsed but stays in raw, so it is written back.
        if (firstLine && m_utf8)
            text = text.sliced(kUtf8Bom.size());
        const QByteArrayView t = Trimmed(text);
        // offset counts the bytes cut from the front of raw (the mark), so valueStart indexes raw
        // itself.
        const qsizetype offset = line.raw.size() - text.size();
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            line.kind = Line::Kind::Section;
            // The name runs to the first ']' or, without one, to the end of the line. For example,
            // "[ Main ]" gives "Main".
            line.name = Decode(Trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1)));
            m_blocks.append(Block{});
        } else if (!t.startsWith(';')) {
            // Only lines with an '=' after the first byte become keys. Other lines keep their
            // default kind and are carried along unchanged.
            const qsizetype eq = text.indexOf('=');
            if (eq > 0) {
                line.kind = Line::Kind::Key;
                line.name = Decode(Trimmed(text.first(eq)));
                line.valueStart = offset + eq + 1;
            }
        }
        // Every line joins the last block, so a section line is always the first line of the block
        // appended for it.
        m_blocks.last().lines.append(std::move(line));
    }
}

QString IniFile::Decode(QByteArrayView bytes) const {
    return m_utf8 || m_unmarkedUtf8 ? QString::fromUtf8(bytes) : FromWindows1251(bytes);
}

QByteArray IniFile::Encode(const QString& text) const {
    return m_utf8 || m_unmarkedUtf8 ? text.toUtf8() : ToWindows1251(text);
}

bool IniFile::IsEmpty() const {
    return std::all_of(m_blocks.cbegin(), m_blocks.cend(), [](const Block& b) { return b.lines.isEmpty(); });
}

IniFile::Line* IniFile::LastLine() {
    for (qsizetype b = m_blocks.size() - 1; b >= 0; --b) {
        if (!m_blocks[b].lines.isEmpty())
            return &m_blocks[b].lines.last();
    }
    return nullptr;
}

// Blocks are walked from last to first (block 0 excluded), so the earliest of duplicate sections
// ends up in the map. A missing section gives -1.
qsizetype IniFile::FindSection(const QString& section) const {
    if (!m_sectionBlocksValid) {
        m_sectionBlocks.clear();
        for (qsizetype b = m_blocks.size() - 1; b >= 1; --b) // the first of duplicate sections is read
            m_sectionBlocks.insert(m_blocks[b].lines.first().name.toCaseFolded(), b);
        m_sectionBlocksValid = true;
    }
    return m_sectionBlocks.value(BlanksTrimmed(section).toCaseFolded(), -1);
}

// Index 0, the section line, is skipped. Walking backwards makes the first of duplicate keys the
// one in the map.
qsizetype IniFile::FindKey(const Block& block, const QString& key) const {
    if (!block.keysValid) {
        block.keys.clear();
        for (qsizetype i = block.lines.size() - 1; i >= 1; --i) { // the first of duplicate keys is read
            if (block.lines[i].kind == Line::Kind::Key)
                block.keys.insert(block.lines[i].name.toCaseFolded(), i);
        }
        block.keysValid = true;
    }
    return block.keys.value(BlanksTrimmed(key).toCaseFolded(), -1);
}

// For example, the raw line `Name = "a b" ` gives `a b`: trimmed, one pair of quotes removed,
// decoded, then cut to kMaxValueLength.
QString IniFile::ValueOf(const Line& line) const {
    QByteArrayView v = Trimmed(QByteArrayView(line.raw).sliced(line.valueStart));
    // The profile functions drop one pair of double quotes around a value.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.sliced(1, v.size() - 2);
    QString text = Decode(v);
    if (text.size() > kMaxValueLength)
        text.truncate(kMaxValueLength);
    return text;
}

// Encodes the value as Put would and reads it back as value() would. The result is false when line
// breaks, characters the encoding lacks, surrounding blanks or quotes, or excess length would
// alter it.
bool IniFile::Holds(const QString& value) const {
    Refresh();
    Line line;
    line.raw = Encode(OneLine(value));
    return ValueOf(line) == value;
}

QString IniFile::value(const QString& section, const QString& key) const {
    Refresh();
    const qsizetype s = FindSection(section);
    if (s < 0)
        return {};
    const Block& block = m_blocks[s];
    const qsizetype k = FindKey(block, key);
    if (k < 0)
        return {};
    const QString v = ValueOf(block.lines[k]);
    // A key that is found but empty returns a non-null empty string, while a missing one returns a
    // null string, so callers can tell the two apart.
    return v.isNull() ? QStringLiteral("") : v;
}

bool IniFile::HasSection(const QString& section) const {
    Refresh();
    return FindSection(section) >= 0;
}

QStringList IniFile::SectionNames() const {
    Refresh();
    QStringList names;
    // Block 0 has no section line and is skipped. Duplicate sections are listed each time they
    // occur.
    for (qsizetype b = 1; b < m_blocks.size(); ++b)
        names.append(m_blocks[b].lines.first().name);
    return names;
}

QStringList IniFile::KeyNames(const QString& section) const {
    Refresh();
    QStringList names;
    const qsizetype s = FindSection(section);
    if (s < 0)
        return names;
    for (const Line& line : m_blocks[s].lines) {
        if (line.kind == Line::Kind::Key)
            names.append(line.name);
    }
    return names;
}

// The file is saved once per call. Inside a batch, Save only marks the change unsaved.
bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    Refresh();
    Put(section, key, value);
    return Save();
}

bool IniFile::SetValues(const QString& section, const QList<std::pair<QString, QString>>& keyValues) {
    Refresh();
    for (const auto& [key, value] : keyValues)
        Put(section, key, value);
    return Save();
}

void IniFile::Put(const QString& section, const QString& key, const QString& value) {
    Line entry;
    // The key is encoded as passed, so blanks around it stay in raw, while name holds the trimmed
    // form used for lookup.
    entry.raw = Encode(key) + '=' + Encode(OneLine(value));
    entry.lineEnd = kCrLf;
    entry.kind = Line::Kind::Key;
    entry.name = BlanksTrimmed(key);
    entry.valueStart = entry.raw.indexOf('=') + 1;
    const qsizetype s = FindSection(section);
    if (s < 0) {
        Line head;
        // A mark is written only when this section line is the first line of the whole file.
        head.raw = (IsEmpty() && m_utf8 ? kUtf8Bom : QByteArray()) + '[' + Encode(section) + ']';
        head.lineEnd = kCrLf;
        head.kind = Line::Kind::Section;
        head.name = BlanksTrimmed(section);
        // A last line with no line end gets CRLF, so the new section line does not join it.
        if (Line* last = LastLine(); last && last->lineEnd.isEmpty())
            last->lineEnd = kCrLf;
        // The new block's index is known, so the section map is updated in place rather than
        // rebuilt.
        m_sectionBlocks.insert(head.name.toCaseFolded(), m_blocks.size());
        Block block;
        block.lines = {std::move(head), std::move(entry)};
        m_blocks.append(std::move(block));
        return;
    }
    Block& block = m_blocks[s];
    const qsizetype k = FindKey(block, key);
    // valueStart keeps everything through the '=', so only the bytes after it change.
    if (k >= 0) {
        Line& line = block.lines[k];
        // Keep the key's own spelling and whatever stood before the "=".
        line.raw = line.raw.left(line.valueStart) + Encode(OneLine(value));
        return;
    }
    // A new key goes after the section's last non-blank line; only blank lines move, so the key index
    // stays right.
    qsizetype insertAt = block.lines.size();
    // Walks back over trailing blank lines but never past the section line at index 0. For
    // example, with [header, a=1, "", ""] the new key goes in at index 2.
    while (insertAt - 1 > 0 && Trimmed(block.lines[insertAt - 1].raw).isEmpty())
        --insertAt;
    if (block.lines[insertAt - 1].lineEnd.isEmpty())
        block.lines[insertAt - 1].lineEnd = kCrLf;
    // FindKey above has just built the map, so adding the new index keeps it complete.
    block.keys.insert(entry.name.toCaseFolded(), insertAt);
    block.lines.insert(insertAt, std::move(entry));
}

bool IniFile::RemoveSection(const QString& section) {
    const QString name = BlanksTrimmed(section);
    return RemoveSections(
        [&name](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; });
}

// Every block whose section matches is removed, duplicates included. When nothing matched, it
// returns true without writing.
bool IniFile::RemoveSections(const std::function<bool(const QString& section)>& matches) {
    Refresh();
    const qsizetype before = m_blocks.size();
    m_blocks.removeIf([&](const Block& b) {
        return !b.lines.isEmpty() && b.lines.first().kind == Line::Kind::Section &&
               matches(b.lines.first().name);
    });
    if (m_blocks.size() == before)
        return true;
    m_sectionBlocksValid = false;
    return Save();
}

void IniFile::BeginBatch() {
    ++m_batchDepth;
}

// The depth never drops below zero. Only the outermost EndBatch saves, and only when a write was
// deferred.
bool IniFile::EndBatch() {
    if (m_batchDepth > 0)
        --m_batchDepth;
    return m_batchDepth > 0 || !m_unsaved || Save();
}

// Inside a batch, changes are only marked unsaved, which also stops Refresh from reparsing over
// them.
bool IniFile::Save() {
    if (m_batchDepth > 0) {
        m_unsaved = true;
        return true;
    }
    m_unsaved = false;
    // The total size is counted first, so the output buffer is allocated once.
    qsizetype size = 0;
    for (const Block& b : m_blocks) {
        for (const Line& l : b.lines)
            size += l.raw.size() + l.lineEnd.size();
    }
    QByteArray bytes;
    bytes.reserve(size);
    for (const Block& b : m_blocks) {
        for (const Line& l : b.lines)
            bytes.append(l.raw).append(l.lineEnd);
    }
    // Read as UTF-8, written as the Windows programs read it; the parsed copy is then the disk's no more.
    if (m_unmarkedUtf8)
        bytes = ToWindows1251(QString::fromUtf8(bytes));
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    // A read-only folder may still hold a writable file.
    m_error.clear();
    // true allows the in-place write when the folder refuses the temporary file but the file
    // itself is writable.
    if (!WriteFileAtomically(m_path, bytes, &m_error, true)) {
        m_loaded = false; // the disk holds the truth; re-read it next time
        return false;
    }
    // Taking the stamp of the file just written keeps the next Refresh from reparsing this
    // program's own save.
    m_stamp = CurrentStamp();
    if (m_unmarkedUtf8)
        m_loaded = false;
    return true;
}
