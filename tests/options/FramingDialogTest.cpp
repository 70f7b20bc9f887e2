// SPDX-License-Identifier: MIT

#include "options/BrowsingFolder.h"
#include "options/TForm6.h"
#include "platform/widgets/DirectoryListBox.h"
#include "platform/widgets/DriveComboBox.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/SpinButton.h"
#include "support/ClockFixture.h"
#include "support/JpegFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace vexlo {
namespace {

TEST(BrowsingFolder, StartsWhereThePictureIsElseInThePicturesFolderElseAtHome)
{
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("Images"));
    const QString albums = dir.filePath(QStringLiteral("albums"));
    QDir().mkpath(pictures);
    QDir().mkpath(albums);
    const QString home = dir.path();
    struct Case {
        QString picture, pictures, expected;
    };
    const Case cases[] = {
        {albums + "/gone.jpg", pictures, albums},
        {dir.filePath(QStringLiteral("removed/photo.jpg")), pictures, pictures},
        {QString(), pictures, pictures},
        {QStringLiteral("photo.jpg"), pictures, pictures},
        {QString(), dir.filePath(QStringLiteral("nowhere")), home},
        {QString(), QString(), home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.toStdString() + " | " + c.pictures.toStdString());
        EXPECT_EQ(BrowsingFolder(c.picture, c.pictures, home), c.expected);
    }
}

// The framing dialog opened on a folder of pictures made for the test.
class FramingDialog : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder and the clock state outlive the dialog
    // that works on them. Keep both declared above dialog.
    QTemporaryDir dir;
    ClockState state = testing::makeClock(180);
    std::unique_ptr<TForm6> dialog;
    QStringList messages;
    // Text meant for a message box lands in messages instead, so a test can assert that nothing
    // was announced. The scope is declared after the list its lambda fills, and so ends before
    // that list does.
    MessageBoxHooksScope boxes{MessageBoxHooks{[this](const QString& text) { messages << text; }, {}}};

    // The pictures are written before the dialog is built, and BITMAP points into their folder
    // because that is where the dialog starts browsing. The wait for an active window is needed by
    // the tests that check where the focus is.
    void SetUp() override
    {
        picture(QStringLiteral("wide.bmp"), "BMP", {800, 600});
        picture(QStringLiteral("tall.JPG"), "JPG", {600, 800});
        picture(QStringLiteral("small.Jpeg"), "JPG", {100, 50});
        picture(QStringLiteral(".hidden.bmp"), "BMP", {10, 10});
        // Listed for its name but impossible to decode, which gives the tests a load that fails.
        file(QStringLiteral("broken.jpg"), "not a picture");
        file(QStringLiteral("notes.txt"), "text");
        file(QStringLiteral("anim.gif"), "GIF89a");
        state.ClockSettings.BITMAP = dir.filePath(QStringLiteral("wide.bmp"));
        dialog = std::make_unique<TForm6>(state);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // The format is given apart from the name, so the odd letter case of tall.JPG or small.Jpeg
    // has no say in how the file is encoded.
    void picture(const QString& name, const char* format, QSize size) const
    {
        ASSERT_TRUE(testing::stripedPicture(size.width(), size.height()).save(dir.filePath(name), format));
    }
    void file(const QString& name, const QByteArray& content) const
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The lookup goes by object name and type together, so a control that changed its class is
    // reported like a missing one. EXPECT is used because gtest's ASSERT cannot stand in a
    // function that returns a value.
    template <class W = QWidget>
    W* control(const char* name) const
    {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    FileListBox* files() const { return control<FileListBox>("FileListBox1"); }
    PaintBox* preview() const { return control<PaintBox>("PaintBox1"); }

    QStringList listed() const
    {
        QStringList names;
        for (int r = 0; r < files()->count(); ++r)
            names << files()->item(r)->text();
        return names;
    }

    void clickFile(const QString& name) const
    {
        const QList<QListWidgetItem*> found = files()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The item is brought into view first: its rectangle is in viewport coordinates, and a
        // click outside the visible part would miss it.
        files()->scrollToItem(found[0]);
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          files()->visualItemRect(found[0]).center());
    }

    // The clicks land on the arrow buttons themselves, the route that hands the focus back to the
    // files. Keys sent to Edit1 change the same percentage but leave the focus alone.
    void arrow(bool up, int times) const
    {
        auto* arrows = control<SpinButton>("SpinButton1");
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(up ? arrows->upButton() : arrows->downButton(), Qt::LeftButton);
    }

    // The centre in pixels of the preview. POSX and POSY hold the same point scaled to the pixels
    // of the picture.
    QPoint circle() const { return {dialog->framing().CircleX, dialog->framing().CircleY}; }
    QString percentShown() const { return control<QLineEdit>("Edit1")->text(); }
    // Values are in pixels of the picture. RAYON is half the shorter side times the percentage,
    // less 2: for wide.bmp at 80%, 600 * 80 / 200 - 2 = 238.
    void expectStored(int rayon, int posx, int posy) const
    {
        EXPECT_EQ(state.ClockSettings.RAYON, rayon);
        EXPECT_EQ(state.ClockSettings.POSX, posx);
        EXPECT_EQ(state.ClockSettings.POSY, posy);
    }
};

