// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystemChoice.h"

#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexlo {

WindowSystemChoice ChooseWindowSystem(const QByteArray& qpaPlatform, bool xAnswers, bool waylandAnswers)
{
    if (!qpaPlatform.trimmed().isEmpty())
        return {};
    if (xAnswers)
        return {QByteArrayLiteral("xcb;wayland"), false};
    if (waylandAnswers)
        return {QByteArrayLiteral("wayland;xcb"), false};
    return {{}, true};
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

bool WaylandCompositorAnswers()
{
    // A socket the session handed over already.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty())
        path = QByteArrayLiteral("wayland-0");
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

const char* NoGraphicalSessionMessage()
{
    return "vexlo : l'horloge a besoin d'une session graphique, mais aucun serveur d'affichage ne répond "
           "(ni X11 par DISPLAY, ni Wayland par WAYLAND_DISPLAY).";
}

bool SetUpWindowSystem()
{
    const QByteArray userChoice = qgetenv("QT_QPA_PLATFORM");
    if (!userChoice.trimmed().isEmpty())
        return true;
    const WindowSystemChoice choice = ChooseWindowSystem(userChoice, XServerAnswers(), WaylandCompositorAnswers());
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
