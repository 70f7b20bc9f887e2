// SPDX-License-Identifier: MIT

#include "platform/files/IniFile.h"
#include "platform/files/PathBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "platform/files/FileReplacement.h"
#include "support/SettingsFolder.h"
#include "support/SharedFolder.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using IniFileTest = testing::SettingsFolder;

// The bytes of a literal, zero bytes included.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the terminating zero the compiler adds, so N - 1 drops just that one: bytes("\0")
    // is one byte long. Passing the length matters, since QByteArray would otherwise stop at the
    // first zero inside the literal.
    return QByteArray(literal, N - 1);
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndValuesAreTrimmed)
{
    // The section is in lower case, SIZE has spaces on both sides of its value and WAV is quoted,
    // so the reads below need case folding, trimming and quote removal to succeed. SIZE also
    // stands in [Other] with another value, which shows that a lookup stays within its section.
    write("; a comment\n[quarn]\nsize = 200 \nWav=\"/sons/réveil.wav\"\n[Other]\nSIZE=1\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("QUARN", "SIZE"), "200");
    EXPECT_EQ(ini.readString("Quarn", "wav"), QStringLiteral("/sons/réveil.wav"));
    EXPECT_EQ(ini.readString("OTHER", "size"), "1");
    // The default comes back both for a key absent from a section that exists and for a section
    // that does not exist.
    EXPECT_EQ(ini.readString("QUARN", "DATE", "x"), "x");
    EXPECT_EQ(ini.readString("NONE", "SIZE", "y"), "y");
}

TEST_F(IniFileTest, AByteOrderMarkIsReadPastAndKept)
{
    // The three bytes EF BB BF stand directly before the bracket. Taken as part of the first line,
    // they would hide the section, and the save would then add a second [QUARN] instead of
    // changing SIZE in place.
    write("\xEF\xBB\xBF[QUARN]\nSIZE=200\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("QUARN", "SIZE"), "200");
    ini.writeString("QUARN", "SIZE", "220");
    EXPECT_EQ(read(), QByteArray("\xEF\xBB\xBF[QUARN]\nSIZE=220\n"));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("QUARN", "SIZE"), QString());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, LongValuesAreCutTo2047Characters)
{
    // 3000 characters are stored and 2047 come back: the cut is made on reading, without an error
    // and without falling back to the default.
    write("[QUARN]\nBITMAP=" + QByteArray(3000, 'a') + "\n");
    EXPECT_EQ(IniFile(path()).readString("QUARN", "BITMAP").size(), 2047);
}

TEST_F(IniFileTest, WritingOneKeyKeepsEverythingElseByteForByte)
{
    const QByteArray before = "; kept\r\n[Other]\r\nA=1\r\n\r\n[quarn]\r\nSize=100\r\n; note\r\nX = y\r\n";
    write(before);
    IniFile ini(path());
    ini.writeString("QUARN", "SIZE", "240");
    // The replaced line takes the key as the caller spells it, so Size=100 becomes SIZE=240, but
    // keeps its CRLF ending. The section header stays [quarn], because only the key's line is
    // rewritten.
    EXPECT_EQ(read(), QByteArray("; kept\r\n[Other]\r\nA=1\r\n\r\n[quarn]\r\nSIZE=240\r\n; note\r\nX = y\r\n"));
    ini.writeString("QUARN", "DATE", "2");
    // This second save goes through the same object, so it has to build on the first: SIZE=240
    // must still be there. DATE is new and goes after the section's last line with the CRLF the
    // file uses.
    EXPECT_EQ(read(),
              QByteArray("; kept\r\n[Other]\r\nA=1\r\n\r\n[quarn]\r\nSIZE=240\r\n; note\r\nX = y\r\nDATE=2\r\n"));
    EXPECT_EQ(IniFile(path()).readString("QUARN", "date"), "2");
}

TEST_F(IniFileTest, KeyIsAddedAtTheEndOfItsSectionBeforeBlankLines)
{
    // Two edge cases at once: a blank line separates the sections, and the last line has no line
    // break. WAV must land above the blank line, and B=2 must be given its missing break before
    // C=3 follows, or the two would run together as B=2C=3. An empty value is still written, as
    // WAV= with nothing after it.
    write("[QUARN]\nSIZE=1\n\n[Next]\nB=2");
    IniFile ini(path());
    ini.writeString("QUARN", "WAV", "");
    ini.writeString("Next", "C", "3");
    EXPECT_EQ(read(), QByteArray("[QUARN]\nSIZE=1\nWAV=\n\n[Next]\nB=2\nC=3\n"));
}

TEST_F(IniFileTest, MissingSectionAndFileAreCreated)
{
    // The object is made while there is no file. Its first save creates both file and section, and
    // the second must find that section again rather than add another.
    IniFile created(path());
    created.writeString("QUARN", "SIZE", "180");
    created.writeString("QUARN", "FOND", "0");
    EXPECT_EQ(read(), QByteArray("[QUARN]\nSIZE=180\nFOND=0\n"));

    // With no line break at the end, A=1 first gets one, then a blank line sets the new section
    // apart.
    write("[Other]\nA=1");
    IniFile appended(path());
    appended.writeString("QUARN", "SIZE", "180");
    EXPECT_EQ(read(), QByteArray("[Other]\nA=1\n\n[QUARN]\nSIZE=180\n"));
}

TEST_F(IniFileTest, FailedWriteRaisesTheMessageAndLeavesThePlace)
{
    // A regular file where a folder should be: nothing can be created below it, not even by root.
    write("[QUARN]\nSIZE=200\n");
    IniFile ini(path() + QStringLiteral("/VEXLO.INI"));
    // Missing is not a refusal: the save is attempted and fails on disk. That is why IniWriteError
    // is expected here, and not the IniRefusal raised for files that were found but not read.
    EXPECT_EQ(ini.source(), IniFile::Source::Missing);
    try {
        ini.writeString("QUARN", "SIZE", "220");
        FAIL() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Unable to write to ") + ini.path());
    }
    EXPECT_EQ(read(), QByteArray("[QUARN]\nSIZE=200\n"));
}

// Whatever lies at the path, reading it never blocks and never takes more
// than the bound; a file that was not read is never replaced.
TEST_F(IniFileTest, OnlyRegularFilesWithinTheBoundAreReadAndReplaced)
{
    struct Case {
        const char* name;
        // The ASSERT macros return from the function they stand in, so these callbacks must return
        // void. A failed one ends the callback alone, not the test.
        std::function<void(const QString&)> make;
        IniFile::Source source;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, IniFile::Source::NotRegular,
         "n'est pas un fichier ordinaire"},
        {"FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         IniFile::Source::NotRegular, "n'est pas un fichier ordinaire"},
        {"link to the zero device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
         IniFile::Source::NotRegular, "n'est pas un fichier ordinaire"},
        {"over the bound",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.write("[QUARN]\nSIZE=200\n") > 0);
             // One byte past the limit, with a valid SIZE=200 at the very start. Reading "none"
             // below therefore shows that an oversized file is not read in part either.
             ASSERT_TRUE(f.resize(IniFile::MaxSize + 1)); // sparse: costs no disk
         },
         IniFile::Source::TooLarge, "dépasse 16 Mo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString place = dir.filePath(QString::fromLatin1(c.name));
        c.make(place);
        const QFileInfo before(place);
        IniFile ini(place);
        EXPECT_EQ(ini.source(), c.source);
        EXPECT_EQ(ini.readString("QUARN", "SIZE", "none"), "none");
        try {
            ini.writeString("QUARN", "SIZE", "220");
            // ADD_FAILURE records the error and goes on to the next case, where FAIL would leave
            // the test.
            ADD_FAILURE() << "no refusal";
        } catch (const IniRefusal& refusal) {
            EXPECT_EQ(QString::fromUtf8(refusal.what()),
                      QStringLiteral("Le fichier de paramètres ") + place + QLatin1Char(' ')
                          + QString::fromUtf8(c.reason)
                          + QStringLiteral(" : il n'a pas été remplacé et vos paramètres ne sont pas enregistrés."));
        }
        const QFileInfo after(place);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
    }
}

