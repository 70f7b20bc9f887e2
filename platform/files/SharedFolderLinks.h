// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vexlo {

// True when reaching the file at path goes through a symbolic link that
// another user put in a folder others may write to and whose sticky bit is
// set (a shared folder such as /tmp). Anyone may plant a link there, and
// only its owner may take it away: following it would read, and write with
// this user's rights, whatever file that other user chose. Links of this
// user's own, and links in any other folder, are followed as usual. The whole
// chain of links is looked at, up to the depth the system itself follows.
bool ReachedThroughForeignLink(const QString& path);

} // namespace vexlo
