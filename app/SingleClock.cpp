// SPDX-License-Identifier: MIT

#include "app/SingleClock.h"

#include "platform/files/PathBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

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

} // namespace

QString SingleClock::NameFor(const QString& settingsPath)
{
    const QByteArray hash =
        QCryptographicHash::hash(PathBytes(canonicalSettingsPath(settingsPath)), QCryptographicHash::Sha256);
    return QStringLiteral("vexlo-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash.toHex().left(32)));
}

SingleClock::SingleClock(const QString& settingsPath, QObject* parent) : QObject(parent)
{
    const QByteArray name = NameFor(settingsPath).toLatin1();
    // Twice: a clock that was ending when the name was first tried has let it go.
    for (int attempt = 0; attempt < 2; ++attempt) {
        listener_ = ListenOnAbstractName(name);
        if (listener_.valid()) {
            callers_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read, this);
            connect(callers_, &QSocketNotifier::activated, this, &SingleClock::answerCallers);
            return;
        }
        // A name held by someone else's program is not one of our clocks.
        if (CallAbstractName(name, AnswerWaitMs).startsWith("ok")) {
            first_ = false;
            return;
        }
    }
    // Neither the name nor a clock behind it: start all the same, unguarded,
    // rather than leave the user without a clock.
}

void SingleClock::answerCallers()
{
    // Each connection ends here, whoever called: a caller keeps nothing of
    // the clock's alive.
    while (const UniqueFd caller = AcceptCaller(listener_.get())) {
        // Anyone may find the name; someone else's program learns nothing
        // from it, not even that a clock runs.
        if (!PeerIsThisUser(caller.get()))
            continue;
        // Three bytes always fit a new connection's buffer, so the answer has
        // left when the socket closes, and the caller reads it before the end.
        [[maybe_unused]] const ssize_t sent = ::send(caller.get(), "ok\n", 3, MSG_NOSIGNAL);
        emit forwardRequested();
    }
}

} // namespace vexlo
