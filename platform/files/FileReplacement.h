// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

namespace vexlo {

// Replaces the content of the file at path (the file a symbolic link leads
// to, when path is one) with content, through a new file beside it that is
// renamed over it once every byte of it is known to be on the disk: written,
// synced and closed, each step checked. Answers false when any step failed;
// the file is then as it was and the new file is gone. A new file takes the
// old file's permissions, or the usual ones for a file that did not exist.
// A link another user put in a shared folder is never written through
// (ReachedThroughForeignLink): false, and nothing is touched.
//
// Before writing, removes the new files that earlier replacements of the same
// file left behind when their program was stopped half-way; a new file in use
// by a running replacement is left alone.
bool ReplaceFileContent(const QString& path, const QByteArray& content);

// The names such new files take beside "<name>": "<name>.enregistrement-XXXXXX".
QString ReplacementFilePrefix(const QString& fileName);

} // namespace vexlo
