// SPDX-License-Identifier: MIT

#include "platform/files/IniFile.h"

#include "platform/files/FileReplacement.h"
#include "platform/files/PathBytes.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SharedFolderLinks.h"

#include <QByteArrayView>
#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace vexlo {

namespace {

constexpr int MaxValueLength = 2047;

QByteArrayView trimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// One line of the content: its text without the line ending, and where the
// line (ending included) lies in the content.
struct Line {
    QByteArrayView text;
    qsizetype begin;
    qsizetype end;
};

// Calls visit for each line in order until it answers false.
template <typename Visit>
void forEachLine(const QByteArray& content, Visit visit)
{
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype nl = content.indexOf('\n', start);
        const qsizetype end = nl < 0 ? content.size() : nl + 1;
        qsizetype textEnd = nl < 0 ? content.size() : nl;
        if (nl >= 0 && textEnd > start && content[textEnd - 1] == '\r')
            --textEnd;
        if (!visit(Line{QByteArrayView(content).sliced(start, textEnd - start), start, end}))
            return;
        start = end;
    }
}

// The section name when the line is a section header.
std::optional<QByteArrayView> sectionName(QByteArrayView text)
{
    const QByteArrayView t = trimBlanks(text);
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(t.sliced(1, close - 1));
}

struct KeyLine {
    QByteArrayView key;
    QByteArrayView value;
};

std::optional<KeyLine> keyLine(QByteArrayView text)
{
    const QByteArrayView t = trimBlanks(text);
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{trimBlanks(t.first(eq)), trimBlanks(t.sliced(eq + 1))};
}

QString foldedName(QByteArrayView name)
{
    return QString::fromUtf8(name).toCaseFolded();
}

bool sameSection(QByteArrayView name, const QString& wanted)
{
    return QString::fromUtf8(name).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Index of each wanted key by its folded name; the first of duplicates wins.
QHash<QString, int> keyIndex(const QStringList& keys)
{
    QHash<QString, int> index;
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        index.insert(keys[i].toCaseFolded(), static_cast<int>(i));
    return index;
}

QString decodeValue(QByteArrayView raw)
{
    if (raw.size() >= 2 && isQuote(raw.front()) && raw.back() == raw.front())
        raw = raw.sliced(1, raw.size() - 2);
    return TextFromBytes(raw).left(MaxValueLength);
}

// What a value must be written as so that reading gives it back: between
// double quotes when trimming would eat blanks at its ends or when it is
// itself enclosed in quotes that reading would strip.
QByteArray encodeValue(const QString& value)
{
    const QByteArray bytes = BytesFromText(value);
    if (bytes.isEmpty())
        return bytes;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool enclosed = bytes.size() >= 2 && isQuote(bytes.front()) && bytes.back() == bytes.front();
    if (blank(bytes.front()) || blank(bytes.back()) || enclosed)
        return '"' + bytes + '"';
    return bytes;
}

bool startsWith(QByteArrayView content, QByteArrayView mark)
{
    return content.size() >= mark.size() && content.first(mark.size()) == mark;
}

// Text from UTF-16 units in the given byte order; nothing when the bytes are
// no whole number of units or hold what the text kept from other files
// could not give back as it was.
std::optional<QByteArray> fromUtf16(QByteArrayView units, bool bigEndian)
{
    if (units.size() % 2 != 0)
        return std::nullopt;
    QString text(units.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto* unit = reinterpret_cast<const uchar*>(units.data()) + 2 * i;
        text[i] = QChar(bigEndian ? qFromBigEndian<quint16>(unit) : qFromLittleEndian<quint16>(unit));
    }
    QByteArray bytes = BytesFromText(text);
    if (TextFromBytes(bytes) != text)
        return std::nullopt; // a surrogate without its other half
    return bytes;
}

QByteArray toUtf16(const QByteArray& bytes, bool bigEndian)
{
    const QString text = TextFromBytes(bytes);
    QByteArray units(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        auto* unit = reinterpret_cast<uchar*>(units.data()) + 2 * i;
        if (bigEndian)
            qToBigEndian<quint16>(text[i].unicode(), unit);
        else
            qToLittleEndian<quint16>(text[i].unicode(), unit);
    }
    return units;
}

// Text in units of two or four bytes without its mark: a zero in at least
// half of the byte pairs of the first line, always at the same place in the
// pair, as ASCII text gives in UTF-16 and UTF-32. A zero byte here and there
// in a line of text is nothing of the kind, and is kept like any byte not
// understood. The first line (the first two, when the first is a lone line
// break or one character) is never one a save rewrites, so a file reads
// alike before and after every save. A file with no line break at all is
// read with the one its first save ends its line with: a lone byte would
// otherwise be judged alone now and beside that line break afterwards.
bool looksWiderThanBytes(QByteArrayView content)
{
    QByteArray ended;
    if (!content.contains('\n')) {
        ended = content.toByteArray() + '\n';
        content = ended;
    }
    const qsizetype lineEnd = content.indexOf('\n', std::min<qsizetype>(2, content.size()));
    const QByteArrayView firstLine = lineEnd < 0 ? content : content.first(lineEnd);
    const qsizetype pairs = firstLine.size() / 2;
    if (pairs == 0)
        return false;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i + 1 < firstLine.size(); i += 2) {
        evenZeros += firstLine[i] == '\0';
        oddZeros += firstLine[i + 1] == '\0';
    }
    return 2 * std::max(evenZeros, oddZeros) >= pairs;
}

} // namespace