TEST_F(FramingDialog, OpensOnThePicturesFolderListingOnlyPicturesInAnyLetterCase)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vexlo - Charger une image"));
    // The drive shown is the root of the mounted volume that holds the temporary folder, so the
    // expected value depends on the machine.
    EXPECT_EQ(control<DriveComboBox>("DriveComboBox1")->drive(), QStorageInfo(dir.path()).rootPath());
    EXPECT_EQ(control<DirectoryListBox>("DirectoryListBox1")->directory(), dir.path());
    // The hidden picture, the text file and the GIF are left out, while broken.jpg is in: the list
    // goes by name and does not open the files.
    EXPECT_EQ(listed(), (QStringList{"broken.jpg", "small.Jpeg", "tall.JPG", "wide.bmp"}));
    EXPECT_EQ(files()->visualItemRect(files()->item(0)).height(), 14);
    auto* folders = control<DirectoryListBox>("DirectoryListBox1");
    EXPECT_EQ(folders->visualRect(folders->currentIndex()).height(), 16);
    // A picture added meanwhile appears.
    picture(QStringLiteral("added.BMP"), "BMP", {20, 20});
    // The list catches up with the folder on its own, some time after the file is written, so the
    // test runs the event loop until the name appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().contains(QStringLiteral("added.BMP")); }, 10000));
    // Nothing is laid out before a picture is chosen here, whatever the clock holds.
    EXPECT_EQ(dialog->framing().PreviewWidth, 0);
    EXPECT_TRUE(preview()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(5, 5) != qRgb(255, 0, 0));
}

