#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

// An INI file with the behaviour of the Windows profile-string functions: section and key names match
// without regard to case, the first of duplicate sections or keys wins, a value is at most 254
// characters, and a write changes only the one line it is about — every other byte of the file stays.
// Text is code page 1251 with CR LF line ends. A file that starts with a UTF-8 byte-order mark is read
// and written as UTF-8; one that is valid UTF-8 without the mark (as text editors save) is read as UTF-8
// and written back whole in code page 1251. Every call sees the file as it is on disk now: the parsed copy is
// reused only while the file is unchanged, so several IniFile objects and other processes can share one file.
class IniFile {
public:
    static constexpr int kMaxValueLength = 254;

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The value, or a null QString when the section or key is missing.
    QString value(const QString& section, const QString& key) const;
    // Creates the file, section and key as needed. CR and LF in the value are written as spaces.
    // False when the file cannot be written.
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Several keys of one section in one write of the file, as setValue would leave them one by one.
    bool SetValues(const QString& section, const QList<std::pair<QString, QString>>& keyValues);

    // Between these two calls writes change only the parsed copy; endBatch writes the file once (the
    // disk sync of every single write made a first start and the exit slow). False when it cannot.
    void BeginBatch();
    bool EndBatch();

    // Whether value, written now, would read back as it is: false for a character the file's code page
    // lacks, a line break, blanks or quotes at its ends, or more than kMaxValueLength characters.
    bool Holds(const QString& value) const;

    // The system's reason why the last write failed.
    const QString& ErrorString() const { return m_error; }

    bool HasSection(const QString& section) const;
    QStringList SectionNames() const;
    // Key names of the first section of that name, in file order.
    QStringList KeyNames(const QString& section) const;
    // Removes every section of that name with its keys. False when the file cannot be written.
    bool RemoveSection(const QString& section);
    // Removes, in one pass, every section whose name `matches` accepts. False when it cannot be written.
    bool RemoveSections(const std::function<bool(const QString& section)>& matches);

private:
    struct Line {
        QByteArray raw;     // the bytes as they stand in the file, without the line end
        QByteArray lineEnd; // "\r\n", "\n" or empty for a last line without one
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        QString name; // section or key name, trimmed
        qsizetype valueStart = 0;
    };

    // A section's head with the lines up to the next head. The first block holds the lines before any
    // section and has no head. Keeping each section's lines apart, with its keys found by name, makes
    // writing thousands of keys or sections (a timer profile's rows, a long interval set) linear in the
    // file's size.
    struct Block {
        QList<Line> lines;
        mutable QHash<QString, qsizetype> keys; // case-folded key name -> its first line in the block
        mutable bool keysValid = false;
    };

    struct Stamp {
        bool exists = false;
        std::int64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    void Refresh() const;
    Stamp CurrentStamp() const;
    void Parse(const QByteArray& bytes) const;
    void Put(const QString& section, const QString& key, const QString& value);
    bool Save();

    QString Decode(QByteArrayView bytes) const;
    QByteArray Encode(const QString& text) const;
    bool IsEmpty() const;
    Line* LastLine();
    qsizetype FindSection(const QString& section) const;
    qsizetype FindKey(const Block& block, const QString& key) const;
    QString ValueOf(const Line& line) const;

    QString m_path;
    mutable QList<Block> m_blocks;
    // First block of each section by case-folded name; rebuilt after a parse or a removal.
    mutable QHash<QString, qsizetype> m_sectionBlocks;
    mutable bool m_sectionBlocksValid = false;
    mutable bool m_utf8 = false;
    mutable bool m_unmarkedUtf8 = false;
    mutable Stamp m_stamp;
    mutable bool m_loaded = false;
    QString m_error;
    int m_batchDepth = 0;
    bool m_unsaved = false;
};
