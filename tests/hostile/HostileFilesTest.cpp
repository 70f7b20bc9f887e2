// SPDX-License-Identifier: MIT

// The hostile files met at start-up, each in a process of its own: it must
// finish (a FIFO or a device never holds it), refuse the file, and hold no
// more memory than a run that loads nothing, give or take what a legitimate
// file of that size needs. Memory is read as the process's peak resident
// size, compared with the same load of a file that is not there.

#include "state/ClockSettings.h"
#include "support/HostileFiles.h"
#include "support/JpegFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace vexlo {
namespace {

struct ProbeRun {
    bool finished = false; // false: still running after a minute, so it blocked
    QString output;
    qint64 maxRssKb = -1;
};

ProbeRun runProbe(const QStringList& arguments)
{
    ProbeRun run;
    QProcess probe;
    probe.start(QStringLiteral(VEXLO_PROBE_PATH), arguments);
    run.finished = probe.waitForFinished(60000);
    if (!run.finished) {
        probe.kill();
        probe.waitForFinished();
    }
    run.output = QString::fromUtf8(probe.readAllStandardOutput());
    const QRegularExpressionMatch rss = QRegularExpression(QStringLiteral("maxrss_kb=(\\d+)")).match(run.output);
    if (rss.hasMatch())
        run.maxRssKb = rss.captured(1).toLongLong();
    return run;
}

// Settings made mostly of another program's keys, with our section last.
QByteArray bigSettings(qsizetype bytes, const QByteArray& quarn)
{
    QByteArray content;
    content.reserve(bytes + quarn.size() + 100);
    for (int i = 0; content.size() < bytes; ++i)
        content += "[Autre" + QByteArray::number(i) + "]\ncle=" + QByteArray(70, 'v') + "\n";
    return content + quarn;
}

class HostileFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString place(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
        const char* expected;   // in the probe's output
        qint64 allowedGrowthKb; // beyond a run that loads nothing
    };

    void check(const char* kind, const std::vector<Case>& cases)
    {
        // The same load of a file that is not there: every library warmed up, nothing read.
        const qint64 baselineKb = runProbe({QString::fromLatin1(kind), place("absent")}).maxRssKb;
        ASSERT_GT(baselineKb, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString path = place(c.name);
            c.make(path);
            const ProbeRun run = runProbe({QString::fromLatin1(kind), path});
            ASSERT_TRUE(run.finished) << "blocked";
            EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.expected))) << run.output.toStdString();
            EXPECT_GT(run.maxRssKb, 0);
            EXPECT_LT(run.maxRssKb - baselineKb, c.allowedGrowthKb) << run.output.toStdString();
        }
    }
};

constexpr qint64 Small = 16 * 1024;

auto writing(QByteArray content)
{
    return [content](const QString& path) { ASSERT_TRUE(testing::writeFile(path, content)); };
}

auto fifo = [](const QString& path) { ASSERT_TRUE(testing::makeFifo(path)); };
auto zeroLink = [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); };

TEST_F(HostileFiles, PicturesAreRefusedWithoutBlockingOrGrowing)
{
    check("picture", {
                         {"60000x60000.jpg", writing(testing::hugeJpeg(60000, 60000)), "loaded=0", Small},
                         // An eighth of it fits the bound: read at that scale, held small.
                         {"20000x20000.jpg", writing(testing::hugeJpeg(20000, 20000)), "loaded=1", Small},
                         {"20000-scans.jpg", writing(testing::manyScanJpeg(20000, 1024)), "loaded=0", Small},
                         {"fifo.jpg", fifo, "error=Impossible d'ouvrir le fichier", Small},
                         {"fifo.bmp", fifo, "error=Impossible d'ouvrir le fichier", Small},
                         {"zero.jpg", zeroLink, "error=Impossible d'ouvrir le fichier", Small},
                     });
}

// A phone's 48-megapixel photo and a printer's CMYK one are shown, held no
// larger than the face needs: the photo costs what a small picture costs.
TEST_F(HostileFiles, PhonePhotosAreShownWithoutGrowing)
{
    const auto photo = [](testing::JpegInk ink) {
        return [ink](const QString& path) {
            ASSERT_TRUE(testing::writeJpeg(path, 8000, 6000, testing::photoLike, ink, 75));
        };
    };
    check("picture", {
                         {"8000x6000.jpg", photo(testing::JpegInk::Rgb), "loaded=1", Small},
                         {"8000x6000-cmyk.jpg", photo(testing::JpegInk::InvertedCmyk), "loaded=1", Small},
                     });
}

TEST_F(HostileFiles, SettingsFilesAreRefusedWithoutBlockingOrGrowing)
{
    const qint64 readable = 8 * 1024 * 1024;
    check("settings",
          {
              {"fifo.ini", fifo, "SIZE=180", Small},
              {"zero.ini", zeroLink, "SIZE=180", Small},
              {"50MB.ini",
               [](const QString& path) {
                   QFile f(path);
                   ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                   f.write("[QUARN]\nSIZE=200\n");
                   ASSERT_TRUE(f.resize(50 * 1024 * 1024));
               },
               "SIZE=180", Small},
              // Within the bound: read, at a small multiple of its size.
              {"8MB.ini", writing(bigSettings(readable, "[QUARN]\nSIZE=200\n")), "SIZE=200", 6 * readable / 1024},
          });
}

class InterruptedSave : public HostileFiles {
protected:
    QByteArray old = bigSettings(4 * 1024 * 1024, "[QUARN]\nSIZE=180\nWAV=/sons/a.wav\n");

    // The file as a save of the given diameter over the old one leaves it.
    QByteArray savedWith(int size) const
    {
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("VEXLO.INI"));
        EXPECT_TRUE(testing::writeFile(path, old));
        ClockSettingsRecord s = LoadClockSettings(path);
        s.SIZE = size;
        SaveClockSettings(s, path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QByteArray current() const
    {
        QFile f(place("VEXLO.INI"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Saves of a 4 MB file killed at moments spread over several saves: the file
// is always whole, the old one or one of the two new ones.
TEST_F(InterruptedSave, LeavesTheOldFileOrTheNew)
{
    const QByteArray with200 = savedWith(200);
    const QByteArray with240 = savedWith(240);
    ASSERT_NE(with200, with240);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(testing::writeFile(place("VEXLO.INI"), old));
        QProcess saver;
        saver.start(QStringLiteral(VEXLO_PROBE_PATH), {QStringLiteral("save-loop"), place("VEXLO.INI")});
        int started = 0;
        while (started < 1 + round / 2 && saver.waitForReadyRead(30000))
            started += static_cast<int>(saver.readAllStandardOutput().count("saving"));
        ASSERT_GT(started, 0);
        QThread::usleep(QRandomGenerator::global()->bounded(20000u));
        saver.kill();
        saver.waitForFinished();
        const QByteArray left = current();
        EXPECT_TRUE(left == old || left == with200 || left == with240)
            << "a file of " << left.size() << " bytes, neither old nor new";
    }
}

TEST_F(InterruptedSave, ASaveThatCannotBeWrittenToTheEndLeavesTheOldFile)
{
    ASSERT_TRUE(testing::writeFile(place("VEXLO.INI"), old));
    const ProbeRun run = runProbe({QStringLiteral("save-capped"), place("VEXLO.INI"), QStringLiteral("1048576")});
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.output.contains(QStringLiteral("error=Unable to write to ") + place("VEXLO.INI")))
        << run.output.toStdString();
    EXPECT_EQ(current(), old);
}

} // namespace
} // namespace vexlo
