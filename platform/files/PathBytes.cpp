// SPDX-License-Identifier: MIT

#include "platform/files/PathBytes.h"

#include <sys/stat.h>

namespace vexlo {

namespace {

// Turns bytes into text and back without loss. Runs of valid UTF-8 are decoded as usual, and a
// byte b that fits no valid sequence is stored as the lone low surrogate 0xDC00 + b, so 0xE9
// becomes U+DCE9. The way back looks for such surrogates, emits their bytes again and encodes the
// text between them as UTF-8. The two path tests use the same conversion, so a name that is not
// UTF-8 still reaches the system with its own bytes.
constexpr char16_t KeptByteBase = 0xDC00;

// A low surrogate alone, not the second half of a pair.
bool isKeptByte(const QString& text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    // Bytes below 0x80 are always valid, so kept ones start at 0x80. A low surrogate after a high
    // one belongs to a character beyond U+FFFF and must stay with it.
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at the start of bytes, 0 when none.
qsizetype validSequence(QByteArrayView bytes)
{
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = b(0);
    qsizetype length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards only codes past U+10FFFF, so
    // both fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        // For 0xC3 0xA9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        code = (code << 6) | (b(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not text.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QString TextFromBytes(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        // Runs of valid text are decoded at once; only the bad bytes one by one.
        qsizetype end = i;
        while (end < bytes.size()) {
            const qsizetype n = validSequence(bytes.sliced(end));
            if (n == 0)
                break;
            end += n;
        }
        if (end > i)
            text += QString::fromUtf8(bytes.sliced(i, end - i));
        if (end < bytes.size()) {
            text += QChar(static_cast<char16_t>(KeptByteBase + static_cast<unsigned char>(bytes[end])));
            // Stepping over one byte only lets a valid character right behind a bad byte be found:
            // 0xE2 0x41 gives U+DCE2, then "A".
            ++end;
        }
        i = end;
    }
    return text;
}

QByteArray BytesFromText(const QString& text)
{
    if (!HoldsKeptBytes(text))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isKeptByte(text, i))
            continue;
        bytes += QStringView(text).sliced(start, i - start).toUtf8();
        bytes += static_cast<char>(text[i].unicode() - KeptByteBase);
        start = i + 1;
    }
    bytes += QStringView(text).sliced(start).toUtf8();
    return bytes;
}

bool HoldsKeptBytes(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isKeptByte(text, i))
            return true;
    return false;
}

bool PathExists(const QString& path)
{
    struct stat info {};
    return ::stat(PathBytes(path).constData(), &info) == 0;
}

bool PathIsFile(const QString& path)
{
    struct stat info {};
    return ::stat(PathBytes(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace vexlo
