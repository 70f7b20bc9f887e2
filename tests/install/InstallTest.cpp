// SPDX-License-Identifier: MIT

// "cmake --install" and the Debian package: the files a desktop needs, valid
// for its tools, and programs that run from where they were installed.

#include "install/InstalledProgram.h"
#include "platform/sound/DesktopBell.h"
#include "platform/sound/SystemSound.h"
#include "platform/sound/WavPlayer.h"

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

// Installs the program into a temporary prefix, builds its Debian package with CPack, and holds
// both to the same list of files. Each fixture does its slow step once for its suite and leaves a
// folder that its tests then examine. The paths below are relative to the prefix, so they serve
// the installed tree directly and the package's listing once its leading "./usr/" is cut off. What
// the files say is judged by the desktop's and Debian's own tools, by Qt's readers, and by loading
// or running what was installed.
const QString AppId = QStringLiteral("org.vexlo.Vexlo");
// Built from AppId when the program starts. Constants of one source file are initialised from top
// to bottom, so AppId must stay above those that use it.
const QString DesktopFile = QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop");
const QString IconFile = QStringLiteral("share/icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg");
const QString MetadataFile = QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml");
const QString PluginFile = QStringLiteral("lib/vexlo/plugins/libvexlo_wavplayer.so");
const QString BellPluginFile = QStringLiteral("lib/vexlo/plugins/libvexlo_bell.so");
const QString ChangelogFile = QStringLiteral("share/doc/vexlo/changelog.gz");
const QString CopyrightFile = QStringLiteral("share/doc/vexlo/copyright");
// The manual page test picks these by index: 0 and 1 are the English pages, 2 and 3 the French
// ones, the clock before the snapshot tool in each pair. A new order here needs the same change
// there.
const QStringList ManualPages{
    QStringLiteral("share/man/man1/vexlo.1.gz"), QStringLiteral("share/man/man1/vexlo-snapshot.1.gz"),
    QStringLiteral("share/man/fr/man1/vexlo.1.gz"), QStringLiteral("share/man/fr/man1/vexlo-snapshot.1.gz")};

// The files every install holds below its prefix, sorted.
QStringList expectedFiles()
{
    QStringList files{QStringLiteral("bin/vexlo"),
                      QStringLiteral("bin/vexlo-snapshot"),
                      PluginFile,
                      BellPluginFile,
                      DesktopFile,
                      IconFile,
                      MetadataFile,
                      ChangelogFile,
                      CopyrightFile};
    files << ManualPages;
    // Sorted the same way as filesBelow and the package's listing, since the lists are compared
    // element by element.
    files.sort();
    return files;
}

// Runs a command and answers what it wrote on its standard error alone, or a
// note of its failure to start or end.
QString standardErrorOf(const QString& program, const QStringList& arguments, QString* standardOutput = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    // Both failures give a text that is not empty, so a caller that expects silence fails as it
    // should when the program is absent or hangs. standardOutput is then left untouched.
    if (!p.waitForStarted() || !p.waitForFinished(120000))
        return program + QStringLiteral(" did not run to its end");
    if (standardOutput)
        *standardOutput = QString::fromUtf8(p.readAllStandardOutput());
    return QString::fromUtf8(p.readAllStandardError());
}

QStringList filesBelow(const QString& root)
{
    QStringList files;
    // Hidden files are listed too, so a stray one shows up in the comparison. Folders are not: an
    // empty one goes unnoticed.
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
    // A file that cannot be opened gives an empty map, and the caller's checks on the values then
    // fail.
    if (!f.open(QIODevice::ReadOnly))
        return entry;
    // Only the first "=" separates key from value: "Exec=a=b" gives the key "Exec" and the value
    // "a=b". A translated key keeps its brackets, as in "Name[fr]", and so does not replace the
    // plain one.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            entry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return entry;
}