TEST_F(IniFileTest, ValuesReadBackExactlyAsWritten)
{
    // Values that a plain write would not bring back: outer spaces and tabs are trimmed on reading
    // and a surrounding pair of quotes is removed, so "entre guillemets" needs a further pair to
    // keep its own. The null string must read back as empty, not as the default "missing", since
    // the key is there.
    const QString values[] = {
        QStringLiteral("  /sons/réveil du matin.wav  "),
        QStringLiteral("\t/images/ça.jpg"),
        QStringLiteral("\"entre guillemets\""),
        QStringLiteral("'apostrophes'"),
        QStringLiteral("\"\""),
        QStringLiteral("\""),
        QStringLiteral("l'été \"indien\""),
        QStringLiteral("Ωμέγα ✓ 時計"),
        QString(),
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        // Writing and reading use separate objects, so the value compared comes from the disk and
        // not from what the first one holds in memory.
        IniFile(path()).writeString("QUARN", "WAV", value);
        EXPECT_EQ(IniFile(path()).readString("QUARN", "WAV", "missing"), value);
    }
    // Quoting is only used where reading would change the value.
    IniFile(path()).writeString("QUARN", "WAV", QStringLiteral(" a b "));
    IniFile(path()).writeString("QUARN", "BITMAP", QStringLiteral("/a b/c.jpg"));
    // Outer spaces call for quotes, while the space inside /a b/c.jpg survives trimming and needs
    // none.
    EXPECT_EQ(read(), QByteArray("[QUARN]\nWAV=\" a b \"\nBITMAP=/a b/c.jpg\n"));
}

