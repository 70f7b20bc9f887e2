// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystemChoice.h"

#include <QHash>
#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace vexlo {

void PrintTo(const WaylandAnnouncement& announced, std::ostream* out)
{
    *out << '{' << announced.interfaces.join(' ').toStdString() << "} at scale " << announced.outputScale;
}

namespace {

TEST(WindowSystemChoice, NativeWaylandFirstExceptWhereTheXWindowManagerCarriesTheClock)
{
    using enum WaylandCompositor;
    struct Case {
        const char* qpaPlatform;
        bool xAnswers;
        WaylandCompositor compositor;
        QByteArray platforms;
        bool noGraphicalSession;
    };
    const Case cases[] = {
        // weston, sway: the compositor itself moves, fades and scales the clock.
        {"", true, Other, "wayland;xcb", false},
        {"", false, Other, "wayland;xcb", false},
        // GNOME, KDE: through XWayland the clock places itself and fades.
        {"", true, CarriesXWindows, "xcb;wayland", false},
        // An X server that refuses this user, a compositor at hand.
        {"", false, CarriesXWindows, "wayland;xcb", false},
        {"", false, Unnamed, "wayland;xcb", false},
        // An X session; a compositor the session does not name stays second.
        {"", true, Unnamed, "xcb;wayland", false},
        {"", true, None, "xcb;wayland", false},
        {"", false, None, {}, true},
        {"  ", false, None, {}, true},
        // The user's choice stands, even where nothing answers.
        {"wayland", true, CarriesXWindows, {}, false},
        {"xcb", true, Other, {}, false},
        {"offscreen", false, None, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.qpaPlatform << "\" X " << c.xAnswers << " compositor "
                                        << static_cast<int>(c.compositor));
        const WindowSystemChoice choice = ChooseWindowSystem(c.qpaPlatform, c.xAnswers, c.compositor);
        EXPECT_EQ(choice.platforms, c.platforms);
        EXPECT_EQ(choice.noGraphicalSession, c.noGraphicalSession);
    }
}

TEST(WindowSystemChoice, TheUsersChoiceMayShowTheClockUnlessNoneOfTheWindowSystemsItNamesAnswers)
{
    struct Case {
        const char* chosen;
        bool xAnswers;
        bool waylandAnswers;
        bool mayShow;
        // The servers asked, in turn: x, w.
        const char* asked;
    };
    const Case cases[] = {
        {"xcb", true, false, true, "x"},
        {"xcb", false, true, false, "x"},
        {"wayland", false, true, true, "w"},
        {"wayland", true, false, false, "w"},
        {"wayland-egl", true, false, false, "w"},
        // Options after the name, spaces, another case.
        {" XCB:nograb ", false, false, false, "x"},
        // In turn, each asked only when its turn comes.
        {"wayland;xcb", true, true, true, "w"},
        {"wayland;xcb", true, false, true, "wx"},
        {"wayland;xcb", false, false, false, "wx"},
        {"xcb;;wayland", false, false, false, "xw"},
        // Platforms nothing here can ask: the user's choice stands.
        {"offscreen", false, false, true, ""},
        {"xcb;vnc", false, false, true, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.chosen << "\" X " << c.xAnswers << " Wayland " << c.waylandAnswers);
        std::string asked;
        const bool mayShow = ChosenPlatformsMayShow(
            c.chosen, [&] { return asked += 'x', c.xAnswers; }, [&] { return asked += 'w', c.waylandAnswers; });
        EXPECT_EQ(mayShow, c.mayShow);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(WindowSystemChoice, QtsPlatformArgumentIsReadAsQtReadsIt)
{
    struct Case {
        std::vector<const char*> arguments;
        const char* platform;
    };
    const Case cases[] = {
        {{"vexlo"}, ""},
        {{"vexlo", "-platform", "xcb"}, "xcb"},
        {{"vexlo", "--platform", "wayland;xcb"}, "wayland;xcb"},
        // The last one given counts.
        {{"vexlo", "-platform", "offscreen", "-platform", "xcb:nograb"}, "xcb:nograb"},
        // A name without its value, and other arguments, name nothing.
        {{"vexlo", "-platform"}, ""},
        {{"vexlo", "-style", "fusion", "-platformtheme", "gtk3", "xcb"}, ""},
        // The program's own name is never read as an argument.
        {{"-platform", "xcb"}, ""},
    };
    for (const Case& c : cases) {
        std::string arguments;
        for (const char* argument : c.arguments)
            arguments += std::string(argument) + ' ';
        SCOPED_TRACE(arguments);
        EXPECT_EQ(QtPlatformArgument(int(c.arguments.size()), c.arguments.data()), QByteArray(c.platform));
    }
}

TEST(WindowSystemChoice, ACompositorIsToldByTheInterfacesItAnnouncesAndItsScale)
{
    // Each as the compositor announced them here (a few of each).
    const QByteArrayList mutter{"wl_compositor", "gtk_shell1", "xdg_wm_base", "zxdg_exporter_v1"};
    const QByteArrayList kwin{"org_kde_kwin_appmenu_manager", "org_kde_plasma_shell", "zwlr_layer_shell_v1",
                              "xdg_wm_base"};
    struct Case {
        const char* what;
        QByteArrayList interfaces;
        int outputScale;
        bool xClientsScaleThemselves;
        WaylandCompositor kind;
    };
    const Case cases[] = {
        {"mutter", mutter, 1, false, WaylandCompositor::CarriesXWindows},
        {"KWin", kwin, 1, false, WaylandCompositor::CarriesXWindows},
        {"weston",
         {"weston_desktop_shell", "wl_compositor", "xdg_wm_base", "zwp_text_input_manager_v1"},
         1,
         false,
         WaylandCompositor::Other},
        // KDE's decoration protocol alone is no sign of KWin: wlroots has it.
        {"sway",
         {"org_kde_kwin_server_decoration_manager", "zwlr_layer_shell_v1", "xdg_wm_base"},
         1,
         false,
         WaylandCompositor::Other},
        {"a compositor announcing nothing", {}, 1, false, WaylandCompositor::Other},
        // A name that only begins like one.
        {"gtk_shell1 as a prefix", {"gtk_shell10_private"}, 1, false, WaylandCompositor::Other},
        // Scaled, XWayland enlarges what X clients draw at scale 1.
        {"KWin at scale 2", kwin, 2, false, WaylandCompositor::Other},
        {"mutter at scale 3", mutter, 3, false, WaylandCompositor::Other},
        // Unless the desktop tells X clients to draw at its scale.
        {"KWin at scale 2, X clients told", kwin, 2, true, WaylandCompositor::CarriesXWindows},
        {"mutter at scale 2, X clients told", mutter, 2, true, WaylandCompositor::CarriesXWindows},
        {"KWin at scale 1, X clients told", kwin, 1, true, WaylandCompositor::CarriesXWindows},
        {"sway at scale 2, X clients told", {"zwlr_layer_shell_v1"}, 2, true, WaylandCompositor::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindOfCompositor({c.interfaces, c.outputScale}, c.xClientsScaleThemselves), c.kind);
    }
}

TEST(WindowSystemChoice, TheMessageNamesBothVariablesOnOneLine)
{
    const QByteArray message(NoGraphicalSessionMessage());
    EXPECT_TRUE(message.contains("DISPLAY"));
    EXPECT_TRUE(message.contains("WAYLAND_DISPLAY"));
    EXPECT_FALSE(message.contains('\n'));
}

// Sets environment variables for the time of a test, and puts back what was.
class ScopedEnvironment {
public:
    void set(const char* name, const std::optional<QByteArray>& value)
    {
        saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

TEST(WindowSystemChoice, AWaylandCompositorIsFoundWhereTheClientLibraryLooksForIt)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QLocalServer compositor;
    ASSERT_TRUE(compositor.listen(runtime.filePath(QStringLiteral("wayland-0"))));
    QLocalServer other;
    ASSERT_TRUE(other.listen(runtime.filePath(QStringLiteral("wayland-7"))));
    const QByteArray runtimePath = runtime.path().toUtf8();

    struct Case {
        const char* what;
        std::optional<QByteArray> runtimeDir;
        std::optional<QByteArray> waylandDisplay;
        bool answers;
    };
    const Case cases[] = {
        {"the default name", runtimePath, std::nullopt, true},
        {"a name of its own", runtimePath, "wayland-7", true},
        {"a name nobody listens on", runtimePath, "wayland-3", false},
        {"a full path", std::nullopt, runtimePath + "/wayland-7", true},
        {"no runtime folder", std::nullopt, "wayland-0", false},
        {"an empty runtime folder", QByteArray(), std::nullopt, false},
        {"a path too long for a socket", runtimePath, QByteArray(200, 'w'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment;
        environment.set("WAYLAND_SOCKET", std::nullopt);
        environment.set("XDG_RUNTIME_DIR", c.runtimeDir);
        environment.set("WAYLAND_DISPLAY", c.waylandDisplay);
        EXPECT_EQ(WaylandCompositorAnswers(), c.answers);
    }
}

// A compositor of the test's own on a socket of a temporary runtime folder:
// it takes one connection, reads the client's first two requests (the
// registry and a round trip) and answers what the case makes of the ids
// they carry, one write per piece; then, given a script for outputs, reads
// the objects the client binds up to its next round trip and answers that
// script's pieces; and hangs up.
class ScriptedCompositor {
public:
    using Script = std::function<QList<QByteArray>(quint32 registry, quint32 callback)>;
    // The ids the client gave each global it bound, by the global's name.
    using Outputs = std::function<QList<QByteArray>(const QHash<quint32, quint32>& bound, quint32 callback)>;

    ScriptedCompositor(const QString& path, Script script, Outputs outputs = {}) : outputs_(std::move(outputs))
    {
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        if (::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::listen(listening_, 1) != 0)
            return;
        serving_ = std::thread([this, script = std::move(script)] { serve(script); });
    }
    bool listening() const { return serving_.joinable(); }
    ~ScriptedCompositor()
    {
        if (serving_.joinable())
            serving_.join();
        ::close(listening_);
    }

    static QByteArray word(quint32 value) { return QByteArray(reinterpret_cast<const char*>(&value), 4); }
    static QByteArray message(quint32 object, quint32 opcode, const QByteArray& arguments)
    {
        return word(object) + word(quint32(8 + arguments.size()) << 16 | opcode) + arguments;
    }
    static QByteArray global(quint32 registry, quint32 name, const QByteArray& interface, quint32 version = 1)
    {
        QByteArray counted = word(quint32(interface.size() + 1)) + interface + '\0';
        counted.append(QByteArray((4 - counted.size() % 4) % 4, '\0'));
        return message(registry, 0, word(name) + counted + word(version));
    }
    static QByteArray scale(quint32 output, qint32 factor) { return message(output, 3, word(quint32(factor))); }
    static QByteArray done(quint32 callback) { return message(callback, 0, word(7)); }

private:
    void serve(const Script& script)
    {
        const int client = ::accept(listening_, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray requests;
        char chunk[64];
        ssize_t got = 0;
        while (requests.size() < 24 && (got = ::recv(client, chunk, sizeof chunk, 0)) > 0)
            requests.append(chunk, got);
        const auto wordAt = [&](qsizetype at) {
            quint32 value = 0;
            std::memcpy(&value, requests.constData() + at, 4);
            return value;
        };
        // wl_display's get_registry, then its sync.
        if (requests.size() == 24 && wordAt(0) == 1 && wordAt(4) == (12u << 16 | 1) && wordAt(12) == 1
            && wordAt(16) == (12u << 16 | 0))
            for (const QByteArray& piece : script(wordAt(8), wordAt(20)))
                ::send(client, piece.constData(), static_cast<std::size_t>(piece.size()), MSG_NOSIGNAL);
        if (outputs_)
            answerBinds(client, requests.mid(24));
        // Said all it had to say; the client's end is the one to wait for.
        ::shutdown(client, SHUT_WR);
        while (::recv(client, chunk, sizeof chunk, 0) > 0) {
        }
        ::close(client);
    }

    // Registry binds (a name, the interface as a counted string, a version,
    // the new id), then wl_display's sync.
    void answerBinds(int client, QByteArray requests)
    {
        QHash<quint32, quint32> bound;
        char chunk[256];
        for (;;) {
            while (requests.size() >= 8) {
                const auto wordAt = [&](qsizetype at) {
                    quint32 value = 0;
                    std::memcpy(&value, requests.constData() + at, 4);
                    return value;
                };
                const quint32 size = wordAt(4) >> 16;
                if (size < 8 || requests.size() < size)
                    break;
                if (wordAt(0) == 1 && (wordAt(4) & 0xFFFF) == 0 && size == 12) {
                    for (const QByteArray& piece : outputs_(bound, wordAt(8)))
                        ::send(client, piece.constData(), static_cast<std::size_t>(piece.size()), MSG_NOSIGNAL);
                    return;
                }
                if (wordAt(0) == 2 && (wordAt(4) & 0xFFFF) == 0 && size >= 20)
                    bound.insert(wordAt(8), wordAt(size - 4));
                requests.remove(0, size);
            }
            const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return;
            requests.append(chunk, got);
        }
    }

    Outputs outputs_;
    int listening_ = -1;
    std::thread serving_;
};

// What the program reads from a compositor of the test's own that answers
// as scripted.
std::optional<WaylandAnnouncement> AnnouncementRead(const ScriptedCompositor::Script& script,
                                                    const ScriptedCompositor::Outputs& outputs = {})
{
    QTemporaryDir runtime;
    EXPECT_TRUE(runtime.isValid());
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    environment.set("WAYLAND_DISPLAY", "wayland-5");
    const ScriptedCompositor compositor(runtime.filePath(QStringLiteral("wayland-5")), script, outputs);
    EXPECT_TRUE(compositor.listening());
    return compositor.listening() ? WaylandCompositorAnnouncement() : std::nullopt;
}

TEST(WindowSystemChoice, TheCompositorsInterfacesAreReadFromItsRegistry)
{
    using C = ScriptedCompositor;
    struct Case {
        const char* what;
        C::Script script;
        std::optional<QByteArrayList> interfaces;
    };
    const Case cases[] = {
        {"two interfaces, then the round trip's end",
         [](quint32 r, quint32 c) {
             return QList<QByteArray>{C::global(r, 1, "wl_compositor") + C::global(r, 2, "gtk_shell1") + C::done(c)};
         },
         QByteArrayList{"wl_compositor", "gtk_shell1"}},
        // A message split between two writes, one cut inside its header.
        {"messages cut across writes",
         [](quint32 r, quint32 c) {
             const QByteArray all = C::global(r, 1, "xdg_wm_base") + C::global(r, 2, "wl_seat") + C::done(c);
             return QList<QByteArray>{all.left(30), all.mid(30, 3), all.mid(33)};
         },
         QByteArrayList{"xdg_wm_base", "wl_seat"}},
        // The interface's length a multiple of four, with its zero alone.
        {"names of every length",
         [](quint32 r, quint32 c) {
             return QList<QByteArray>{C::global(r, 1, "abc") + C::global(r, 2, "abcd") + C::done(c)};
         },
         QByteArrayList{"abc", "abcd"}},
        {"no interface at all", [](quint32, quint32 c) { return QList<QByteArray>{C::done(c)}; }, QByteArrayList{}},
        {"hung up before the round trip ended",
         [](quint32 r, quint32) { return QList<QByteArray>{C::global(r, 1, "wl_compositor")}; }, std::nullopt},
        {"an error instead",
         [](quint32, quint32) { return QList<QByteArray>{C::message(1, 0, C::word(1) + C::word(0) + C::word(0))}; },
         std::nullopt},
        {"a size shorter than the header",
         [](quint32 r, quint32 c) { return QList<QByteArray>{C::word(r) + C::word(4u << 16) + C::done(c)}; },
         std::nullopt},
        {"a length beyond the message",
         [](quint32 r, quint32 c) {
             return QList<QByteArray>{C::message(r, 0, C::word(1) + C::word(200) + QByteArray(8, 'x')) + C::done(c)};
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnnouncementRead(c.script),
                  c.interfaces ? std::optional<WaylandAnnouncement>({*c.interfaces, 1}) : std::nullopt);
    }
}

// The outputs are bound once announced, and the largest scale they tell
// counts; what goes wrong on the way leaves the scale at 1 and the
// interfaces as announced.
TEST(WindowSystemChoice, TheLargestScaleOfTheCompositorsOutputsIsRead)
{
    using C = ScriptedCompositor;
    // Two outputs of the versions telling a scale, names 5 and 6, and one of
    // the first version, name 7, which has no scale to tell.
    const C::Script threeOutputs = [](quint32 r, quint32 c) {
        return QList<QByteArray>{C::global(r, 5, "wl_output", 3) + C::global(r, 6, "wl_output", 2)
                                 + C::global(r, 1, "wl_compositor", 5) + C::global(r, 7, "wl_output", 1) + C::done(c)};
    };
    const QByteArrayList interfaces{"wl_output", "wl_output", "wl_compositor", "wl_output"};
    // What an output says as it is bound, around its scale.
    const auto told = [](quint32 output, qint32 factor) {
        return C::message(output, 0, QByteArray(28, '\0')) + C::message(output, 1, QByteArray(16, '\0'))
               + C::scale(output, factor) + C::message(output, 2, {});
    };
    struct Case {
        const char* what;
        C::Outputs outputs;
        int scale;
    };
    const Case cases[] = {
        {"scales 1 and 2",
         [&](const QHash<quint32, quint32>& bound, quint32 c) {
             return QList<QByteArray>{told(bound.value(5), 1) + told(bound.value(6), 2) + C::done(c)};
         },
         2},
        {"cut across writes, 3 first",
         [&](const QHash<quint32, quint32>& bound, quint32 c) {
             const QByteArray all = told(bound.value(5), 3) + told(bound.value(6), 1) + C::done(c);
             return QList<QByteArray>{all.left(50), all.mid(50, 3), all.mid(53)};
         },
         3},
        // Only those two are bound, each under its own id: a scale said for
        // an id the client did not give counts for nothing.
        {"the first version not bound",
         [&](const QHash<quint32, quint32>& bound, quint32 c) {
             const quint32 unbound = std::max(bound.value(5), bound.value(6)) + 5;
             return QList<QByteArray>{told(bound.value(5), 1) + told(bound.value(6), 1)
                                      + (bound.contains(7) ? told(bound.value(7), 4) : QByteArray())
                                      + C::scale(unbound, 4) + C::done(c)};
         },
         1},
        {"hung up before the round trip ended",
         [&](const QHash<quint32, quint32>& bound, quint32) { return QList<QByteArray>{told(bound.value(6), 2)}; }, 1},
        {"an error instead",
         [](const QHash<quint32, quint32>&, quint32) {
             return QList<QByteArray>{C::message(1, 0, C::word(1) + C::word(0) + C::word(0))};
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnnouncementRead(threeOutputs, c.outputs), std::optional(WaylandAnnouncement{interfaces, c.scale}));
    }
}

TEST(WindowSystemChoice, NoXServerAnswersWithoutADisplayName)
{
    ScopedEnvironment environment;
    environment.set("DISPLAY", std::nullopt);
    EXPECT_FALSE(XServerAnswers());
    // A display where no server runs.
    environment.set("DISPLAY", ":4093");
    EXPECT_FALSE(XServerAnswers());
}

} // namespace
} // namespace vexlo
