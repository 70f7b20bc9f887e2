// SPDX-License-Identifier: MIT

#include "platform/files/FileReplacement.h"

#include "platform/files/PathBytes.h"
#include "platform/files/SharedFolderLinks.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

namespace {

// The file a chain of symbolic links ends at, so that the link stays a link.
QString finalTarget(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

bool writeAll(int fd, const QByteArray& content)
{
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, static_cast<size_t>(content.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false; // a full disk, the size limit, an input/output error...
        }
        if (n == 0)
            return false;
        written += n;
    }
    return true;
}

mode_t newFileMode(const QByteArray& target)
{
    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes what an interrupted replacement left in the folder. A replacement
// holds a lock on its new file from creation to rename: a file whose lock
// can be taken has no running replacement behind it.
void removeLeftovers(const QByteArray& folder, const QByteArray& prefix)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

QString ReplacementFilePrefix(const QString& fileName)
{
    return fileName + QStringLiteral(".enregistrement-");
}

bool ReplaceFileContent(const QString& path, const QByteArray& content)
{
    if (ReachedThroughForeignLink(path))
        return false;
    const QFileInfo target(finalTarget(path));
    const QByteArray targetBytes = PathBytes(target.absoluteFilePath());
    const QByteArray folder = PathBytes(target.absolutePath());
    const QByteArray prefix = PathBytes(ReplacementFilePrefix(target.fileName()));
    removeLeftovers(folder, prefix);

    QByteArray temporary = folder + '/' + prefix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto fail = [&] {
        ::unlink(temporary.constData());
        ::close(fd);
        return false;
    };
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd, newFileMode(targetBytes)) != 0 || !writeAll(fd, content)
        || ::fsync(fd) != 0)
        return fail();
    // The lock stays until the rename: closing drops it, and the file has
    // been synced, so nothing is left for close to report but its own error.
    if (::rename(temporary.constData(), targetBytes.constData()) != 0)
        return fail();
    ::close(fd);
    // The rename itself reaches the disk with the folder.
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace vexlo