TEST_F(IniFileTest, LineBreaksNeverReachTheFile)
{
    const QByteArray before = "[QUARN]\nSIZE=200\n";
    write(before);
    IniFile ini(path());
    // Written as it is, either value would end the BITMAP line early and leave SIZE=120 as a line
    // of its own. A lone carriage return counts as a line break just as a line feed does.
    for (const QString& value : {QStringLiteral("/a.jpg\nSIZE=120"), QStringLiteral("/a.jpg\rSIZE=120")}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_TRUE(HoldsLineBreak(value));
        // SIZE comes first and is valid, yet it must not be saved either: one refused value stops
        // the whole group before the file is touched.
        EXPECT_THROW(ini.writeStrings("QUARN", {{"SIZE", "220"}, {"BITMAP", value}}), IniRefusal);
        EXPECT_EQ(read(), before);
    }
}

// A file from an older installation: paths in its code page, CRLF, a section
// of another program's. Keys given back unchanged keep their lines, bytes
// included; only what changed is written anew.
TEST_F(IniFileTest, BytesInAnotherCodePageAreReadAndWrittenBackAsTheyWere)
{
    // E9 is é in Latin-1 and Windows-1252, but followed by a plain letter or a dot it is not valid
    // UTF-8. The spaces around 200 and the quotes around WAV are there to show whether a line was
    // written anew.
    const QByteArray before = "[QUARN]\r\nSize = 200\r\nBITMAP=/images/caf\xE9.bmp\r\nWAV=\"/sons/r\xE9veil.wav\"\r\n"
                              "[Autre]\r\nNom=\xC9t\xE9\r\n";
    write(before);
    IniFile ini(path());
    const auto values = ini.readStrings("QUARN", {"SIZE", "BITMAP", "WAV"});
    EXPECT_EQ(values[0], "200");
    // Compared as bytes, because what matters is that the text read can be turned back into the
    // very bytes of the file, whatever characters stand for E9 meanwhile.
    EXPECT_EQ(BytesFromText(*values[1]), QByteArray("/images/caf\xE9.bmp"));
    EXPECT_EQ(BytesFromText(*values[2]), QByteArray("/sons/r\xE9veil.wav"));

    // Three of the four values equal what was read, so their lines stay, spaces and quotes
    // included. Only SON is new, and it goes right before [Autre].
    ini.writeStrings("QUARN", {{"SIZE", "200"}, {"BITMAP", *values[1]}, {"WAV", *values[2]}, {"SON", "1"}});
    EXPECT_EQ(read(), before.left(before.indexOf("[Autre]")) + "SON=1\r\n" + before.mid(before.indexOf("[Autre]")));

    // A changed value is written in UTF-8, é as C3 A9, while the untouched WAV line keeps its
    // single E9. The file may thus hold both encodings after a save.
    ini.writeStrings("QUARN", {{"BITMAP", QStringLiteral("/images/été.jpg")}});
    EXPECT_TRUE(read().contains("\r\nBITMAP=/images/\xC3\xA9t\xC3\xA9.jpg\r\n"));
    EXPECT_TRUE(read().contains("WAV=\"/sons/r\xE9veil.wav\"\r\n"));
}

