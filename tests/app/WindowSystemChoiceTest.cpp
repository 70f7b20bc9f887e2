// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystemChoice.h"

#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace vexlo {
namespace {

TEST(WindowSystemChoice, XComesFirstWhereItAnswersAndWaylandIsAlwaysLeftToFallBackOn)
{
    struct Case {
        const char* qpaPlatform;
        bool xAnswers;
        bool waylandAnswers;
        QByteArray platforms;
        bool noGraphicalSession;
    };
    const Case cases[] = {
        {"", true, true, "xcb;wayland", false},
        {"", true, false, "xcb;wayland", false},
        // An X server that refuses this user, a compositor at hand.
        {"", false, true, "wayland;xcb", false},
        {"", false, false, {}, true},
        {"  ", false, false, {}, true},
        // The user's choice stands, even where nothing answers.
        {"wayland", true, true, {}, false},
        {"offscreen", false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.qpaPlatform << "\" X " << c.xAnswers << " Wayland "
                                        << c.waylandAnswers);
        const WindowSystemChoice choice = ChooseWindowSystem(c.qpaPlatform, c.xAnswers, c.waylandAnswers);
        EXPECT_EQ(choice.platforms, c.platforms);
        EXPECT_EQ(choice.noGraphicalSession, c.noGraphicalSession);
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
