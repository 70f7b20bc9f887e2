// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vexlo {

// Text taken from bytes that should be UTF-8 but may not be (a path written
// by an older system in its own code page, say). Every byte that is not part
// of a valid UTF-8 sequence becomes one of the code points U+DC80 to U+DCFF,
// which no valid text holds, so BytesFromText gives the very same bytes back.
QString TextFromBytes(QByteArrayView bytes);

// The bytes of a text made by TextFromBytes, or UTF-8 for any other text.
QByteArray BytesFromText(const QString& text);

// True when the text holds bytes kept from invalid UTF-8.
bool HoldsKeptBytes(const QString& text);

// The bytes to give the system for a path, its invalid bytes kept (where
// QFile::encodeName would lose them).
inline QByteArray PathBytes(const QString& path)
{
    return BytesFromText(path);
}

// True when something exists at the path, named by its bytes.
bool PathExists(const QString& path);

// True when a regular file, or a link to one, is at the path, named by its bytes.
bool PathIsFile(const QString& path);

} // namespace vexlo