// Encodes text as UTF-16 with its byte order mark in front. A QChar is one 16-bit unit, so a
// character beyond U+FFFF takes two turns of the loop: U+1F550 goes out as D83D then DD50, each
// unit in the chosen byte order.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

TEST_F(IniFileTest, Utf16FilesWithTheirMarkAreReadAndSavedInUtf16)
{
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const QString text =
            QStringLiteral("; réglages ✓ \U0001F550\r\n[QUARN]\r\nSIZE=200\r\nBITMAP=/images/été.bmp\r\n");
        write(utf16(text, bigEndian));
        IniFile ini(path());
        ASSERT_EQ(ini.source(), IniFile::Source::Read);
        EXPECT_EQ(ini.readString("QUARN", "BITMAP"), QStringLiteral("/images/été.bmp"));
        // Covers a changed, an unchanged and a new key in one save. The result must keep the mark
        // and the byte order, since UTF-8 bytes added to such a file would make it unreadable.
        ini.writeStrings("QUARN", {{"SIZE", "220"}, {"BITMAP", QStringLiteral("/images/été.bmp")}, {"DATE", "2"}});
        EXPECT_EQ(read(), utf16(QStringLiteral("; réglages ✓ \U0001F550\r\n[QUARN]\r\nSIZE=220\r\n"
                                               "BITMAP=/images/été.bmp\r\nDATE=2\r\n"),
                                bigEndian));
        EXPECT_EQ(IniFile(path()).readString("QUARN", "DATE"), "2");
    }
}

