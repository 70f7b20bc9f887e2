// SPDX-License-Identifier: MIT

#include "state/ClockSettings.h"
#include "app/SaveSettingsPrompt.h"
#include "platform/files/IniFile.h"
#include "state/ClockState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/SettingsFolder.h"
#include "support/SharedFolder.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(ParseSettingsInteger, AcceptsTheStoredForms)
{
    // Hexadecimal digits are taken as a 32-bit pattern: 0xFF000000 is 4278190080, which less
    // 4294967296 gives -16777216. Decimals get no such wrap, so 2147483648 is refused. Blanks may
    // lead the number but not follow it.
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"180", true, 180},
        {"  -3", true, -3},
        {"+7", true, 7},
        {"0x78", true, 120},
        {"$78", true, 120},
        {"X78", true, 120},
        {"x7f", true, 127},
        {"0XfF", true, 255},
        {"0xFF000000", true, -16777216},
        {"-0x10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"0x123456789", false, 0},
        {"$", false, 0},
        {"1 2", false, 0},
        {"12 ", false, 0},
        {"0x1G", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // The starting value is none of the expected ones, so a call that returns true without
        // storing a result is caught. After a refusal only the return value is checked.
        std::int32_t value = 4242;
        EXPECT_EQ(ParseSettingsInteger(QString::fromLatin1(c.text), value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(SettingsFilePath, LiesBesideTheProgram)
{
    EXPECT_EQ(SettingsFilePath("/opt/vexlo"), "/opt/vexlo/VEXLO.INI");
    // The root folder already ends in a slash, and a second one must not be added.
    EXPECT_EQ(SettingsFilePath("/"), "/VEXLO.INI");
}

using SettingsFile = testing::SettingsFolder;

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    const ClockSettingsRecord s = LoadClockSettings(path());
    // The whole record is compared first; the lines below pin some defaults to literal values, so
    // that a changed default in the record itself is noticed too.
    EXPECT_EQ(s, ClockSettingsRecord());
    EXPECT_EQ(s.SIZE, 180);
    EXPECT_EQ(s.COULEUR[3], 0xD0A040);
    EXPECT_EQ(s.COULEUR[8], static_cast<Colour>(0xFF000000));
    EXPECT_EQ(s.FOND, FaceKind::Gradient);
    EXPECT_TRUE(s.BITMAP.isEmpty());
    EXPECT_EQ(s.RAYON, 8);
    EXPECT_EQ(s.SON, SoundKind::Bell);
    EXPECT_EQ(s.DATE, 1);
    // Loading must leave the disk alone: a missing file stays missing until a save.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFile, ValuesAreReadClampedOrDefaulted)
{
    // Section and key names are in lower case here to show that case does not matter. The values
    // mix accepted forms, such as $FA for 250 and 0x20 for 32, with numbers out of range and text
    // that is no number.
    write("[quarn]\nsize=$FA\nfond=5\nson=-3\ndate=7\ncouleur08=0xFF000000\ncouleur05=12a\n"
          "couleur02=-1\nbitmap=/images/chat.jpg\nposx=-12\nRAYON=0x20\nWAV=/sons/a b.wav\n");
    const ClockSettingsRecord s = LoadClockSettings(path());
    EXPECT_EQ(s.SIZE, 250);
    // A number past the last face ends at that face, not at the default, which is Gradient. SON
    // and DATE below are limited the same way: -3 rises to None and 7 drops to 3.
    EXPECT_EQ(s.FOND, FaceKind::Picture);
    EXPECT_EQ(s.SON, SoundKind::None);
    EXPECT_EQ(s.DATE, 3);
    // Colour 8 may hold 0xFF000000, which is also its default, while colour 2 below turns down a
    // negative value.
    EXPECT_EQ(s.COULEUR[8], static_cast<Colour>(0xFF000000));
    // "12a" is not read as 12: text that is not wholly a number counts as no value, so the default
    // applies.
    EXPECT_EQ(s.COULEUR[5], DefaultColour(5));
    EXPECT_EQ(s.COULEUR[2], DefaultColour(2)); // gradient colours must be plain
    EXPECT_EQ(s.BITMAP, "/images/chat.jpg");
    EXPECT_EQ(s.POSX, -12);
    EXPECT_EQ(s.RAYON, 32);
    EXPECT_EQ(s.WAV, "/sons/a b.wav");
}

TEST_F(SettingsFile, DiameterIsKeptWithinWhatTheClockCanPaint)
{
    struct Case {
        const char* stored;
        int size;
    } cases[] = {{"0x78", 120}, {"12a", 180}, {"", 180},     {"99999999999", 180},
                 {"0", 120},    {"-50", 120}, {"5000", 360}, {"360", 360}};
    // Text that cannot be read gives the default 180, while a readable number goes to the nearer
    // limit: 0 becomes 120 and 5000 becomes 360. 99999999999 does not fit 32 bits, so it counts as
    // unreadable and gives 180, not 360.
    for (const Case& c : cases) {
        write(QByteArray("[QUARN]\nSIZE=") + c.stored + "\n");
        EXPECT_EQ(LoadClockSettings(path()).SIZE, c.size) << c.stored;
    }
}

TEST_F(SettingsFile, OnlySizeStoredGivesDefaultsForTheRest)
{
    write("[QUARN]\nSIZE=200\n");
    ClockSettingsRecord expected;
    expected.SIZE = 200;
    EXPECT_EQ(LoadClockSettings(path()), expected);
}

TEST_F(SettingsFile, SaveWritesAllKeysInOrderAsSignedDecimals)
{
    ClockSettingsRecord s;
    s.SIZE = 240;
    // The record's colours are numbered from 1 like the keys, so this is COULEUR15. 0x123456 is
    // written in decimal as 1193046.
    s.COULEUR[15] = 0x123456;
    s.POSX = 7;
    s.WAV = QStringLiteral("/sons/carillon.wav");
    SaveClockSettings(s, path());
    QByteArray expected = "[QUARN]\nSIZE=240\n";
    // This array starts at 0, one below the key numbers: colours[14] is the changed COULEUR15, and
    // colours[7] is COULEUR08, whose 0xFF000000 is stored as the signed -16777216.
    const char* colours[] = {"8421504", "12632256",  "13672512", "16318463", "8421504", "16777215",
                             "255",     "-16777216", "255",      "8421504",  "0",       "12632256",
                             "0",       "12632256",  "1193046",  "0"};
    // The key number is padded to two digits, so 1 gives COULEUR01.
    for (int n = 1; n <= 16; ++n)
        expected += QStringLiteral("COULEUR%1=").arg(n, 2, 10, QLatin1Char('0')).toLatin1() + colours[n - 1] + "\n";
    // An empty BITMAP still gets its line, and the face and sound are stored as their numbers.
    expected += "FOND=0\nBITMAP=\nPOSX=7\nPOSY=0\nRAYON=8\nWAV=/sons/carillon.wav\nSON=1\nDATE=1\n";
    EXPECT_EQ(read(), expected);
    EXPECT_EQ(LoadClockSettings(path()), s);
}

TEST_F(SettingsFile, SaveKeepsForeignKeysAndUnusedOnes)
{
    write("[QUARN]\nCOULEUR15=77\nPOSY=5\nEXTRA=kept\n[Autre]\nZ=1\n");
    ClockSettingsRecord s = LoadClockSettings(path());
    // Only DATE changes, so COULEUR15 and POSY must come through the load and the save with the
    // values they had.
    s.DATE = 2;
    SaveClockSettings(s, path());
    const IniFile ini(path());
    // The record has no place for EXTRA, nor for the other section. They survive because a save
    // edits the existing file instead of writing a new one from the record alone.
    EXPECT_EQ(ini.readString("QUARN", "EXTRA"), "kept");
    EXPECT_EQ(ini.readString("Autre", "Z"), "1");
    EXPECT_EQ(ini.readString("QUARN", "COULEUR15"), "77");
    EXPECT_EQ(ini.readString("QUARN", "POSY"), "5");
    EXPECT_EQ(ini.readString("QUARN", "DATE"), "2");
}

// The state points at the test's own folder, so AskToSaveSettings reads and writes there. The
// user's reply is supplied by answer(), which lets the tests run without a dialog.
class SavePrompt : public SettingsFile {
protected:
    ClockState state;
    int asked = 0;
    void SetUp() override { state.SettingsPath = path(); }
    // The returned function counts each question and checks its wording before it replies. It
    // keeps a pointer to the fixture, so it must not be used after the test ends.
    ConfirmQuestion answer(bool yes)
    {
        return [this, yes](const QString& question, const QString& title) {
            ++asked;
            EXPECT_EQ(question, QStringLiteral("Enregistrer vos paramètres ?"));
            EXPECT_EQ(title, QStringLiteral("Confirmation"));
            return yes;
        };
    }
};

TEST_F(SavePrompt, APictureNotShownAtStartIsSavedUntilAnotherFaceOrPictureIsChosen)
{
    state.ClockSettings.FOND = FaceKind::Picture;
    state.UnshownPicturePath = QStringLiteral("/media/clé/photo.jpg");
    // With the picture face chosen and BITMAP empty, the path of the unshown picture is saved in
    // its place. Otherwise a picture that could not be shown at start would be lost from the
    // settings at the next save.
    EXPECT_EQ(SettingsToSave(state).BITMAP, state.UnshownPicturePath);
    // Options applied with the picture face still chosen and no new picture.
    ForgetUnshownPicture(state);
    EXPECT_EQ(SettingsToSave(state).BITMAP, QStringLiteral("/media/clé/photo.jpg"));

    // The count must be above zero, or AskToSaveSettings would return without asking or writing.
    state.SettingsChangeCount = 1;
    AskToSaveSettings(state, answer(true));
    EXPECT_EQ(LoadClockSettings(path()).BITMAP, QStringLiteral("/media/clé/photo.jpg"));

    ClockState picked;
    picked.ClockSettings.FOND = FaceKind::Picture;
    picked.UnshownPicturePath = state.UnshownPicturePath;
    // A newly chosen picture replaces the unshown one, so ForgetUnshownPicture drops the old path
    // although the face is still Picture.
    picked.ClockSettings.BITMAP = QStringLiteral("/images/autre.jpg");
    ForgetUnshownPicture(picked);
    EXPECT_TRUE(picked.UnshownPicturePath.isEmpty());

    // Leaving the picture face drops the path as well, and BITMAP is then saved empty.
    state.ClockSettings.FOND = FaceKind::Gradient;
    ForgetUnshownPicture(state);
    EXPECT_TRUE(SettingsToSave(state).BITMAP.isEmpty());
}

TEST_F(SavePrompt, NoChangeAsksNothingAndWritesNothing)
{
    state.SettingsChangeCount = 0;
    // The reply would be yes, so only the zero count can keep the file from being written.
    AskToSaveSettings(state, answer(true));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SavePrompt, NoLeavesAnExistingFileByteForByteAndAMissingOneMissing)
{
    state.SettingsChangeCount = 3;
    AskToSaveSettings(state, answer(false));
    EXPECT_EQ(asked, 1);
    // Answering no also clears the count: those changes are not asked about again.
    EXPECT_EQ(state.SettingsChangeCount, 0);
    EXPECT_FALSE(QFile::exists(path()));

    // Lower case, blanks around the equals sign, a hexadecimal value and a comment all differ from
    // what a save writes, so a rewrite would show in the comparison.
    const QByteArray before = "[quarn]\r\nsize = 0x78\r\n; mine\r\n";
    write(before);
    state.SettingsChangeCount = 1;
    AskToSaveSettings(state, answer(false));
    EXPECT_EQ(read(), before);
}

TEST_F(SavePrompt, YesWritesTheSettings)
{
    state.SettingsChangeCount = 4;
    state.ClockSettings.SIZE = 300;
    AskToSaveSettings(state, answer(true));
    // A save leaves the count at 1, unlike the answer no, which brings it to 0.
    EXPECT_EQ(state.SettingsChangeCount, 1);
    EXPECT_EQ(LoadClockSettings(path()).SIZE, 300);
}

TEST_F(SavePrompt, AFolderInTheFilesPlaceIsNotReplacedAndTheSaveIsRefused)
{
    // A folder bearing the file's name makes the save fail without any change of access rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VEXLO.INI")));
    state.SettingsChangeCount = 1;
    try {
        AskToSaveSettings(state, answer(true));
        FAIL() << "no error";
    } catch (const IniRefusal& refusal) {
        // what() holds UTF-8 bytes, so the text is decoded before the comparison; the accents
        // would not match otherwise.
        EXPECT_TRUE(QString::fromUtf8(refusal.what()).startsWith(QStringLiteral("Le fichier de paramètres ") + path()));
    }
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(SettingsFile, TextsWithBlanksQuotesAndAccentsComeBackAsTheyWere)
{
    ClockSettingsRecord s;
    // Blanks at the ends and quotes around a whole value are what an INI reader commonly strips.
    // Both texts must return with them.
    s.BITMAP = QStringLiteral(" /images/été 2024/\"chat\" noir.jpg ");
    s.WAV = QStringLiteral("'/sons/cloche à vache.wav'");
    SaveClockSettings(s, path());
    EXPECT_EQ(LoadClockSettings(path()), s);
}

TEST_F(SettingsFile, TextsHoldingALineBreakAreNeitherReadNorWritten)
{
    // A lone carriage return counts as a line break too. The value is dropped whole, not cut to
    // "/sons/a", and SIZE on the line before is still used.
    write("[QUARN]\nSIZE=200\nWAV=/sons/a\rSON=0.wav\n");
    const ClockSettingsRecord read = LoadClockSettings(path());
    EXPECT_EQ(read.SIZE, 200);
    EXPECT_TRUE(read.WAV.isEmpty());

    ClockSettingsRecord s;
    // Written as it stands, this text would add a SIZE=360 line of its own to the file. The save
    // throws instead, and the stored 200 remains.
    s.BITMAP = QStringLiteral("/images/a\nSIZE=360\n.jpg");
    EXPECT_THROW(SaveClockSettings(s, path()), IniRefusal);
    EXPECT_EQ(LoadClockSettings(path()).SIZE, 200);
}

// A file of several megabytes, most of it another program's: reading the 25
// keys is one pass over it and saving them one pass and one rewrite, which
// changes their lines and nothing else.
TEST_F(SettingsFile, SeveralMegabyteFileIsLoadedAndSavedInOnePass)
{
    QByteArray filler;
    for (int i = 0; filler.size() < 6 * 1024 * 1024; ++i)
        filler += "[Autre" + QByteArray::number(i) + "]\r\n; commentaire\r\ncle=" + QByteArray(60, 'v') + "\r\n\r\n";
    write(filler + "[QUARN]\r\nSIZE=200\r\nWAV=/sons/a.wav\r\nPERSO=garde\r\n\r\n[Fin]\r\nx=1\r\n");

    // The file object is used directly because its counts of passes and rewrites are what the test
    // checks.
    IniFile file(path());
    ClockSettingsRecord s = ReadClockSettings(file);
    EXPECT_EQ(file.passes(), 1);
    EXPECT_EQ(s.SIZE, 200);
    EXPECT_EQ(s.WAV, "/sons/a.wav");

    s.SIZE = 240;
    WriteClockSettings(s, file);
    // The count runs on from the load: one pass for reading and one for saving.
    EXPECT_EQ(file.passes(), 2);
    EXPECT_EQ(file.rewrites(), 1);

    const QByteArray saved = read();
    ASSERT_TRUE(saved.startsWith(filler));
    const QByteArray quarn = saved.mid(filler.size());
    // SIZE is changed where it stands and WAV keeps its place. The keys not yet in the file follow
    // PERSO, the section's last line, ahead of the blank line before [Fin], with the file's own
    // CRLF endings.
    EXPECT_TRUE(quarn.startsWith("[QUARN]\r\nSIZE=240\r\nWAV=/sons/a.wav\r\nPERSO=garde\r\nCOULEUR01=8421504\r\n"));
    EXPECT_TRUE(quarn.endsWith("SON=1\r\nDATE=1\r\n\r\n[Fin]\r\nx=1\r\n"));
    EXPECT_EQ(quarn.count("\r\n"), 1 + 25 + 1 + 3); // header, our keys, PERSO, the rest
    EXPECT_EQ(LoadClockSettings(path()), s);
}

// A settings file with a zero byte in a comment line, as an editor may leave
// one: its values are used and the clock's save goes through, keeping it.
TEST_F(SettingsFile, AZeroByteInACommentIsKeptThroughASave)
{
    // The zero byte is added as a single character because a string literal would end at it. The
    // byte E9 is not valid UTF-8 here, so a save that decoded and re-encoded the comment would
    // alter it.
    const QByteArray comment = QByteArray("; r\xE9glages") + '\0' + "\n";
    const QByteArray before = comment + "[QUARN]\nSIZE=200\nDATE=2\n";
    write(before);
    ClockSettingsRecord s = LoadClockSettings(path());
    EXPECT_EQ(s.SIZE, 200);
    EXPECT_EQ(s.DATE, 2);
    s.SIZE = 240;
    SaveClockSettings(s, path());
    const QByteArray after = read();
    EXPECT_TRUE(after.startsWith(comment + "[QUARN]\nSIZE=240\nDATE=2\n")) << after.toStdString();
    EXPECT_EQ(LoadClockSettings(path()).SIZE, 240);
}

// Another user made the settings file beside the program, in a folder open to
// all, a link to a file of the user's: the clock starts with its defaults and
// its save is refused, the user's file untouched.
using SettingsInASharedFolder = testing::SharedFolder;

TEST_F(SettingsInASharedFolder, AnotherUsersLinkGivesTheDefaultsAndTheSaveIsRefused)
{
    const QString settings = SettingsFilePath(shared);
    link(own, settings, testing::OtherUser);
    ClockState state;
    state.SettingsPath = settings;
    state.ClockSettings = LoadClockSettings(settings);
    // The user's file holds SIZE=200, so following the link would give 200 instead of the default
    // 180.
    EXPECT_EQ(state.ClockSettings, ClockSettingsRecord());

    state.ClockSettings.SIZE = 300;
    state.SettingsChangeCount = 1;
    try {
        // The reply is yes, so the refusal must come from the save itself.
        AskToSaveSettings(state, [](const QString&, const QString&) { return true; });
        FAIL() << "no refusal";
    } catch (const IniRefusal& refusal) {
        EXPECT_EQ(QString::fromUtf8(refusal.what()),
                  QStringLiteral("Le fichier de paramètres %1 est un lien posé par un autre utilisateur dans un "
                                 "dossier partagé : il n'a pas été remplacé et vos paramètres ne sont pas "
                                 "enregistrés.")
                      .arg(settings));
    }
    EXPECT_EQ(testing::readWholeFile(own), QByteArray("[QUARN]\nSIZE=200\n"));
    // The link is still there: the save neither wrote through it nor put a new file in its place.
    EXPECT_TRUE(QFileInfo(settings).isSymLink());
}

} // namespace
} // namespace vexlo
