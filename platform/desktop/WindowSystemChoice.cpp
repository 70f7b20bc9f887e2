// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystemChoice.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

bool ChosenPlatformsMayShow(const QByteArray& chosen, const std::function<bool()>& xAnswers,
                            const std::function<bool()>& waylandAnswers)
{
    for (const QByteArray& entry : chosen.split(';')) {
        // The name, without the options after it.
        const QByteArray name = entry.split(':').constFirst().trimmed().toLower();
        if (name.isEmpty())
            continue;
        if (name == "xcb") {
            if (xAnswers())
                return true;
        } else if (name.startsWith("wayland")) {
            if (waylandAnswers())
                return true;
        } else {
            // offscreen, vnc, eglfs and the like: nothing here can tell.
            return true;
        }
    }
    return false;
}

QByteArray QtPlatformArgument(int argc, const char* const* argv)
{
    QByteArray platform;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!argument)
            continue;
        if (std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0) {
            if (++i < argc && argv[i])
                platform = argv[i];
        }
    }
    return platform;
}

WaylandCompositor KindOfCompositor(const WaylandAnnouncement& announced, bool xClientsScaleThemselves)
{
    if (announced.outputScale > 1 && !xClientsScaleThemselves)
        return WaylandCompositor::Other;
    // Interfaces only mutter and KWin announce to every client.
    for (const QByteArray& interface : announced.interfaces)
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

namespace {

// Whole messages from the compositor, until a deadline common to all.
class WireReader {
public:
    WireReader(int socket, int deadlineMs) : socket_(socket), deadlineMs_(deadlineMs) { clock_.start(); }

    // The next message, none once the compositor hung up, broke the format
    // or let the deadline pass.
    std::optional<QByteArray> next()
    {
        for (;;) {
            if (received_.size() >= 8) {
                const quint32 size = WordAt(received_, 4) >> 16;
                if (size < 8 || size % 4 != 0)
                    return std::nullopt;
                if (static_cast<quint32>(received_.size()) >= size) {
                    QByteArray message = received_.left(size);
                    received_.remove(0, size);
                    return message;
                }
            }
            const qint64 left = deadlineMs_ - clock_.elapsed();
            pollfd wait{socket_, POLLIN, 0};
            if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
            if (got <= 0)
                return std::nullopt;
            received_.append(chunk, got);
        }
    }

private:
    int socket_;
    int deadlineMs_;
    QElapsedTimer clock_;
    QByteArray received_;
};

quint32 ObjectOf(const QByteArray& message)
{
    return WordAt(message, 0);
}

quint32 OpcodeOf(const QByteArray& message)
{
    return WordAt(message, 4) & 0xFFFF;
}

// Hands each message to `seen` until the callback given says the round trip
// ended; false if it never does or the compositor took a request for an
// error (or `seen` found a message broken).
template <typename Seen>
bool ReadRoundTrip(WireReader& reader, quint32 callback, Seen seen)
{
    while (const std::optional<QByteArray> message = reader.next()) {
        if (ObjectOf(*message) == callback && OpcodeOf(*message) == 0)
            return true;
        if (ObjectOf(*message) == DisplayObject && OpcodeOf(*message) == 0)
            return false;
        if (!seen(*message))
            return false;
    }
    return false;
}

void AppendString(QByteArray& to, const QByteArray& text)
{
    AppendWord(to, static_cast<quint32>(text.size() + 1));
    to.append(text);
    to.append(QByteArray(4 - text.size() % 4, '\0'));
}

bool SendAll(int socket, const QByteArray& requests)
{
    return ::send(socket, requests.constData(), static_cast<std::size_t>(requests.size()), MSG_NOSIGNAL)
           == requests.size();
}

} // namespace

std::optional<WaylandAnnouncement> WaylandCompositorAnnouncement()
{
    const int socket = ConnectToCompositor();
    if (socket < 0)
        return std::nullopt;
    const auto closing = qScopeGuard([socket] { ::close(socket); });
    // The registry, then a round trip: the compositor announces every
    // interface before it answers the second request.
    QByteArray requests;
    AppendWord(requests, DisplayObject);
    AppendWord(requests, 12u << 16 | 1u); // get_registry
    AppendWord(requests, RegistryObject);
    AppendWord(requests, DisplayObject);
    AppendWord(requests, 12u << 16 | 0u); // sync
    AppendWord(requests, CallbackObject);
    if (!SendAll(socket, requests))
        return std::nullopt;
    WireReader reader(socket, 3000);
    WaylandAnnouncement announced;
    QList<quint32> outputs; // their names in the registry
    const bool announcedAll = ReadRoundTrip(reader, CallbackObject, [&](const QByteArray& message) {
        if (ObjectOf(message) != RegistryObject || OpcodeOf(message) != 0)
            return true;
        // global: its name, its interface as a counted string with its
        // zero, its version.
        if (message.size() < 16)
            return false;
        const quint32 length = WordAt(message, 12);
        const qsizetype versionAt = 16 + ((length + 3) & ~3u);
        if (length == 0 || versionAt + 4 > message.size())
            return false;
        const QByteArray interface = message.mid(16, length - 1);
        // The scale came with the output's second version.
        if (interface == "wl_output" && WordAt(message, versionAt) >= 2)
            outputs.append(WordAt(message, 8));
        announced.interfaces.append(interface);
        return true;
    });
    if (!announcedAll)
        return std::nullopt;
    if (outputs.isEmpty())
        return announced;

    // Each output bound, then a round trip: an output tells its scale as it
    // is bound.
    requests.clear();
    const quint32 firstOutput = CallbackObject + 1;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        QByteArray arguments;
        AppendWord(arguments, outputs[i]);
        AppendString(arguments, QByteArrayLiteral("wl_output"));
        AppendWord(arguments, 2);
        AppendWord(arguments, firstOutput + static_cast<quint32>(i));
        AppendWord(requests, RegistryObject);
        AppendWord(requests, static_cast<quint32>(8 + arguments.size()) << 16 | 0u); // bind
        requests.append(arguments);
    }
    const quint32 scalesTold = firstOutput + static_cast<quint32>(outputs.size());
    AppendWord(requests, DisplayObject);
    AppendWord(requests, 12u << 16 | 0u); // sync
    AppendWord(requests, scalesTold);
    // A compositor that fails here still said what it is: the scale stays 1.
    if (!SendAll(socket, requests))
        return announced;
    int scale = 1;
    const bool told = ReadRoundTrip(reader, scalesTold, [&](const QByteArray& message) {
        const quint32 object = ObjectOf(message);
        if (object >= firstOutput && object < scalesTold && OpcodeOf(message) == 3 && message.size() >= 12)
            scale = std::max(scale, static_cast<int>(WordAt(message, 8)));
        return true;
    });
    if (told)
        announced.outputScale = scale;
    return announced;
}

