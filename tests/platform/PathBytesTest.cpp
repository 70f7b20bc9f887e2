// SPDX-License-Identifier: MIT

#include "platform/files/PathBytes.h"
#include "platform/files/RegularFile.h"

#include "support/SettingsFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(PathBytes, AnyBytesComeBackAsTheyWereAndValidTextReadsAsUtf8)
{
    const QByteArray cases[] = {
        "caf\xE9.bmp",                       // Windows-1252
        "/sons/r\xE9veil \x80\x9F.wav",      // C1 range of Windows-1252
        "\xC3\xA9t\xC3\xA9",                 // valid UTF-8
        "\xF0\x90\x82\x80 \xF0\x9F\x95\x90", // outside the basic plane, pairs ending in DC80..DCFF
        "\xC3",                              // cut short
        "\xE0\x80\xAF",                      // overlong
        "\xED\xB2\x80",                      // an encoded surrogate
        "\xF4\x90\x80\x80",                  // beyond Unicode
        "\xFF\xFE\x00x",
        "",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString text = TextFromBytes(bytes);
        EXPECT_EQ(BytesFromText(text), bytes);
        const bool valid = QString::fromUtf8(bytes).toUtf8() == bytes;
        EXPECT_EQ(HoldsKeptBytes(text), !valid);
        if (valid) {
            EXPECT_EQ(text, QString::fromUtf8(bytes));
        }
    }
    // Every single byte, and every pair, round-trips.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const QByteArray bytes{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(BytesFromText(TextFromBytes(bytes)), bytes) << a << " " << b;
        }
    // Text not made from bytes is plain UTF-8.
    EXPECT_EQ(BytesFromText(QStringLiteral("réveil ✓")), QByteArray("r\xC3\xA9veil \xE2\x9C\x93"));
}

TEST(PathBytes, AFileNamedInAnotherCodePageIsOpenedByItsBytes)
{
    QTemporaryDir dir;
    const QByteArray name = dir.path().toUtf8() + "/caf\xE9.bmp";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "BM", 2), 2);
    ::close(fd);

    {
        RegularFile file(TextFromBytes(name));
        EXPECT_EQ(file.status(), RegularFile::Status::Open);
        EXPECT_EQ(file.readAll(100), QByteArray("BM"));
    }
    // Qt would not find it to remove it with the folder.
    ::unlink(name.constData());
}

} // namespace
} // namespace vexlo
