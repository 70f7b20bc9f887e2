#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace vexlo {

// Raised when a key cannot be written; the message is "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& path);
    QString path() const { return path_; }

private:
    QString path_;
};

// An INI file with the private-profile rules: section and key names match
// without regard to letter case, the first matching section and key win,
// values are trimmed of surrounding blanks (and of one pair of enclosing
// quotes), and writing one key rewrites that key's line only, keeping every
// other line, section, key and comment byte for byte. Text is UTF-8.
class IniFile {
public:
    // Reads the file if it exists; a missing or unreadable file reads as empty.
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value, at most 2047 characters; fallback when the key is missing.
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;

    // Sets one key, creating the section and the key when missing, and writes
    // the whole file back at once. Throws IniWriteError when the file cannot
    // be written; the file on disk is then left as it was.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QByteArray text;   // without its line ending
        QByteArray ending; // "\n", "\r\n" or empty for a last line without one
    };

    static bool isSectionHeader(const QByteArray& text, QString* name = nullptr);
    static bool splitKey(const QByteArray& text, QString* key, QByteArray* value);
    int findSection(const QString& section) const;
    int sectionEnd(int headerIndex) const;
    int findKey(int headerIndex, const QString& key) const;
    void flush() const;

    QString path_;
    std::vector<Line> lines_;
    QByteArray newline_ = "\n";
    QByteArray byteOrderMark_; // a UTF-8 mark the file began with, kept as it was
};

} // namespace vexlo
