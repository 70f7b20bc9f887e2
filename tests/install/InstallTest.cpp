// "cmake --install" and the Debian package: the files a desktop needs, valid
// for its tools, and programs that run from where they were installed.

#include "install/InstalledProgram.h"
#include "platform/SystemSound.h"
#include "platform/WavPlayer.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString AppId = QStringLiteral("org.vexlo.Vexlo");
const QString DesktopFile = QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop");
const QString IconFile = QStringLiteral("share/icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg");
const QString MetadataFile = QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml");
const QString PluginFile = QStringLiteral("lib/vexlo/libvexlo_wavplayer.so");

// The files every install holds below its prefix, sorted.
QStringList expectedFiles()
{
    QStringList files{QStringLiteral("bin/vexlo"), QStringLiteral("bin/vexlo-snapshot"), PluginFile, DesktopFile,
                      IconFile, MetadataFile};
    files.sort();
    return files;
}

QStringList filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The "key=value" lines of the desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> entry;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return entry;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            entry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return entry;
}

class Installed : public ::testing::Test {
protected:
    static inline std::unique_ptr<QTemporaryDir> prefixDir;

    static void SetUpTestSuite()
    {
        prefixDir = std::make_unique<QTemporaryDir>();
        installInto(prefixDir->path());
    }
    static void TearDownTestSuite() { prefixDir.reset(); }

    static QString prefix(const QString& relative) { return prefixDir->filePath(relative); }
};

TEST_F(Installed, PutsTheProgramsMenuEntryIconAndMetadataInPlaceAndNothingElse)
{
    EXPECT_EQ(filesBelow(prefixDir->path()), expectedFiles());
    for (const QString& program : {QStringLiteral("bin/vexlo"), QStringLiteral("bin/vexlo-snapshot")})
        EXPECT_TRUE(QFileInfo(prefix(program)).isExecutable()) << program.toStdString();
}

TEST_F(Installed, MenuEntryIsValidFrenchAndPointsAtTheInstalledProgramAndIcon)
{
    const QString path = prefix(DesktopFile);
    QString output;
    EXPECT_EQ(runCommand(QStringLiteral("desktop-file-validate"), {path}, &output), 0);
    EXPECT_EQ(output, QString()) << output.toStdString();

    const QMap<QString, QString> entry = desktopEntry(path);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name"), "Horloge Vexlo");
    EXPECT_TRUE(entry.value("Comment").startsWith("Horloge ronde")) << entry.value("Comment").toStdString();
    EXPECT_TRUE(QFileInfo(prefix("bin/" + entry.value("Exec"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(prefix("share/icons/hicolor/scalable/apps/" + entry.value("Icon") + ".svg")));
    EXPECT_TRUE(entry.value("Categories").split(';').contains("Clock")) << entry.value("Categories").toStdString();
    // The task bar matches the window with the entry by its class: the
    // program's file name.
    EXPECT_EQ(entry.value("StartupWMClass"), entry.value("Exec"));
}

TEST_F(Installed, MetadataValidatesWithoutTheNetworkAndNamesTheMenuEntry)
{
    const QString path = prefix(MetadataFile);
    QString output;
    EXPECT_EQ(runCommand(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), path},
                         &output),
              0)
        << output.toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString id, launchable, release;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"id")
            id = xml.readElementText();
        else if (xml.name() == u"launchable")
            launchable = xml.readElementText();
        else if (xml.name() == u"release")
            release = xml.attributes().value("version").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(id, AppId);
    EXPECT_TRUE(QFileInfo::exists(prefix("share/applications/" + launchable))) << launchable.toStdString();
    EXPECT_EQ(release, QStringLiteral(VEXLO_VERSION));
}

TEST_F(Installed, IconStillReadsAsAClockAtSixteenPixels)
{
    QSvgRenderer renderer(prefix(IconFile));
    ASSERT_TRUE(renderer.isValid());
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    renderer.render(&painter);
    painter.end();

    // Round: the corners are see-through, the disc is not.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
    int dark = 0, light = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
            const QRgb p = icon.pixel(x, y);
            if (d < 6.5) {
                EXPECT_EQ(qAlpha(p), 255) << x << "," << y;
            }
            if (d < 5 && qGray(p) < 90)
                ++dark;
            if (d < 6 && qGray(p) > 200)
                ++light;
        }
    // Hands dark enough to tell from a light dial.
    EXPECT_GE(dark, 4);
    EXPECT_GE(light, 20);
}

TEST_F(Installed, ProgramFindsItsWavPlayerPluginInItsLibraryFolder)
{
    const QString plugin = SystemSoundDevice::PluginPathFor(prefix("bin"));
    EXPECT_EQ(plugin, prefix(PluginFile));
    QPluginLoader loader(plugin);
    EXPECT_NE(qobject_cast<WavPlayer*>(loader.instance()), nullptr) << loader.errorString().toStdString();
}

TEST_F(Installed, SnapshotToolRunsFromThePrefix)
{
    QTemporaryDir out;
    const QString picture = out.filePath("clock.png");
    QString output;
    ASSERT_EQ(runCommand(prefix("bin/vexlo-snapshot"),
                         {"--at", "2026-12-12 10:10:30", "--out", picture}, &output),
              0)
        << output.toStdString();
    EXPECT_EQ(QImage(picture).size(), QSize(180, 180));
}

TEST(DebianPackage, HoldsTheInstalledFilesBelowUsrAndItsRunTimeDependencies)
{
    QTemporaryDir out;
    QString output;
    ASSERT_EQ(runCommand(QStringLiteral(VEXLO_CPACK_COMMAND),
                         {"-G", "DEB", "--config", QStringLiteral(VEXLO_BUILD_DIR "/CPackConfig.cmake"), "-B",
                          out.path()},
                         &output, 300000),
              0)
        << output.toStdString();
    const QStringList packages = QDir(out.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << output.toStdString();
    const QString deb = out.filePath(packages.first());

    ASSERT_EQ(runCommand("dpkg-deb", {"--contents", deb}, &output), 0) << output.toStdString();
    QStringList files;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith('-'))
            files << line.section(' ', -1).mid(QStringLiteral("./usr/").size());
    files.sort();
    EXPECT_EQ(files, expectedFiles());

    ASSERT_EQ(runCommand("dpkg-deb", {"--field", deb, "Depends"}, &output), 0);
    QStringList depends;
    for (const QString& dependency : output.trimmed().split(','))
        depends << dependency.trimmed().section(' ', 0, 0);
    for (const char* needed : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6multimedia6", "libjpeg62-turbo",
                               "libstdc++6", "qt6-qpa-plugins", "qt6-wayland", "fonts-liberation", "qt6-translations-l10n"})
        EXPECT_TRUE(depends.contains(QLatin1String(needed))) << needed << " missing from " << output.toStdString();
}

} // namespace
} // namespace vexlo
