// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vexlo {

// Raised when the file cannot be written; the message is "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& path);
    QString path() const { return path_; }

private:
    QString path_;
};

// Raised, before anything is written, when a write would lose what the file
// holds or could not be read back as given. The message is in French.
class IniRefusal : public std::runtime_error {
public:
    explicit IniRefusal(const QString& message);
};

// A text holding "\n" or "\r": other readers of the file take either for the
// end of the line, so such a text never goes into the file.
bool HoldsLineBreak(const QString& text);

// An INI file with the private-profile rules: section and key names match
// without regard to letter case, the first matching section and key win,
// values are trimmed of surrounding blanks (and of one pair of enclosing
// quotes), and writing keys rewrites their lines only, keeping every other
// line, section, key and comment byte for byte; a key written with the value
// it already holds keeps its line as it is. Text is UTF-8, or UTF-16 in a
// file that begins with its byte order mark, and is saved as it was read.
// Bytes that are not valid UTF-8 (a path from an older system's code page)
// are kept in the text read (see TextFromBytes) and written back as they were.
//
// Bytes it does not understand, a zero byte among them, are kept as they are
// in the lines a write leaves alone; only a file that is no text of one byte
// per unit (UTF-16 without its mark, UTF-32) is refused.
//
// The file is read once, when the object is made. Only a regular file of at
// most MaxSize bytes is read, and not through a link another user put in a
// shared folder (see ReachedThroughForeignLink); anything else reads as empty
// and is refused by writes, which would otherwise replace it. Each read or write of keys is one
// pass over the content, and each write replaces the file once, through a
// temporary file renamed over it, so the file on disk is always either the
// old one or the new one.
class IniFile {
public:
    static constexpr qint64 MaxSize = 16 * 1024 * 1024;

    enum class Source {
        Missing, // nothing at the path: a write creates the file
        Read,
        NotRegular, // a FIFO, a device, a folder...
        TooLarge,
        Unreadable,
        UnknownEncoding, // UTF-32, UTF-16 without its mark, no text at all
        ForeignLink,     // a link another user put in a shared folder
    };

    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    Source source() const { return source_; }

    // The value, at most 2047 characters; fallback when the key is missing.
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;

    // The values of several keys of one section, in the order of keys;
    // nothing for a missing key.
    std::vector<std::optional<QString>> readStrings(const QString& section, const QStringList& keys) const;

    // Sets the keys, creating the section and the keys when missing, and
    // replaces the file once. A value with blanks at its ends, or that would
    // lose enclosing quotes, is written between double quotes so that it
    // reads back as given. Throws IniRefusal (the file is not one this object
    // may replace, or a value holds a line break) or IniWriteError; the file
    // on disk is then left as it was.
    void writeStrings(const QString& section, const std::vector<std::pair<QString, QString>>& entries);
    void writeString(const QString& section, const QString& key, const QString& value);

    // Work done so far, for tests and measurements: passes over the content
    // and files written.
    int passes() const { return passes_; }
    int rewrites() const { return rewrites_; }

private:
    enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

    bool decode(QByteArray raw);
    void refuseToReplace() const;
    void replaceFile(const QByteArray& content);

    QString path_;
    Source source_ = Source::Missing;
    QByteArray content_;       // after any byte order mark, as UTF-8 with kept bytes
    QByteArray byteOrderMark_; // the mark the file began with, kept as it was
    Encoding encoding_ = Encoding::Utf8;
    QByteArray newline_ = "\n";
    mutable int passes_ = 0;
    int rewrites_ = 0;
};

} // namespace vexlo
