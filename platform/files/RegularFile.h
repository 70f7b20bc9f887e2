// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vexlo {

// A file opened for reading only when it is a regular file. The opening never
// waits: a FIFO, a device or a folder is recognised from the opened handle
// (so nothing can be swapped in between the check and the reading) and
// refused at once.
class RegularFile {
public:
    enum class Status {
        Open,
        Missing,    // nothing at the path, or a path through something that is no folder
        NotRegular, // a FIFO, a device, a socket or a folder
        Unreadable, // there, but this process may not read it
    };

    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return status_; }
    qint64 size() const { return size_; }

    // The whole content when it holds at most maxBytes; nothing when it holds
    // more (also when it grew since it was opened) or a read fails.
    std::optional<QByteArray> readAll(qint64 maxBytes);

    // Hands the open descriptor over to a reader that will close it.
    int release();

private:
    int fd_ = -1;
    Status status_ = Status::Missing;
    qint64 size_ = 0;
};

} // namespace vexlo