bool XClientsScaleThemselves()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto disconnecting = qScopeGuard([connection] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection) != 0)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0)
        return false;
    // The resources every client reads, as xrdb keeps them on the first
    // screen's root window.
    const xcb_get_property_cookie_t asked =
        xcb_get_property(connection, 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16384);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, asked, nullptr);
    const auto freeing = qScopeGuard([reply] { std::free(reply); });
    if (!reply)
        return false;
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
    for (const QByteArray& line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed() == "Xft.dpi") {
            bool number = false;
            const double dpi = line.mid(colon + 1).trimmed().toDouble(&number);
            return number && dpi > 96.0;
        }
    }
    return false;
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
    const std::optional<WaylandAnnouncement> announced = WaylandCompositorAnnouncement();
    // One that takes the connection but says nothing is still there to fall
    // back on, though not to be trusted first.
    if (!announced)
        return WaylandCompositorAnswers() ? WaylandCompositor::Unnamed : WaylandCompositor::None;
    // Asked only where the answer matters.
    const bool xScales = announced->outputScale > 1 && XClientsScaleThemselves();
    return KindOfCompositor(*announced, xScales);
}

} // namespace

bool SetUpWindowSystem(int argc, const char* const* argv)
{
    // Where nothing can show the clock, Qt would abort with a core dump, as
    // for a fault, where only the session is missing.
    const auto noSession = [] {
        std::fprintf(stderr, "%s\n", NoGraphicalSessionMessage());
        return false;
    };
    const QByteArray argument = QtPlatformArgument(argc, argv);
    const QByteArray userChoice = argument.trimmed().isEmpty() ? qgetenv("QT_QPA_PLATFORM") : argument;
    // The user's choice stands, unless none of the window systems it names
    // answers.
    if (!userChoice.trimmed().isEmpty())
        return ChosenPlatformsMayShow(userChoice, XServerAnswers, WaylandCompositorAnswers) || noSession();
    const WindowSystemChoice choice = ChooseWindowSystem(userChoice, XServerAnswers(), CompositorAtHand());
    if (choice.noGraphicalSession)
        return noSession();
    qputenv("QT_QPA_PLATFORM", choice.platforms);
    return true;
}

} // namespace vexlo