IniWriteError::IniWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()),
      path_(path)
{
}

IniRefusal::IniRefusal(const QString& message) : std::runtime_error(message.toStdString()) {}

bool HoldsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

IniFile::IniFile(QString path) : path_(std::move(path))
{
    if (ReachedThroughForeignLink(path_)) {
        source_ = Source::ForeignLink;
        return;
    }
    RegularFile file(path_);
    switch (file.status()) {
    case RegularFile::Status::Missing:
        source_ = Source::Missing;
        return;
    case RegularFile::Status::NotRegular:
        source_ = Source::NotRegular;
        return;
    case RegularFile::Status::Unreadable:
        source_ = Source::Unreadable;
        return;
    case RegularFile::Status::Open:
        break;
    }
    if (file.size() > MaxSize) {
        source_ = Source::TooLarge;
        return;
    }
    // A link planted between the look and the opening is caught here.
    if (ReachedThroughForeignLink(path_)) {
        source_ = Source::ForeignLink;
        return;
    }
    std::optional<QByteArray> content = file.readAll(MaxSize);
    if (!content) {
        source_ = Source::Unreadable; // a read failed, or the file grew past the bound meanwhile
        return;
    }
    if (!decode(std::move(*content))) {
        source_ = Source::UnknownEncoding;
        return;
    }
    source_ = Source::Read;
    const qsizetype nl = content_.indexOf('\n');
    if (nl > 0 && content_[nl - 1] == '\r')
        newline_ = "\r\n";
}

bool IniFile::decode(QByteArray raw)
{
    const QByteArrayView utf8Mark("\xEF\xBB\xBF");
    const QByteArrayView littleMark("\xFF\xFE");
    const QByteArrayView bigMark("\xFE\xFF");
    if (startsWith(raw, QByteArrayView("\xFF\xFE\0\0", 4)) || startsWith(raw, QByteArrayView("\0\0\xFE\xFF", 4)))
        return false; // UTF-32
    if (startsWith(raw, littleMark) || startsWith(raw, bigMark)) {
        encoding_ = startsWith(raw, bigMark) ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
        byteOrderMark_ = raw.first(2);
        std::optional<QByteArray> text =
            fromUtf16(QByteArrayView(raw).sliced(2), encoding_ == Encoding::Utf16BigEndian);
        if (!text)
            return false;
        content_ = std::move(*text);
    } else {
        if (startsWith(raw, utf8Mark)) {
            byteOrderMark_ = raw.first(3);
            raw.remove(0, 3);
        }
        content_ = std::move(raw);
    }
    return encoding_ != Encoding::Utf8 || !looksWiderThanBytes(content_);
}

std::vector<std::optional<QString>> IniFile::readStrings(const QString& section, const QStringList& keys) const
{
    std::vector<std::optional<QString>> values(static_cast<std::size_t>(keys.size()));
    const QHash<QString, int> wanted = keyIndex(keys);
    bool inSection = false;
    ++passes_;
    forEachLine(content_, [&](const Line& line) {
        if (const auto name = sectionName(line.text)) {
            if (inSection)
                return false; // only the first matching section counts
            inSection = sameSection(*name, section);
            return true;
        }
        if (!inSection)
            return true;
        if (const auto entry = keyLine(line.text)) {
            const auto found = wanted.constFind(foldedName(entry->key));
            if (found != wanted.cend() && !values[static_cast<std::size_t>(*found)])
                values[static_cast<std::size_t>(*found)] = decodeValue(entry->value);
        }
        return true;
    });
    return values;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    return readStrings(section, {key}).front().value_or(fallback);
}