// What cannot be read as text is never replaced: a save would lose it.
TEST_F(IniFileTest, FilesInAnEncodingNotReadAreRefusedAndKept)
{
    // The first case begins with FF FE, which is also the UTF-16 little-endian mark, so the two
    // zeros after it have to be looked at too. \0001 is a zero byte followed by the digit 1, as an
    // octal escape takes at most three digits. In the surrogate case, D800 is followed by a
    // bracket instead of its second half.
    const QByteArray cases[] = {
        bytes("\xFF\xFE\0\0[\0\0\0"),                  // UTF-32
        bytes("[\0Q\0U\0A\0R\0N\0]\0\n\0S\0=\0001\0"), // UTF-16 without its mark
        bytes("\0[\0Q\0U\0A\0R\0N\0]\0\n\0S\0=\0001"), // the same, big-endian
        bytes("\n\0[\0Q\0U\0A\0R\0N\0]\0"),            // the same, a blank line first
        bytes("[\0\0\0Q\0\0\0\n\0\0\0"),               // UTF-32 without its mark
        bytes("\xFF\xFE[\0Q\0U"),                      // cut in the middle of a unit
        bytes("\xFF\xFE[\0\x00\xD8]\0"),               // half a surrogate pair
        bytes("\0"), // a lone zero byte: beside the line break a save adds, a wide unit
    };
    for (const QByteArray& before : cases) {
        SCOPED_TRACE(before.toHex().toStdString());
        write(before);
        IniFile ini(path());
        EXPECT_EQ(ini.source(), IniFile::Source::UnknownEncoding);
        try {
            ini.writeString("QUARN", "SIZE", "220");
            ADD_FAILURE() << "no refusal";
        } catch (const IniRefusal& refusal) {
            EXPECT_EQ(QString::fromUtf8(refusal.what()),
                      QStringLiteral("Le fichier de paramètres %1 est dans un codage que ce programme ne sait pas "
                                     "lire : il n'a pas été remplacé et vos paramètres ne sont pas enregistrés.")
                          .arg(path()));
        }
        EXPECT_EQ(read(), before);
    }
}