// All these tests share one installation. They write their own results to other temporary folders,
// because a file added below the prefix would break the comparison of the whole tree.
class Installed : public ::testing::Test {
protected:
    // Held by pointer so that the folder is made when the suite starts and removed, with all it
    // contains, when the suite ends.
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
    // Equality works both ways: a file that is missing and a file too many both fail.
    EXPECT_EQ(filesBelow(prefixDir->path()), expectedFiles());
    for (const QString& program : {QStringLiteral("bin/vexlo"), QStringLiteral("bin/vexlo-snapshot")})
        EXPECT_TRUE(QFileInfo(prefix(program)).isExecutable()) << program.toStdString();
}

TEST_F(Installed, MenuEntryIsValidFrenchAndPointsAtTheInstalledProgramAndIcon)
{
    const QString path = prefix(DesktopFile);
    QString output;
    // Silence is required as well as status 0, so a remark that leaves the status at 0 still fails
    // the test.
    EXPECT_EQ(runCommand(QStringLiteral("desktop-file-validate"), {path}, &output), 0);
    EXPECT_EQ(output, QString()) << output.toStdString();

    const QMap<QString, QString> entry = desktopEntry(path);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name"), "Horloge Vexlo");
    EXPECT_TRUE(entry.value("Comment").startsWith("Horloge ronde")) << entry.value("Comment").toStdString();
    // Exec is used whole as a file name below bin, so it must be the bare name of the program,
    // without a path or arguments. Icon likewise must be a name without folder or ".svg", which is
    // added here.
    EXPECT_TRUE(QFileInfo(prefix("bin/" + entry.value("Exec"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(prefix("share/icons/hicolor/scalable/apps/" + entry.value("Icon") + ".svg")));
    EXPECT_TRUE(entry.value("Categories").split(';').contains("Clock")) << entry.value("Categories").toStdString();
    // The task bar matches the window with the entry by its class: the
    // program's file name.
    EXPECT_EQ(entry.value("StartupWMClass"), entry.value("Exec"));
}

TEST_F(Installed, MetadataValidatesPedanticallyWithoutTheNetworkAndNamesTheMenuEntryAndLicences)
{
    const QString path = prefix(MetadataFile);
    QString output;
    EXPECT_EQ(runCommand(QStringLiteral("appstreamcli"),
                         {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"), path},
                         &output),
              0)
        << output.toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString id, launchable, projectLicence, metadataLicence;
    QStringList releases;
    // atEnd() is also true once the reader meets an error, so the loop ends on malformed XML too;
    // the hasError() check after it tells the two apart. Elements are matched by name at whatever
    // depth they stand. For the single values the last one met is kept, while the releases keep
    // the order of the file.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"id")
            id = xml.readElementText();
        else if (xml.name() == u"launchable")
            launchable = xml.readElementText();
        else if (xml.name() == u"project_license")
            projectLicence = xml.readElementText();
        else if (xml.name() == u"metadata_license")
            metadataLicence = xml.readElementText();
        else if (xml.name() == u"release")
            releases << xml.attributes().value("version").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(id, AppId);
    // The launchable must carry its extension, as in "org.vexlo.Vexlo.desktop": it is used as the
    // file name as it stands.
    EXPECT_TRUE(QFileInfo::exists(prefix("share/applications/" + launchable))) << launchable.toStdString();
    EXPECT_EQ(projectLicence, "MIT");
    EXPECT_TRUE(metadataLicence == "CC0-1.0" || metadataLicence == "FSFAP") << metadataLicence.toStdString();
    // Newest first, and the newest is the version being built.
    ASSERT_FALSE(releases.isEmpty());
    EXPECT_EQ(releases.first(), QStringLiteral(VEXLO_VERSION));
}

// Each page in each language: read by man without a warning, and telling what
// a user looks for there.
TEST_F(Installed, ManualPagesReadWithoutWarningsAndTellTheControlsTheSettingsAndEveryOption)
{
    struct Page {
        QString file;
        QStringList mentions;
    };
    const QStringList snapshotOptions{"--ini", "--at", "--out", "--face", "--range", "--marker", "EXIT STATUS"};
    const QStringList snapshotOptionsFr{"--ini", "--at", "--out", "--face", "--range", "--marker", "CODE DE RETOUR"};
    const QList<Page> pages{
        {ManualPages[0], {"Shift+F10", "right button", "VEXLO.INI", "XDG_CONFIG_HOME", ".config/vexlo", "EXIT STATUS"}},
        {ManualPages[1], snapshotOptions + QStringList{"EXAMPLES", "vexlo-snapshot --at"}},
        {ManualPages[2],
         {"Maj+F10", "bouton droit", "VEXLO.INI", "XDG_CONFIG_HOME", ".config/vexlo", "CODE DE RETOUR"}},
        {ManualPages[3], snapshotOptionsFr + QStringList{"EXEMPLES", "vexlo-snapshot --at"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file.toStdString());
        QString text;
        // First at the usual width, where lines are broken as a reader would see them; the second
        // run, at 400 columns, is the one whose text is searched.
        EXPECT_EQ(standardErrorOf("man", {"--warnings", "-l", prefix(page.file)}), QString());
        // Wide enough that no mention is cut at the end of a line.
        qputenv("MANWIDTH", "400");
        EXPECT_EQ(standardErrorOf("man", {"--warnings", "-E", "UTF-8", "-l", prefix(page.file)}, &text), QString());
        // man inherits the variable from this process. Left set, it would also widen the first run
        // of the next page.
        qunsetenv("MANWIDTH");
        // In UTF-8 the formatted page may show a typed "-" as a Unicode hyphen or minus sign, and
        // "--ini" would then not be found.
        text.replace(QChar(0x2010), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
        for (const QString& mention : page.mentions)
            EXPECT_TRUE(text.contains(mention)) << mention.toStdString() << " not in\n" << text.toStdString();
    }
}

TEST_F(Installed, CopyrightIsMachineReadableAndPutsEveryFileUnderTheMitLicence)
{
    QFile f(prefix(CopyrightFile));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    // The line breaks in the pattern tie each field to the start of a line, so the same words
    // inside a paragraph do not count.
    EXPECT_TRUE(text.contains("\nFiles: *\nCopyright: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nLicense: MIT\n Permission is hereby granted")) << text.toStdString();
    // The parts of other packages it relies on are named too.
    for (const char* part : {"Qt 6", "libjpeg-turbo", "fonts-liberation"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
}

TEST_F(Installed, ChangelogIsADebianChangelogWhoseNewestEntryIsThisVersion)
{
    // dpkg-parsechangelog reads plain text only.
    QTemporaryDir dir;
    const QString plain = dir.filePath("changelog");
    QString output;
    // The shell receives the two paths as $0 and $1 rather than as part of the script, so a space
    // or a quote in them changes nothing.
    ASSERT_EQ(runCommand("sh", {"-c", "gunzip -c \"$0\" > \"$1\"", prefix(ChangelogFile), plain}, &output), 0)
        << output.toStdString();
    ASSERT_EQ(runCommand("dpkg-parsechangelog", {"-l", plain, "-S", "Version"}, &output), 0) << output.toStdString();
    EXPECT_EQ(output.trimmed(), QStringLiteral(VEXLO_VERSION));
    ASSERT_EQ(runCommand("dpkg-parsechangelog", {"-l", plain, "-S", "Changes"}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("  * ")) << output.toStdString();
}

TEST_F(Installed, IconStillReadsAsAClockAtSixteenPixels)
{
    QSvgRenderer renderer(prefix(IconFile));
    ASSERT_TRUE(renderer.isValid());
    QImage icon(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Cleared first, the corners are see-through only if the
    // drawing leaves them alone.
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
            // Distance from the middle of the pixel to the middle of the icon, at (8, 8). Pixel
            // (2, 5) lies at hypot(-5.5, -2.5), about 6.04: it must be opaque but is too far out
            // to count as light or dark. Pixel (2, 4), at about 6.52, is not looked at.
            const double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
            const QRgb p = icon.pixel(x, y);
            if (d < 6.5) {
                EXPECT_EQ(qAlpha(p), 255) << x << "," << y;
            }
            // The radius is tighter here than for the light pixels, so that dark ones towards the
            // edge are not taken for hands. Greys from 90 to 200 count on neither side.
            if (d < 5 && qGray(p) < 90)
                ++dark;
            if (d < 6 && qGray(p) > 200)
                ++light;
        }
    // Hands dark enough to tell from a light dial.
    EXPECT_GE(dark, 4);
    // 112 pixels lie within 6 of the middle and 80 within 5, so both thresholds are low: they ask
    // for a visible contrast, not for a given drawing.
    EXPECT_GE(light, 20);
}

TEST_F(Installed, ProgramFindsItsWavPlayerPluginInItsLibraryFolder)
{
    const QString plugin = SystemSoundDevice::PluginPathFor(prefix("bin"));
    // Compared as text: a path that reached the same file through "bin/.." would fail.
    EXPECT_EQ(plugin, prefix(PluginFile));
    QPluginLoader loader(plugin);
    // The cast gives null both when the plugin does not load and when its object is of another
    // type; errorString() explains the first case.
    EXPECT_NE(qobject_cast<WavPlayer*>(loader.instance()), nullptr) << loader.errorString().toStdString();
}

TEST_F(Installed, ProgramFindsItsBellPluginInItsLibraryFolder)
{
    // The second argument names the library to look for. Without it, as in the test above, the
    // answer is the WAV player's.
    const QString plugin = SystemSoundDevice::PluginPathFor(prefix("bin"), QStringLiteral("libvexlo_bell.so"));
    EXPECT_EQ(plugin, prefix(BellPluginFile));
    QPluginLoader loader(plugin);
    EXPECT_NE(qobject_cast<DesktopBell*>(loader.instance()), nullptr) << loader.errorString().toStdString();
}

TEST_F(Installed, SnapshotToolRunsFromThePrefix)
{
    QTemporaryDir out;
    const QString picture = out.filePath("clock.png");
    QString output;
    ASSERT_EQ(runCommand(prefix("bin/vexlo-snapshot"), {"--at", "2026-12-12 10:10:30", "--out", picture}, &output), 0)
        << output.toStdString();
    // A picture that is missing or unreadable loads as a null image of size 0 by 0, so this also
    // checks that the tool wrote one.
    EXPECT_EQ(QImage(picture).size(), QSize(180, 180));
}

// One package for every test of it: CPack takes a while.
class DebianPackage : public ::testing::Test {
protected:
    static inline std::unique_ptr<QTemporaryDir> outDir;
    // Full path of the package inside outDir. It stays empty until the package has been built and
    // found, which is what SetUp relies on.
    static inline QString packageFile;

    static void SetUpTestSuite()
    {
        outDir = std::make_unique<QTemporaryDir>();
        QString output;
        ASSERT_EQ(runCommand(QStringLiteral(VEXLO_CPACK_COMMAND),
                             {"-G", "DEB", "--config", QStringLiteral(VEXLO_BUILD_DIR "/CPackConfig.cmake"), "-B",
                              outDir->path()},
                             &output, 300000),
                  0)
            << output.toStdString();
        const QStringList packages = QDir(outDir->path()).entryList({"*.deb"}, QDir::Files);
        // Exactly one package is expected: with several, the tests could be reading the wrong one.
        ASSERT_EQ(packages.size(), 1) << output.toStdString();
        packageFile = outDir->filePath(packages.first());
    }
    static void TearDownTestSuite() { outDir.reset(); }

    // A failed ASSERT in SetUpTestSuite leaves only that function, so the missing package is
    // reported here in plain words rather than through a tool given an empty path.
    void SetUp() override { ASSERT_FALSE(packageFile.isEmpty()) << "the package was not built"; }
};

TEST_F(DebianPackage, HoldsTheInstalledFilesBelowUsrAndItsRunTimeDependencies)
{
    const QString deb = packageFile;
    QString output;
    ASSERT_EQ(runCommand("dpkg-deb", {"--contents", deb}, &output), 0) << output.toStdString();
    QStringList files;
    // The listing looks like that of "tar -tv": a line starting with "-" is a regular file, while
    // folders and links start with another letter. The path is the last field, and
    // "./usr/bin/vexlo" becomes "bin/vexlo" once its first six characters are dropped.
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith('-'))
            files << line.section(' ', -1).mid(QStringLiteral("./usr/").size());
    files.sort();
    EXPECT_EQ(files, expectedFiles());

    ASSERT_EQ(runCommand("dpkg-deb", {"--field", deb, "Depends"}, &output), 0);
    QStringList depends;
    // Only the name is kept: "libfoo (>= 1.2)" becomes "libfoo". Where alternatives are given with
    // "|", the first one stands for them.
    for (const QString& dependency : output.trimmed().split(','))
        depends << dependency.trimmed().section(' ', 0, 0);
    // Looks only for what is missing; further dependencies do not fail the test.
    for (const char* needed :
         {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6multimedia6", "libjpeg62-turbo", "libstdc++6",
          "qt6-qpa-plugins", "qt6-wayland", "libqt6svg6", "fonts-liberation", "qt6-translations-l10n", "libcanberra0",
          "libcanberra-pulse", "sound-theme-freedesktop", "libxcb-shape0", "libxcb-xfixes0", "libxcb-shm0"})
        EXPECT_TRUE(depends.contains(QLatin1String(needed))) << needed << " missing from " << output.toStdString();

    // The plugin is no shared library for others: nothing to run ldconfig for.
    QTemporaryDir control;
    ASSERT_EQ(runCommand("dpkg-deb", {"--control", deb, control.path()}, &output), 0) << output.toStdString();
    for (const char* script : {"preinst", "postinst", "prerm", "postrm", "triggers"})
        EXPECT_FALSE(QFileInfo::exists(control.filePath(script))) << script;
}

// Debian's package checker finds nothing on the package but a placeholder
// maintainer address, which whoever publishes it replaces.
TEST_F(DebianPackage, PassesLintianButForAPlaceholderMaintainerAddress)
{
    const QString address = QStringLiteral(VEXLO_MAINTAINER_ADDRESS);
    const bool placeholder = VEXLO_MAINTAINER_IS_PLACEHOLDER;

    // lintian warns when run as root: it runs as a user who may only read the
    // package.
    openToOthers(outDir->path(), false);
    openToOthers(packageFile, false);
    QStringList command = asUnprivilegedUser();
    // What it finds is sorted out below; a status other than 0 is a failure
    // of lintian itself.
    command << "lintian"
            << "--no-cfg"
            << "--fail-on"
            << "none" << packageFile;
    QString output;
    ASSERT_EQ(runCommand(command.takeFirst(), command, &output, 300000), 0) << output.toStdString();

    bool placeholderReported = false;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        // "E: vexlo: tag what where"
        const QString tag = line.section(' ', 2, 2);
        // All three conditions must hold for a line to be tolerated. "E: vexlo: bogus-mail-host"
        // followed by the configured address passes while that address is a placeholder; the same
        // tag about another address fails, and so does every line once a real maintainer is set.
        const bool aboutPlaceholder = placeholder
                                      && (tag == "bogus-mail-host" || tag == "bogus-mail-host-in-debian-changelog")
                                      && line.contains(address);
        // Once true it stays true, whatever the following lines say.
        placeholderReported = placeholderReported || aboutPlaceholder;
        EXPECT_TRUE(aboutPlaceholder) << line.toStdString();
    }
    // The checker did look at the package: it saw the placeholder.
    if (placeholder) {
        EXPECT_TRUE(placeholderReported) << output.toStdString();
    }
}

} // namespace
} // namespace vexlo
