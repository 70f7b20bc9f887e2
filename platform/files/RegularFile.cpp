// SPDX-License-Identifier: MIT

#include "platform/files/RegularFile.h"

#include "platform/files/PathBytes.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

// Opens first and checks afterwards on the descriptor, so type, size and content all belong to the
// same file. Only a regular file keeps its descriptor; otherwise fd_ ends at -1, which readAll and
// the destructor test. readAll continues from the descriptor's current position, so it yields the
// whole content only once.
RegularFile::RegularFile(const QString& path)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
    fd_ = ::open(PathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        status_ = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        status_ = Status::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        status_ = Status::NotRegular;
    } else {
        status_ = Status::Open;
        size_ = info.st_size;
        return;
    }
    ::close(fd_);
    fd_ = -1;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<QByteArray> RegularFile::readAll(qint64 maxBytes)
{
    if (fd_ < 0 || size_ > maxBytes)
        return std::nullopt;
    QByteArray content;
    // The size seen at opening is a first guess: the loop extends the buffer for a longer file,
    // and the last truncate cuts it for a shorter one.
    content.resize(static_cast<qsizetype>(size_));
    qint64 filled = 0;
    for (;;) {
        // One byte of room beyond the limit tells a file that grew from one that did not.
        if (filled == content.size()) {
            if (filled > maxBytes)
                return std::nullopt;
            // With maxBytes and size both 100, the buffer grows to 101: a read of 0 accepts the
            // file, a read of 1 refuses it.
            content.resize(static_cast<qsizetype>(std::min(maxBytes + 1, filled + 65536)));
        }
        const ssize_t got = ::read(fd_, content.data() + filled, static_cast<size_t>(content.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        return std::nullopt;
    content.truncate(static_cast<qsizetype>(filled));
    return content;
}

int RegularFile::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

} // namespace vexlo