void IniFile::refuseToReplace() const
{
    const QString prefix = QStringLiteral("Le fichier de paramètres %1 ").arg(path_);
    const QString suffix = QStringLiteral(" : il n'a pas été remplacé et vos paramètres ne sont pas enregistrés.");
    switch (source_) {
    case Source::Missing:
    case Source::Read:
        return;
    case Source::NotRegular:
        throw IniRefusal(prefix + QStringLiteral("n'est pas un fichier ordinaire") + suffix);
    case Source::TooLarge:
        throw IniRefusal(prefix + QStringLiteral("dépasse %1 Mo").arg(MaxSize / (1024 * 1024)) + suffix);
    case Source::Unreadable:
        throw IniRefusal(prefix + QStringLiteral("ne peut pas être lu") + suffix);
    case Source::UnknownEncoding:
        throw IniRefusal(prefix + QStringLiteral("est dans un codage que ce programme ne sait pas lire") + suffix);
    case Source::ForeignLink:
        throw IniRefusal(prefix + QStringLiteral("est un lien posé par un autre utilisateur dans un dossier partagé")
                         + suffix);
    }
}

void IniFile::writeStrings(const QString& section, const std::vector<std::pair<QString, QString>>& entries)
{
    // The file may have been missing when it was read, and a link put in its
    // place since.
    if (ReachedThroughForeignLink(path_))
        source_ = Source::ForeignLink;
    refuseToReplace();
    QStringList keys;
    qsizetype added = 0;
    for (const auto& [key, value] : entries) {
        if (HoldsLineBreak(value))
            throw IniRefusal(QStringLiteral("La valeur de %1 contient un saut de ligne : vos paramètres ne sont pas "
                                            "enregistrés.")
                                 .arg(key));
        keys << key;
        added += key.size() + value.size() * 3 + 8;
    }
    const QHash<QString, int> wanted = keyIndex(keys);
    std::vector<bool> written(entries.size(), false);

    QByteArray out;
    out.reserve(content_.size() + added + section.size() + 8);
    const auto entryLine = [&](std::size_t i) {
        return entries[i].first.toUtf8() + '=' + encodeValue(entries[i].second);
    };
    const auto endLastLine = [&] {
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += newline_;
    };
    const auto addMissing = [&] {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!written[i]) {
                endLastLine();
                out += entryLine(i) + newline_;
                written[i] = true;
            }
    };

    enum class Where { Before, Inside, After } where = Where::Before;
    // Blank lines at the end of the section go after the keys added to it.
    qsizetype blanksFrom = -1;
    bool lastLineBlank = true;
    ++passes_;
    forEachLine(content_, [&](const Line& line) {
        const QByteArrayView whole = QByteArrayView(content_).sliced(line.begin, line.end - line.begin);
        lastLineBlank = trimBlanks(line.text).isEmpty();
        if (const auto name = sectionName(line.text)) {
            if (where == Where::Inside) {
                addMissing();
                if (blanksFrom >= 0)
                    out += QByteArrayView(content_).sliced(blanksFrom, line.begin - blanksFrom);
                blanksFrom = -1;
                where = Where::After;
            } else if (where == Where::Before && sameSection(*name, section)) {
                where = Where::Inside;
            }
            out += whole;
            return true;
        }
        if (where != Where::Inside) {
            out += whole;
            return true;
        }
        if (lastLineBlank) {
            if (blanksFrom < 0)
                blanksFrom = line.begin;
            return true;
        }
        if (blanksFrom >= 0)
            out += QByteArrayView(content_).sliced(blanksFrom, line.begin - blanksFrom);
        blanksFrom = -1;
        if (const auto entry = keyLine(line.text)) {
            const auto found = wanted.constFind(foldedName(entry->key));
            if (found != wanted.cend() && !written[static_cast<std::size_t>(*found)]) {
                const auto i = static_cast<std::size_t>(*found);
                written[i] = true;
                // A value given back as it was read keeps its line as it is,
                // with its bytes, its spelling and its quotes.
                if (decodeValue(entry->value) == entries[i].second) {
                    out += whole;
                    return true;
                }
                out += entryLine(i);
                out += QByteArrayView(content_).sliced(line.begin + line.text.size(),
                                                       line.end - line.begin - line.text.size());
                return true;
            }
        }
        out += whole;
        return true;
    });
    if (where == Where::Inside) {
        addMissing();
        if (blanksFrom >= 0)
            out += QByteArrayView(content_).sliced(blanksFrom);
    } else if (where == Where::Before) {
        endLastLine();
        if (!lastLineBlank)
            out += newline_;
        out += '[' + section.toUtf8() + ']' + newline_;
        addMissing();
    }
    replaceFile(out);
    content_ = std::move(out);
    source_ = Source::Read;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    writeStrings(section, {{key, value}});
}

void IniFile::replaceFile(const QByteArray& content)
{
    // No direct-write fallback: writing over the file in place could leave
    // half of it behind if the program stopped on the way.
    const QByteArray body =
        encoding_ == Encoding::Utf8 ? content : toUtf16(content, encoding_ == Encoding::Utf16BigEndian);
    if (!ReplaceFileContent(path_, byteOrderMark_ + body))
        throw IniWriteError(path_);
    ++rewrites_;
}

} // namespace vexlo