// The preview keeps the picture's proportions within 173 pixels a side and does not enlarge: 800 x
// 600 gives 173 x 129, since 173 * 600 / 800 is cut to 129, and 100 x 50 stays as it is. The
// circle starts in the top left corner: for wide.bmp its radius is 129 * 80 / 200 = 51, so POSX is
// 800 * 51 / 173 = 235 and POSY 600 * 51 / 129 = 237.
TEST_F(FramingDialog, ClickingAPictureLoadsItAndLaysOutItsPreviewWithTheCircle)
{
    struct Case {
        const char* name;
        QRect preview;
        int rayon, posx, posy;
    };
    for (const Case c :
         {Case{"wide.bmp", {8, 26, 173, 129}, 238, 235, 237}, Case{"tall.JPG", {30, 4, 129, 173}, 238, 237, 235},
          Case{"small.Jpeg", {44, 65, 100, 50}, 18, 20, 20}}) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        clickFile(QString::fromLatin1(c.name));
        EXPECT_EQ(state.ClockSettings.BITMAP, path);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quarn - ") + path);
        EXPECT_EQ(state.PictureBitmap.size(), QImage(path).size());
        EXPECT_EQ(preview()->geometry(), c.preview);
        EXPECT_EQ(percentShown(), QStringLiteral(" 80%"));
        expectStored(c.rayon, c.posx, c.posy);
    }
    // The preview shows the red circle touching its left edge.
    const QImage shown = preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // small.Jpeg is the last one loaded: its radius is 50 * 80 / 200 = 20 with the centre at (20,
    // 20), so the circle meets the left edge at pixel (0, 20).
    EXPECT_EQ(shown.pixel(0, dialog->framing().CircleRadius), qRgb(255, 0, 0));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FramingDialog, TheCircleIsDraggedAndResizedWithinThePreviewAndTheFocusGoesBackToTheFiles)
{
    clickFile(QStringLiteral("wide.bmp"));
    // The press is inside the circle, and the move goes far outside the preview, so the centre
    // stops where the circle still fits: 173 - 1 - 51 = 121 across and 129 - 1 - 51 = 77 down.
    QTest::mousePress(preview(), Qt::LeftButton, Qt::NoModifier, {60, 60});
    QTest::mouseMove(preview(), {400, 300});
    QTest::mouseRelease(preview(), Qt::LeftButton, Qt::NoModifier, {400, 300});
    EXPECT_EQ(circle(), QPoint(121, 77));
    expectStored(238, 800 * 121 / 173, 600 * 77 / 129);
    EXPECT_TRUE(files()->hasFocus());

    // Six clicks stop at 100%. The radius grows to 129 * 100 / 200 = 64, which no longer fits
    // around (121, 77), so the centre is pushed back to 173 - 1 - 64 = 108 and 129 - 1 - 64 = 64.
    arrow(true, 6);
    EXPECT_EQ(percentShown(), QStringLiteral(" 100%"));
    EXPECT_EQ(circle(), QPoint(108, 64));
    expectStored(298, 800 * 108 / 173, 600 * 64 / 129);
    // Shrinking leaves the centre where the growth had pushed it; only the radius and RAYON
    // change, to 129 * 20 / 200 = 12 and 600 * 20 / 200 - 2 = 58.
    arrow(false, 20);
    EXPECT_EQ(percentShown(), QStringLiteral(" 20%"));
    EXPECT_EQ(dialog->framing().CircleRadius, 12);
    expectStored(58, 800 * 108 / 173, 600 * 64 / 129);
    EXPECT_TRUE(files()->hasFocus());
}

TEST_F(FramingDialog, TheCircleSizeStepsFromTheKeyboardAsItsArrowsDo)
{
    QWidget* size = control("Edit1");
    size->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(size, Qt::Key_Up);
    const QString byKeys = percentShown();
    const int radiusByKeys = dialog->framing().CircleRadius;
    // Stepping from the keyboard leaves the focus where the user is.
    EXPECT_TRUE(size->hasFocus());
    // Four steps down must undo four steps up exactly, which holds only while none of them is cut
    // short at 100%.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(size, Qt::Key_Down);
    EXPECT_EQ(percentShown(), QStringLiteral(" 80%"));
    // The focus is parked on another control first, so that finding it on the files afterwards
    // proves the arrows moved it.
    control("DirectoryListBox1")->setFocus();
    arrow(true, 4);
    EXPECT_EQ(percentShown(), byKeys);
    EXPECT_EQ(dialog->framing().CircleRadius, radiusByKeys);
    EXPECT_NE(byKeys, QStringLiteral(" 80%"));
    EXPECT_TRUE(files()->hasFocus()) << "a click on the arrows no longer hands the focus back to the files";

    files()->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        // The name is noted before Tab is sent, so the list starts with the files and the fourth
        // Tab's target is not checked.
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"FileListBox1", "Edit1", "BitBtn2", "BitBtn1"}));
}