// Bytes the program does not understand, a zero byte among them, in lines a
// save leaves alone: kept as they are, and the save goes through.
TEST_F(IniFileTest, BytesNotUnderstoodInLinesLeftAloneAreKeptThroughASave)
{
    struct Case {
        const char* name;
        QByteArray before;
    };
    // Unlike the files of the test before, these remain readable although they hold zero bytes.
    // The first literal is split after \xE9 because the letter e is a hexadecimal digit and would
    // otherwise be taken into the escape.
    const Case cases[] = {
        {"zero byte in a comment", bytes("; note\0cach\xE9"
                                         "e\n[QUARN]\nSIZE=200\n")},
        {"zero byte first", bytes("\0; note\n[QUARN]\nSIZE=200\n")},
        {"zero bytes in the section", bytes("[QUARN]\nSIZE=200\n; \0\0\0\n")},
        {"zero byte in another program's value", bytes("[Autre]\nNom=a\0b\r\n[QUARN]\nSIZE=200\n")},
        {"zero byte in a value given back", bytes("[QUARN]\nSIZE=200\nWAV=/sons/a\0.wav\n")},
        {"bytes of no encoding", "[QUARN]\n; \xFF\xFE\xC0\x80\xED\xA0\x80\x01\x7F\nSIZE=200\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.before);
        IniFile ini(path());
        ASSERT_EQ(ini.source(), IniFile::Source::Read);
        ASSERT_EQ(ini.readString("QUARN", "SIZE"), "200");
        // A value holding such a byte is given back as it was read.
        std::vector<std::pair<QString, QString>> entries{{"SIZE", "220"}};
        // An absent key yields no value, so WAV is passed on only in the one case that has it.
        // Adding it regardless would put a new line in the other files and break the comparison
        // below.
        if (const auto wav = ini.readStrings("QUARN", {"WAV"}).front())
            entries.emplace_back("WAV", *wav);
        ini.writeStrings("QUARN", entries);
        // SIZE=200 occurs once in each case, so the expected file is the original with that one
        // change. The copy is needed because replace works in place and the case is const.
        EXPECT_EQ(read(), QByteArray(c.before).replace("SIZE=200", "SIZE=220"));
        EXPECT_EQ(IniFile(path()).readString("QUARN", "SIZE"), "220");
    }
}

using SharedFolderLink = testing::SharedFolder;

// A link another user put in a shared folder is neither read nor written
// through; links anywhere else, and the user's own, are followed as always.
TEST_F(SharedFolderLink, IsFollowedOnlyWhenNoOtherUserCouldHavePutItThere)
{
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    // The first two cases are refused: the link is another user's, the folder has the sticky bit,
    // and a group or everyone can write to it. Each of the other three lifts one of these
    // conditions, and that is enough for the link to be followed.
    const Case cases[] = {
        {"another user's, in a folder open to all with the sticky bit", 01777, testing::OtherUser, false},
        {"another user's, in a folder open to a group with the sticky bit", 01770, testing::OtherUser, false},
        {"the user's own, in a folder open to all with the sticky bit", 01777, ::geteuid(), true},
        {"another user's, in a folder open to all without the sticky bit", 0777, testing::OtherUser, true},
        {"another user's, in a sticky folder only its owner writes", 01755, testing::OtherUser, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh each round, because a followed link lets the save change this file to
        // 220. Removing the place afterwards deletes the previous round's link, not the file it
        // leads to.
        testing::writeWholeFile(own, "[QUARN]\nSIZE=200\n");
        const QString place = shared + QStringLiteral("/VEXLO.INI");
        QFile::remove(place);
        link(own, place, c.linkOwner);
        setMode(shared, c.folderMode);

        IniFile ini(place);
        EXPECT_EQ(ini.readString("QUARN", "SIZE", "none"), c.followed ? "200" : "none");
        if (c.followed) {
            ini.writeString("QUARN", "SIZE", "220");
            EXPECT_EQ(testing::readWholeFile(own), QByteArray("[QUARN]\nSIZE=220\n"));
        } else {
            EXPECT_EQ(ini.source(), IniFile::Source::ForeignLink);
            try {
                ini.writeString("QUARN", "SIZE", "220");
                ADD_FAILURE() << "no refusal";
            } catch (const IniRefusal& refusal) {
                EXPECT_EQ(QString::fromUtf8(refusal.what()),
                          QStringLiteral("Le fichier de paramètres %1 est un lien posé par un autre utilisateur dans "
                                         "un dossier partagé : il n'a pas été remplacé et vos paramètres ne sont pas "
                                         "enregistrés.")
                              .arg(place));
            }
            // ReplaceFileContent must refuse by itself, without relying on IniFile having looked
            // at the link first. It reports this by returning false, and 240 must not reach the
            // target.
            EXPECT_FALSE(ReplaceFileContent(place, "[QUARN]\nSIZE=240\n"));
            EXPECT_EQ(testing::readWholeFile(own), QByteArray("[QUARN]\nSIZE=200\n"));
        }
        EXPECT_TRUE(QFileInfo(place).isSymLink());
        setMode(shared, 01777);
    }
}

// The user's own link leading to another user's link in a shared folder, and
// a link put there after the file was found missing: the other user's link
// is met on the way all the same.
TEST_F(SharedFolderLink, IsRefusedWhereverItLiesOnTheWayAndWhenItCameLate)
{
    link(own, shared + QStringLiteral("/relais.ini"), testing::OtherUser);
    const QString mine = dir.filePath(QStringLiteral("VEXLO.INI"));
    // The chain is VEXLO.INI, the user's own, then relais.ini, another user's, then the real file.
    // A check of the first link alone would let it pass. The relative target is resolved from the
    // folder that holds the link.
    link(QStringLiteral("partage/relais.ini"), mine, ::geteuid());
    IniFile chained(mine);
    EXPECT_EQ(chained.source(), IniFile::Source::ForeignLink);
    EXPECT_THROW(chained.writeString("QUARN", "SIZE", "220"), IniRefusal);

    const QString late = shared + QStringLiteral("/VEXLO.INI");
    // The object records Missing, a state in which saving is allowed. The link appears only
    // afterwards, so the save has to examine the path again instead of relying on what was found
    // at construction.
    IniFile missing(late);
    ASSERT_EQ(missing.source(), IniFile::Source::Missing);
    link(own, late, testing::OtherUser);
    EXPECT_THROW(missing.writeString("QUARN", "SIZE", "220"), IniRefusal);
    EXPECT_EQ(testing::readWholeFile(own), QByteArray("[QUARN]\nSIZE=200\n"));
}

} // namespace
} // namespace vexlo
