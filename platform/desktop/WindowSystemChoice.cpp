// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystemChoice.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexlo {

WindowSystemChoice ChooseWindowSystem(const QByteArray& qpaPlatform, bool xAnswers, WaylandCompositor compositor)
{
    if (!qpaPlatform.trimmed().isEmpty())
        return {};
    if (compositor == WaylandCompositor::Other)
        return {QByteArrayLiteral("wayland;xcb"), false};
    if (xAnswers)
        return {QByteArrayLiteral("xcb;wayland"), false};
    if (compositor != WaylandCompositor::None)
        return {QByteArrayLiteral("wayland;xcb"), false};
    return {{}, true};
}

WaylandCompositor KindOfCompositor(const QByteArrayList& interfaces)
{
    // Interfaces only mutter and KWin announce to every client.
    for (const QByteArray& interface : interfaces)
        if (interface == "gtk_shell1" || interface.startsWith("org_kde_plasma_"))
            return WaylandCompositor::CarriesXWindows;
    return WaylandCompositor::Other;
}

bool XServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // The library writes a refusing server's reason on the error output; the
    // program says itself what it makes of a refusal.
    std::fflush(stderr);
    const int errorOutput = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errorOutput >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (errorOutput >= 0 && nowhere >= 0)
        ::dup2(errorOutput, STDERR_FILENO);
    if (nowhere >= 0)
        ::close(nowhere);
    if (errorOutput >= 0)
        ::close(errorOutput);
    return answers;
}

namespace {

// A socket connected where the Wayland client library would connect, -1
// when nothing listens there.
int ConnectToCompositor()
{
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty())
        path = QByteArrayLiteral("wayland-0");
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return -1;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// The Wayland wire format: 32-bit words in the machine's own order, a
// message led by its object and by its size and opcode in one word.
void AppendWord(QByteArray& to, quint32 word)
{
    to.append(reinterpret_cast<const char*>(&word), sizeof word);
}

quint32 WordAt(const QByteArray& from, qsizetype at)
{
    quint32 word = 0;
    std::memcpy(&word, from.constData() + at, sizeof word);
    return word;
}

constexpr quint32 DisplayObject = 1, RegistryObject = 2, CallbackObject = 3;

} // namespace

bool WaylandCompositorAnswers()
{
    // A socket the session handed over already.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    const int socket = ConnectToCompositor();
    if (socket < 0)
        return false;
    ::close(socket);
    return true;
}

std::optional<QByteArrayList> WaylandCompositorInterfaces()
{
    const int socket = ConnectToCompositor();
    if (socket < 0)
        return std::nullopt;
    // The registry, then a round trip: the compositor announces every
    // interface before it answers the second request.
    QByteArray requests;
    AppendWord(requests, DisplayObject);
    AppendWord(requests, 12u << 16 | 1u); // get_registry
    AppendWord(requests, RegistryObject);
    AppendWord(requests, DisplayObject);
    AppendWord(requests, 12u << 16 | 0u); // sync
    AppendWord(requests, CallbackObject);
    if (::send(socket, requests.constData(), static_cast<std::size_t>(requests.size()), MSG_NOSIGNAL)
        != requests.size()) {
        ::close(socket);
        return std::nullopt;
    }
    QByteArrayList interfaces;
    QByteArray received;
    bool done = false;
    bool broken = false;
    constexpr int deadlineMs = 3000;
    QElapsedTimer clock;
    clock.start();
    while (!done && !broken) {
        const qint64 left = deadlineMs - clock.elapsed();
        pollfd wait{socket, POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0)
            break;
        char chunk[4096];
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        received.append(chunk, got);
        while (received.size() >= 8) {
            const quint32 object = WordAt(received, 0);
            const quint32 size = WordAt(received, 4) >> 16;
            const quint32 opcode = WordAt(received, 4) & 0xFFFF;
            if (size < 8 || size % 4 != 0) {
                broken = true;
                break;
            }
            if (static_cast<quint32>(received.size()) < size)
                break;
            const QByteArray message = received.left(size);
            received.remove(0, size);
            if (object == RegistryObject && opcode == 0 && size >= 16) {
                // global: its name, its interface as a counted string with
                // its zero, its version.
                const quint32 length = WordAt(message, 12);
                if (length == 0 || 16 + ((length + 3) & ~3u) > size) {
                    broken = true;
                    break;
                }
                interfaces.append(message.mid(16, length - 1));
            } else if (object == CallbackObject && opcode == 0) {
                done = true;
                break;
            } else if (object == DisplayObject && opcode == 0) {
                // The compositor took the requests for an error.
                broken = true;
                break;
            }
        }
    }
    ::close(socket);
    if (!done)
        return std::nullopt;
    return interfaces;
}

const char* NoGraphicalSessionMessage()
{
    return "vexlo : l'horloge a besoin d'une session graphique, mais aucun serveur d'affichage ne répond "
           "(ni X11 par DISPLAY, ni Wayland par WAYLAND_DISPLAY).";
}

namespace {

WaylandCompositor CompositorAtHand()
{
    // A socket handed over serves one connection, the program's own.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return WaylandCompositor::Other;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return WaylandCompositorAnswers() ? WaylandCompositor::Unnamed : WaylandCompositor::None;
    const std::optional<QByteArrayList> interfaces = WaylandCompositorInterfaces();
    // One that takes the connection but says nothing is still there to fall
    // back on, though not to be trusted first.
    if (!interfaces)
        return WaylandCompositorAnswers() ? WaylandCompositor::Unnamed : WaylandCompositor::None;
    return KindOfCompositor(*interfaces);
}

} // namespace

bool SetUpWindowSystem()
{
    const QByteArray userChoice = qgetenv("QT_QPA_PLATFORM");
    if (!userChoice.trimmed().isEmpty())
        return true;
    const WindowSystemChoice choice = ChooseWindowSystem(userChoice, XServerAnswers(), CompositorAtHand());
    if (choice.noGraphicalSession) {
        // Qt would abort with a core dump, as for a fault, where only the
        // session is missing.
        std::fprintf(stderr, "%s\n", NoGraphicalSessionMessage());
        return false;
    }
    qputenv("QT_QPA_PLATFORM", choice.platforms);
    return true;
}

} // namespace vexlo
