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
    if (std::all_of(bytes.cbegin(), bytes.cend(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is taken as a string.
    const QString decoded = utf8(bytes);
    return !utf8.hasError();
}

QString OneLine(QString value) {
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::Stamp IniFile::CurrentStamp() const {
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.inode = static_cast<std::int64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

void IniFile::Refresh() const {
    if (m_unsaved)
        return; // the parsed copy holds writes the file has not seen yet
    const Stamp now = CurrentStamp();
    if (m_loaded && now == m_stamp)
        return;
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
    m_lines.clear();
    m_sectionLinesValid = false;
    m_utf8 = bytes.startsWith(kUtf8Bom);
    m_unmarkedUtf8 = !m_utf8 && IsUnmarkedUtf8(bytes);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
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
        if (m_lines.isEmpty() && m_utf8)
            text = text.sliced(kUtf8Bom.size());
        const QByteArrayView t = Trimmed(text);
        const qsizetype offset = line.raw.size() - text.size();
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            line.kind = Line::Kind::Section;
            line.name = Decode(Trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1)));
        } else if (!t.startsWith(';')) {
            const qsizetype eq = text.indexOf('=');
            if (eq > 0) {
                line.kind = Line::Kind::Key;
                line.name = Decode(Trimmed(text.first(eq)));
                line.valueStart = offset + eq + 1;
            }
        }
        m_lines.append(std::move(line));
    }
}

QString IniFile::Decode(QByteArrayView bytes) const {
    return m_utf8 || m_unmarkedUtf8 ? QString::fromUtf8(bytes) : FromWindows1251(bytes);
}

QByteArray IniFile::Encode(const QString& text) const {
    return m_utf8 || m_unmarkedUtf8 ? text.toUtf8() : ToWindows1251(text);
}

qsizetype IniFile::FindSection(const QString& section) const {
    if (!m_sectionLinesValid) {
        m_sectionLines.clear();
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i].kind != Line::Kind::Section)
                continue;
            const QString name = m_lines[i].name.toCaseFolded();
            if (!m_sectionLines.contains(name))
                m_sectionLines.insert(name, i); // the first of duplicate sections is the one read
        }
        m_sectionLinesValid = true;
    }
    return m_sectionLines.value(BlanksTrimmed(section).toCaseFolded(), -1);
}

void IniFile::InsertLine(qsizetype at, Line line) {
    m_lines.insert(at, std::move(line));
    for (qsizetype& first : m_sectionLines) {
        if (first >= at)
            ++first;
    }
}

qsizetype IniFile::SectionEnd(qsizetype sectionLine) const {
    qsizetype i = sectionLine + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

qsizetype IniFile::FindKey(qsizetype sectionLine, const QString& key) const {
    const QString name = BlanksTrimmed(key);
    const qsizetype end = SectionEnd(sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Kind::Key && m_lines[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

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

QString IniFile::value(const QString& section, const QString& key) const {
    Refresh();
    const qsizetype s = FindSection(section);
    if (s < 0)
        return {};
    const qsizetype k = FindKey(s, key);
    if (k < 0)
        return {};
    const QString v = ValueOf(m_lines[k]);
    return v.isNull() ? QStringLiteral("") : v;
}

bool IniFile::HasSection(const QString& section) const {
    Refresh();
    return FindSection(section) >= 0;
}

QStringList IniFile::SectionNames() const {
    Refresh();
    QStringList names;
    for (const Line& l : m_lines) {
        if (l.kind == Line::Kind::Section)
            names.append(l.name);
    }
    return names;
}

QStringList IniFile::KeyNames(const QString& section) const {
    Refresh();
    QStringList names;
    const qsizetype s = FindSection(section);
    if (s < 0)
        return names;
    const qsizetype end = SectionEnd(s);
    for (qsizetype i = s + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Kind::Key)
            names.append(m_lines[i].name);
    }
    return names;
}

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
    entry.raw = Encode(key) + '=' + Encode(OneLine(value));
    entry.lineEnd = kCrLf;
    entry.kind = Line::Kind::Key;
    entry.name = BlanksTrimmed(key);
    entry.valueStart = entry.raw.indexOf('=') + 1;
    const qsizetype s = FindSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && m_lines.last().lineEnd.isEmpty())
            m_lines.last().lineEnd = kCrLf;
        Line head;
        head.raw = (m_lines.isEmpty() && m_utf8 ? kUtf8Bom : QByteArray()) + '[' + Encode(section) + ']';
        head.lineEnd = kCrLf;
        head.kind = Line::Kind::Section;
        head.name = BlanksTrimmed(section);
        if (m_sectionLinesValid && !m_sectionLines.contains(head.name.toCaseFolded()))
            m_sectionLines.insert(head.name.toCaseFolded(), m_lines.size());
        m_lines.append(head);
        m_lines.append(entry);
        return;
    }
    const qsizetype k = FindKey(s, key);
    if (k >= 0) {
        Line& line = m_lines[k];
        // Keep the key's own spelling and whatever stood before the "=".
        line.raw = line.raw.left(line.valueStart) + Encode(OneLine(value));
        return;
    }
    // A new key goes after the section's last non-blank line.
    qsizetype insertAt = SectionEnd(s);
    while (insertAt - 1 > s && Trimmed(m_lines[insertAt - 1].raw).isEmpty())
        --insertAt;
    if (m_lines[insertAt - 1].lineEnd.isEmpty())
        m_lines[insertAt - 1].lineEnd = kCrLf;
    InsertLine(insertAt, entry);
}

bool IniFile::RemoveSection(const QString& section) {
    Refresh();
    bool removed = false;
    for (qsizetype s = FindSection(section); s >= 0; s = FindSection(section)) {
        m_lines.remove(s, SectionEnd(s) - s);
        m_sectionLinesValid = false;
        removed = true;
    }
    return removed ? Save() : true;
}

bool IniFile::RemoveSections(const std::function<bool(const QString& section)>& matches) {
    Refresh();
    QList<Line> kept;
    kept.reserve(m_lines.size());
    bool removing = false;
    for (Line& line : m_lines) {
        if (line.kind == Line::Kind::Section)
            removing = matches(line.name);
        if (!removing)
            kept.append(std::move(line));
    }
    const bool removed = kept.size() != m_lines.size();
    m_lines = std::move(kept);
    m_sectionLinesValid = false;
    return removed ? Save() : true;
}

void IniFile::BeginBatch() {
    ++m_batchDepth;
}

bool IniFile::EndBatch() {
    if (m_batchDepth > 0)
        --m_batchDepth;
    return m_batchDepth > 0 || !m_unsaved || Save();
}

bool IniFile::Save() {
    if (m_batchDepth > 0) {
        m_unsaved = true;
        return true;
    }
    m_unsaved = false;
    QByteArray bytes;
    for (const Line& l : m_lines)
        bytes += l.raw + l.lineEnd;
    // Read as UTF-8, written as the Windows programs read it; the parsed copy is then the disk's no more.
    if (m_unmarkedUtf8)
        bytes = ToWindows1251(QString::fromUtf8(bytes));
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    // A read-only folder may still hold a writable file.
    if (!WriteFileAtomically(m_path, bytes, nullptr, true)) {
        m_loaded = false; // the disk holds the truth; re-read it next time
        return false;
    }
    m_stamp = CurrentStamp();
    if (m_unmarkedUtf8)
        m_loaded = false;
    return true;
}
