/*
 * Keeps the file as a list of raw lines, each with its own ending, and parses a line again
 * whenever a search passes it, so untouched lines go back byte for byte. The constructor reads the
 * file once; reads and writes then work on that list, looking for the section header first and for
 * the key inside that section next. A write changes the list in memory and then flushes the whole
 * of it to disk.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace vexlo {

namespace {

constexpr int MaxValueLength = 2047;

QByteArray trimBlanks(const QByteArray& text)
{
    int from = 0;
    int to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.mid(from, to - from);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniWriteError::IniWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()), path_(path)
{
}

IniFile::IniFile(QString path) : path_(std::move(path))
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    qsizetype start = 0;
    if (content.startsWith("\xEF\xBB\xBF")) {
        byteOrderMark_ = content.left(3);
        start = 3;
    }
    bool endingChosen = false;
    while (start < content.size()) {
        const qsizetype nl = content.indexOf('\n', start);
        if (nl < 0) {
            // Only a last line without a line feed gets an empty ending; a file that ends in one
            // adds no extra line here.
            lines_.push_back({content.mid(start), {}});
            break;
        }
        // For "a=1\r\n" nl is 4 and the text ends at 3. The test against start keeps an empty
        // first line from reading before the content.
        const bool crlf = nl > start && content[nl - 1] == '\r';
        const qsizetype textEnd = crlf ? nl - 1 : nl;
        lines_.push_back({content.mid(start, textEnd - start), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        // The first line's ending becomes the one for lines added later, even where the file mixes
        // both kinds.
        if (!endingChosen) {
            newline_ = lines_.back().ending;
            endingChosen = true;
        }
        start = nl + 1;
    }
}

// Text after the closing bracket is ignored, and blanks inside the brackets are trimmed: "[ Main ]
// x" names Main.
bool IniFile::isSectionHeader(const QByteArray& text, QString* name)
{
    const QByteArray t = trimBlanks(text);
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return false;
    if (name)
        *name = QString::fromUtf8(trimBlanks(t.mid(1, close - 1)));
    return true;
}

bool IniFile::splitKey(const QByteArray& text, QString* key, QByteArray* value)
{
    const QByteArray t = trimBlanks(text);
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return false;
    // Only the first equals sign divides, so "a=b=c" gives key a and value b=c.
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return false;
    *key = QString::fromUtf8(trimBlanks(t.left(eq)));
    if (value)
        *value = trimBlanks(t.mid(eq + 1));
    return true;
}

int IniFile::findSection(const QString& section) const
{
    QString name;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (isSectionHeader(lines_[i].text, &name) && sameName(name, section))
            return static_cast<int>(i);
    return -1;
}

// Answers the index one past the section's last line: the next header, or the number of lines.
int IniFile::sectionEnd(int headerIndex) const
{
    std::size_t i = static_cast<std::size_t>(headerIndex) + 1;
    while (i < lines_.size() && !isSectionHeader(lines_[i].text))
        ++i;
    return static_cast<int>(i);
}

int IniFile::findKey(int headerIndex, const QString& key) const
{
    const int end = sectionEnd(headerIndex);
    QString name;
    for (int i = headerIndex + 1; i < end; ++i)
        if (splitKey(lines_[static_cast<std::size_t>(i)].text, &name, nullptr) && sameName(name, key))
            return i;
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const int header = findSection(section);
    if (header < 0)
        return fallback;
    const int index = findKey(header, key);
    if (index < 0)
        return fallback;
    QString name;
    QByteArray raw;
    splitKey(lines_[static_cast<std::size_t>(index)].text, &name, &raw);
    // Blanks inside the quotes survive, since trimming came earlier. The size test keeps a lone
    // quote as the value.
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.mid(1, raw.size() - 2);
    // Cut after decoding, so the limit counts UTF-16 units, not bytes of the file.
    return QString::fromUtf8(raw).left(MaxValueLength);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    std::vector<Line> before = lines_;
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();
    const int header = findSection(section);
    if (header >= 0) {
        const int index = findKey(header, key);
        if (index >= 0) {
            // The line keeps its ending, but its key takes the caller's spelling and blanks around
            // the equals sign go.
            lines_[static_cast<std::size_t>(index)].text = entry;
        } else {
            // After the section's last non-blank line.
            int at = sectionEnd(header);
            // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, at
            // drops from 3 to 2 and the new key lands before the blank line.
            while (at > header + 1 && trimBlanks(lines_[static_cast<std::size_t>(at - 1)].text).isEmpty())
                --at;
            // A last line without an ending would run together with the new entry. This must come
            // before the insert, which can invalidate the reference.
            Line& previous = lines_[static_cast<std::size_t>(at - 1)];
            if (previous.ending.isEmpty())
                previous.ending = newline_;
            lines_.insert(lines_.begin() + at, Line{entry, newline_});
        }
    } else {
        if (!lines_.empty()) {
            if (lines_.back().ending.isEmpty())
                lines_.back().ending = newline_;
            // One blank line sets the new section apart, unless the file already ends with one.
            if (!trimBlanks(lines_.back().text).isEmpty())
                lines_.push_back({{}, newline_});
        }
        lines_.push_back({'[' + section.toUtf8() + ']', newline_});
        lines_.push_back({entry, newline_});
    }
    try {
        flush();
    } catch (...) {
        // Memory goes back to its former lines, so later reads do not answer a value that was
        // never saved.
        lines_ = std::move(before);
        throw;
    }
}

void IniFile::flush() const
{
    QByteArray content = byteOrderMark_;
    for (const Line& line : lines_)
        content += line.text + line.ending;
    QSaveFile file(path_);
    file.setDirectWriteFallback(true);
    // Tested in this order, so a short write never reaches the commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw IniWriteError(path_);
}

} // namespace vexlo
