// SPDX-License-Identifier: MIT

#include "platform/files/SharedFolderLinks.h"

#include "platform/files/PathBytes.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

namespace {

// The links the system follows before it gives up (ELOOP).
constexpr int MaxLinkDepth = 40;

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

// A folder where other users may create entries and only an entry's owner may
// remove it: the sticky bit, and writing open to the group or to everyone.
bool isSharedStickyFolder(const QByteArray& folder)
{
    struct stat info {};
    if (::stat(folder.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) && (info.st_mode & (S_IWGRP | S_IWOTH));
}

QByteArray linkTarget(const QByteArray& link, qsizetype size)
{
    QByteArray target(size > 0 ? size + 1 : 4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length < 0 || length >= target.size())
        return {}; // gone, or changed since it was looked at
    target.truncate(length);
    return target;
}

} // namespace

bool ReachedThroughForeignLink(const QString& path)
{
    QByteArray current = PathBytes(path);
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat link {};
        if (::lstat(current.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return false;
        const QByteArray folder = folderOf(current);
        if (link.st_uid != ::geteuid() && isSharedStickyFolder(folder))
            return true;
        const QByteArray target = linkTarget(current, link.st_size);
        if (target.isEmpty())
            return true; // changed under our eyes: not to be trusted
        current = target.startsWith('/') ? target : folder + '/' + target;
    }
    return false; // the system refuses such a chain itself
}

} // namespace vexlo
