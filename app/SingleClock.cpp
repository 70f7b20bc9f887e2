// SPDX-License-Identifier: MIT

#include "app/SingleClock.h"

#include "platform/files/PathBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace vexlo {

namespace {

constexpr int AnswerWaitMs = 3000;

// The path with links resolved as far as the disk allows: the file's, else
// its folder's, else the path made absolute.
QString canonicalSettingsPath(const QString& settingsPath)
{
    const QFileInfo file(settingsPath);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + file.fileName();
    return QDir::cleanPath(file.absoluteFilePath());
}

// True when the other end of a connected local socket runs as this user: a
// name held by someone else's program is not one of our clocks.
bool peerIsThisUser(qintptr descriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
}

} // namespace

QString SingleClock::NameFor(const QString& settingsPath)
{
    const QByteArray hash =
        QCryptographicHash::hash(PathBytes(canonicalSettingsPath(settingsPath)), QCryptographicHash::Sha256);
    return QStringLiteral("vexlo-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash.toHex().left(32)));
}

SingleClock::SingleClock(const QString& settingsPath, QObject* parent) : QObject(parent)
{
    const QString name = NameFor(settingsPath);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleClock::answerCallers);
    // Twice: a clock that was ending when the name was first tried has let it go.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (server_->listen(name))
            return;
        if (askRunningClock(name)) {
            first_ = false;
            return;
        }
    }
    // Neither the name nor a clock behind it: start all the same, unguarded,
    // rather than leave the user without a clock.
}

void SingleClock::answerCallers()
{
    while (QLocalSocket* next = server_->nextPendingConnection()) {
        // Each connection ends here, whoever called and however its signals
        // would have come: a caller keeps nothing of the clock's alive.
        const std::unique_ptr<QLocalSocket> caller(next);
        // Anyone may find the name; someone else's program learns nothing
        // from it, not even that a clock runs.
        if (!peerIsThisUser(caller->socketDescriptor()))
            continue;
        // Three bytes always fit a new connection's buffer, so the answer has
        // left when the socket closes, and the caller reads it before the end.
        caller->write("ok\n");
        caller->flush();
        emit forwardRequested();
    }
}

bool SingleClock::askRunningClock(const QString& name) const
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name);
    if (!socket.waitForConnected(AnswerWaitMs) || !peerIsThisUser(socket.socketDescriptor()))
        return false;
    return socket.waitForReadyRead(AnswerWaitMs) && socket.readAll().startsWith("ok");
}

} // namespace vexlo