TEST_F(FramingDialog, WithoutAPictureThePreviewShowsThePanelNeitherBlackNorThePictureLost)
{
    // A point well inside the preview, away from the circle, and a point of
    // the panel outside the preview.
    const auto previewPoint = [this] {
        // The preview's geometry is relative to its panel, while the pixels are read from a grab
        // of the whole dialog, hence the shift by the panel's position. It is worked out at each
        // call because loading a picture moves and resizes the preview.
        const QRect box = preview()->geometry().translated(control("Panel1")->pos());
        return box.topLeft() + QPoint(box.width() * 3 / 4, box.height() / 2);
    };
    const QPoint panelPoint = control("Panel1")->pos() + QPoint(6, 6);
    const auto shown = [this] { return dialog->grab().toImage().convertToFormat(QImage::Format_RGB32); };

    QImage before = shown();
    EXPECT_EQ(before.pixel(previewPoint()), before.pixel(panelPoint)) << "before any picture";

    clickFile(QStringLiteral("wide.bmp"));
    // Proves that the picture really covers the chosen point; otherwise the comparison after the
    // failed load would hold without showing anything.
    ASSERT_NE(shown().pixel(previewPoint()), shown().pixel(panelPoint));
    clickFile(QStringLiteral("broken.jpg"));
    const QImage after = shown();
    EXPECT_EQ(after.pixel(previewPoint()), after.pixel(panelPoint)) << "after a failed load";
}

TEST_F(FramingDialog, MovingThroughTheListWithTheKeysLoadsEachPicture)
{
    clickFile(QStringLiteral("wide.bmp"));
    // The list is sorted, so tall.JPG is just above wide.bmp. Home then lands on broken.jpg, whose
    // failed load empties the path.
    QTest::keyClick(files(), Qt::Key_Up);
    EXPECT_EQ(state.ClockSettings.BITMAP, dir.filePath(QStringLiteral("tall.JPG")));
    EXPECT_EQ(state.PictureBitmap.size(), QSize(600, 800));
    QTest::keyClick(files(), Qt::Key_Home);
    EXPECT_TRUE(state.ClockSettings.BITMAP.isEmpty());
}

// A photo is held far smaller than its file, yet the preview and the
// stored circle are those of the file's own pixels.
TEST_F(FramingDialog, APhotoHeldSmallIsFramedInPixelsOfItsFile)
{
    ASSERT_TRUE(testing::writeJpeg(dir.filePath(QStringLiteral("photo.jpg")), 3000, 2000, testing::photoLike));
    // clickFile needs the name to be listed already, and the dialog was opened before this file
    // existed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed().contains(QStringLiteral("photo.jpg")); }, 10000));
    clickFile(QStringLiteral("photo.jpg"));
    // The held copy is 1024 wide and 2000 * 1024 / 3000 = 682 high. RAYON is still 798 and POSX
    // 3000 * 46 / 173 = 797, figures that the size of the held copy would not give.
    EXPECT_EQ(state.PictureBitmap.size(), QSize(1024, 682));
    EXPECT_EQ(preview()->geometry(), QRect(8, 33, 173, 115));
    EXPECT_EQ(dialog->framing().CircleRadius, 46);
    expectStored(2000 * 80 / 200 - 2, 3000 * 46 / 173, 2000 * 46 / 115);
    QTest::mousePress(preview(), Qt::LeftButton, Qt::NoModifier, {60, 60});
    QTest::mouseMove(preview(), {400, 300});
    QTest::mouseRelease(preview(), Qt::LeftButton, Qt::NoModifier, {400, 300});
    EXPECT_EQ(circle(), QPoint(126, 68));
    expectStored(798, 3000 * 126 / 173, 2000 * 68 / 115);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FramingDialog, AFailedLoadForgetsThePathButKeepsTheCaptionAndTheStoredCircle)
{
    // A good picture comes first, so that there is a path, a caption and a stored circle for the
    // failed load to clear or keep.
    clickFile(QStringLiteral("wide.bmp"));
    const QString caption = dialog->windowTitle();
    clickFile(QStringLiteral("broken.jpg"));
    EXPECT_TRUE(state.ClockSettings.BITMAP.isEmpty());
    EXPECT_EQ(dialog->windowTitle(), caption);
    EXPECT_TRUE(state.PictureBitmap.isNull());
    // No picture to frame any more: neither dragging nor painting stores anything.
    QTest::mousePress(preview(), Qt::LeftButton, Qt::NoModifier, {60, 60});
    QTest::mouseMove(preview(), {90, 70});
    QTest::mouseRelease(preview(), Qt::LeftButton, Qt::NoModifier, {90, 70});
    preview()->grab();
    expectStored(238, 235, 237);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
} // namespace vexlo
