#include "options/PictureLoader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

class PictureLoader : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QImage picture{5, 5, QImage::Format_RGB32};
    QString stored = QStringLiteral("previous");
    QStringList messages;

    bool load(const QString& path)
    {
        return LoadPicture(path, picture, stored, [this](const QString& m) { messages << m; });
    }
    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QString image(const QString& name, const char* format, QSize size = {64, 48}) const
    {
        QImage source(size, QImage::Format_RGB32);
        source.fill(qRgb(200, 30, 40));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(source.save(path, format));
        return path;
    }
};

TEST_F(PictureLoader, ReadsBmpAndJpegAtTheirOwnSizeWhateverTheCaseOfTheExtension)
{
    for (const auto& [name, format] : {std::pair{"photo.Jpeg", "JPG"}, std::pair{"photo.JPG", "JPG"},
                                       std::pair{"image.bmp", "BMP"}}) {
        const QString path = image(QString::fromLatin1(name), format);
        EXPECT_TRUE(load(path)) << name;
        EXPECT_EQ(picture.size(), QSize(64, 48)) << name;
        EXPECT_EQ(stored, path);
        const QRgb centre = picture.pixel(32, 24);
        EXPECT_NEAR(qRed(centre), 200, 6) << name;
        EXPECT_NEAR(qGreen(centre), 30, 6) << name;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureLoader, RefusedFilesAreReportedAsTheyShouldBe)
{
    struct Case {
        QString path;
        QString message; // empty: none
        bool pictureKept;
    };
    const QString missing = dir.filePath(QStringLiteral("absent.jpg"));
    const QString notBmp = file(QStringLiteral("texte.bmp"), "not a picture");
    const QString notJpeg = file(QStringLiteral("texte.jpg"), "not a picture either");
    const QString gif = image(QStringLiteral("anim.gif"), "BMP");
    const Case cases[] = {
        {QString(), QString(), true},
        {QStringLiteral("a:/photos/chat.jpg"), QStringLiteral("Lecteur a non prêt"), true},
        {QStringLiteral("\\\\serveur\\photo.jpg"), QStringLiteral("Lecteur \\ non prêt"), true},
        {missing, QStringLiteral("Impossible de trouver le fichier ") + missing, true},
        {notBmp, QStringLiteral("Erreur lecture fichier ") + notBmp, false},
        {notJpeg, QString(), false},
        {gif, QString(), false},
    };
    for (const Case& c : cases) {
        picture = QImage(5, 5, QImage::Format_RGB32);
        messages.clear();
        EXPECT_FALSE(load(c.path)) << c.path.toStdString();
        EXPECT_EQ(stored, c.path);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.path.toStdString();
        EXPECT_EQ(picture.size(), c.pictureKept ? QSize(5, 5) : QSize(0, 0)) << c.path.toStdString();
    }
}

} // namespace
} // namespace vexlo
