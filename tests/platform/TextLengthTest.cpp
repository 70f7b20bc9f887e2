// SPDX-License-Identifier: MIT

#include "state/TextLength.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Counts and cuts text by whole characters, where a surrogate pair is one character but two UTF-16
// units. CharacterCount() measures what LeftCharacters() keeps, so a limit never splits an emoji.
TEST(TextLength, CountsCharactersNotUtf16Units)
{
    struct Case {
        QString text;
        qsizetype characters;
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("Dentiste"), 8},
        {QStringLiteral("épée à l'été"), 12},
        {QStringLiteral("⏰🦷x"), 3}, // one basic-plane sign, one emoji, one letter
        {QString(QChar(0xD83E)), 1},     // a lone high surrogate is still one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CharacterCount(c.text), c.characters);
    }
}

TEST(TextLength, LeftCharactersKeepsEveryCharacterWhole)
{
    const QString emoji = QStringLiteral("🦷");
    QString fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += emoji;
    const QString cut = LeftCharacters(fiftyOne, 50);
    EXPECT_EQ(CharacterCount(cut), 50);
    // The 51st emoji is dropped and the 50 kept take two units each, hence 100.
    EXPECT_EQ(cut.size(), 100);
    EXPECT_EQ(LeftCharacters(QStringLiteral("a🦷b"), 2), QStringLiteral("a🦷"));
    // A limit beyond the text returns it whole, without padding.
    EXPECT_EQ(LeftCharacters(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    EXPECT_EQ(LeftCharacters(QStringLiteral("abc"), 0), QString());
}

} // namespace
} // namespace vexlo
