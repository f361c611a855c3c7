/*
 * Checks an integer range validator and two text validators that cut input down to a byte limit or
 * remove forbidden characters. Tables first call validate() directly with a text and a cursor,
 * since the text validators rewrite both in place. The same rules then run through a QLineEdit by
 * typing and pasting, where an Intermediate result still lets the shortened text in. Limits count
 * bytes in a code page and not characters, so results depend on whether the locale codec or the
 * device codec from Settings() is in use.
 */
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"
#include "Public/CTextCodec.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using ZelvioTest::AppDirTest;

namespace {

// Names make a failed comparison readable. Acceptable is the default branch, so any value other
// than the first two would also read as that.
const char* StateName(QValidator::State state)
{
    switch (state) {
    case QValidator::Invalid:
        return "Invalid";
    case QValidator::Intermediate:
        return "Intermediate";
    default:
        return "Acceptable";
    }
}

// The nine characters file names may not hold.
QRegularExpression FileNameForbidden()
{
    // The pattern lists what is refused, not what is allowed. Backslash, star, question mark and
    // bar are escaped because they have a meaning of their own in an expression.
    return QRegularExpression(QStringLiteral("(\\\\|/|:|\\*|\\?|\"|<|>|\\|)"));
}

class ValidatorTest : public AppDirTest {};

// Types text that has no key of its own, as an input method would.
void TypeText(QWidget* widget, const QString& text)
{
    // The line edit inserts the text carried by the event, whatever the key. sendEvent() returns
    // only after delivery, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

}  // namespace

TEST(IntValidator, RangesAsTable)
{
    struct Case {
        int bottom, top;
        const char* input;
        QValidator::State expected;
    };
    // A number outside the range is Invalid even where another digit would bring it in, as "1" is
    // for 10 to 20. A lone minus is Intermediate only if the range goes below zero. Empty input is
    // Intermediate, and a space on either side or a number too large for an int is Invalid.
    const Case cases[] = {
        {1, 65535, "0", QValidator::Invalid},         {1, 65535, "65536", QValidator::Invalid},
        {1, 65535, "", QValidator::Intermediate},     {1, 65535, "8000 ", QValidator::Invalid},
        {1, 65535, " 8000", QValidator::Invalid},     {1, 65535, "-", QValidator::Invalid},
        {1, 65535, "8000", QValidator::Acceptable},   {1, 65535, "65535", QValidator::Acceptable},
        {1, 65535, "80a", QValidator::Invalid},       {1, 65535, "99999999999", QValidator::Invalid},
        {-10, 10, "-", QValidator::Intermediate},     {-10, 10, "-5", QValidator::Acceptable},
        {-10, 10, "-10", QValidator::Acceptable},     {-10, 10, "-11", QValidator::Invalid},
        {-10, 10, "11", QValidator::Invalid},         {-10, 10, "--1", QValidator::Invalid},
        {-10, 10, "0", QValidator::Acceptable},       {10, 20, "1", QValidator::Invalid},
        {-20, -10, "-", QValidator::Intermediate},    {-20, -10, "-1", QValidator::Invalid},
        {-20, -10, "-15", QValidator::Acceptable},
    };
    for (const Case& c : cases) {
        CIntValidator validator(c.bottom, c.top);
        QString input = QString::fromUtf8(c.input);
        int pos = int(input.size());
        EXPECT_STREQ(StateName(validator.validate(input, pos)), StateName(c.expected))
            << "[" << c.bottom << ", " << c.top << "] \"" << c.input << "\"";
        // This validator only judges: unlike the text validators below, it must leave both the
        // text and the cursor as they were.
        EXPECT_EQ(input, QString::fromUtf8(c.input));
        EXPECT_EQ(pos, int(input.size()));
    }
}

// Direct calls: the cut always removes whole code points and keeps the cursor
// inside the text; at the start it cuts from the end.
TEST_F(ValidatorTest, CutsWholeCodePointsBeforeTheCursor)
{
    struct Case {
        int maxBytes;
        const char* input;
        int pos;
        const char* text;
        int newPos;
        QValidator::State state;
    };
    // The locale code page of the tests is UTF-8: an emoji is 4 bytes and two
    // UTF-16 units.
    ASSERT_EQ(Settings()->GetLocaleCodec()->FromUnicode(QString::fromUtf8("\xF0\x9F\x98\x80")).size(), 4);
    // "123456abcdef" is 12 bytes against a limit of 8, so the four before the cursor at 6, "3456",
    // go and the cursor lands on 2. An "a" with two emoji is 9 bytes; one byte too many costs a
    // whole emoji, which leaves 5 bytes and moves the cursor from 5 to 3. A cursor of 99 counts as
    // the end of the text. A limit of 0 leaves nothing, and -1 means no limit.
    const Case cases[] = {
        {8, "abcdefgh", 8, "abcdefgh", 8, QValidator::Acceptable},
        {8, "abcdefghi", 9, "abcdefgh", 8, QValidator::Intermediate},
        {8, "abcXdefgh", 4, "abcdefgh", 3, QValidator::Intermediate},
        {8, "123456abcdef", 6, "12abcdef", 2, QValidator::Intermediate},
        {8, "abcdefghij", 0, "abcdefgh", 0, QValidator::Intermediate},
        {8, "abcdefghij", 2, "cdefghij", 0, QValidator::Intermediate},
        {8, "abcdefghij", 99, "abcdefgh", 8, QValidator::Intermediate},
        {8, "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 5, "a\xF0\x9F\x98\x80", 3, QValidator::Intermediate},
        {8, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80z", 0, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0, QValidator::Intermediate},
        {4, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0, "\xF0\x9F\x98\x80", 0, QValidator::Intermediate},
        {0, "ab", 1, "", 0, QValidator::Intermediate},
        {-1, "anything at all \xE4\xB8\xAD", 3, "anything at all \xE4\xB8\xAD", 3, QValidator::Acceptable},
    };
    for (const Case& c : cases) {
        CRegExpValidator validator(c.maxBytes);
        QString input = QString::fromUtf8(c.input);
        int pos = c.pos;
        EXPECT_STREQ(StateName(validator.validate(input, pos)), StateName(c.state)) << c.input << " at " << c.pos;
        EXPECT_EQ(input, QString::fromUtf8(c.text)) << c.input << " at " << c.pos;
        EXPECT_EQ(pos, c.newPos) << c.input << " at " << c.pos;
    }

    // A cursor between the halves of a pair takes the whole pair.
    CRegExpValidator validator(4);
    QString input = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    // The text is four UTF-16 units, and 3 falls inside the second pair. Units 2 and 3 go
    // together, so the cursor ends on 2.
    int pos = 3;
    EXPECT_EQ(validator.validate(input, pos), QValidator::Intermediate);
    EXPECT_EQ(input, QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(pos, 2);
    EXPECT_FALSE(input.at(0).isLowSurrogate());

    // Everything from the forbidden character up to the cursor goes: in "ab:c" with the cursor at
    // 3 that is just the colon. With the cursor at 0 nothing stands before it, so ":abc" is cut
    // from the colon to the end and becomes empty.
    CRegExpValidator forbidden(FileNameForbidden());
    input = QStringLiteral("ab:c");
    pos = 3;
    EXPECT_EQ(forbidden.validate(input, pos), QValidator::Intermediate);
    EXPECT_EQ(input, QStringLiteral("abc"));
    EXPECT_EQ(pos, 2);
    input = QStringLiteral(":abc");
    pos = 0;
    EXPECT_EQ(forbidden.validate(input, pos), QValidator::Intermediate);
    EXPECT_EQ(input, QString());
    EXPECT_EQ(pos, 0);
}

TEST_F(ValidatorTest, DeviceLimitCountsGbkBytes)
{
    ASSERT_EQ(Settings()->GetDeviceCodec()->Name().toUpper(), QByteArray("GBK"));
    QLineEdit edit;
    edit.setValidator(new CDeviceRegExpValidator(32, &edit));
    const QString chinese = QString::fromUtf8("\xE4\xB8\xAD");  // two bytes in GBK
    // Seventeen characters would take 34 bytes in GBK. The limit of 32 holds sixteen, so the last
    // one typed does not stay.
    for (int i = 0; i < 17; ++i)
        TypeText(&edit, chinese);
    EXPECT_EQ(edit.text(), chinese.repeated(16));
    EXPECT_EQ(edit.cursorPosition(), 16);

    // The same limit in the locale code page holds fewer of them.
    QLineEdit local;
    local.setValidator(new CRegExpValidator(32, &local));
    for (int i = 0; i < 17; ++i)
        TypeText(&local, chinese);
    // The size is taken from the codec and not written as a number. In UTF-8 this character takes
    // three bytes, so 32 / 3 gives ten characters.
    const int perCharacter = int(Settings()->GetLocaleCodec()->FromUnicode(chinese).size());
    EXPECT_EQ(local.text(), chinese.repeated(32 / perCharacter));

    // The interface codec also selects the device code page.
    CRegExpValidator initialised(32);
    // Has to run before validate(). Without it the limit would be counted in the locale code page,
    // and fewer than sixteen characters would be left.
    initialised.InitValidator();
    QString input = chinese.repeated(17);
    int pos = int(input.size());
    EXPECT_EQ(initialised.validate(input, pos), QValidator::Intermediate);
    EXPECT_EQ(input, chinese.repeated(16));
}

TEST_F(ValidatorTest, ForbiddenCharacterDoesNotAppear)
{
    QLineEdit edit;
    edit.setValidator(new CRegExpValidator(20, FileNameForbidden(), &edit));
    QTest::keyClicks(&edit, "abcd");
    edit.setCursorPosition(2);
    // The cursor stands in the middle, so both halves of the text are watched. A colon makes
    // "ab:cd" with the cursor at 3, and the validator turns that back into "abcd" with the cursor
    // at 2.
    for (const char* key : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
        QTest::keyClicks(&edit, key);
        EXPECT_EQ(edit.text(), QStringLiteral("abcd")) << key;
        EXPECT_EQ(edit.cursorPosition(), 2) << key;
    }
    // These three are not in the pattern, so they go in at the cursor, which also shows that the
    // field still takes input after nine refusals.
    QTest::keyClicks(&edit, "(')");
    EXPECT_EQ(edit.text(), QStringLiteral("ab(')cd"));
}

TEST_F(ValidatorTest, PasteIsCutBackFromTheCursor)
{
    QLineEdit edit;
    edit.setValidator(new CRegExpValidator(8, FileNameForbidden(), &edit));
    edit.setText(QStringLiteral("abcdef"));
    edit.setCursorPosition(0);
    // The paste makes "123456abcdef" with the cursor at 6. The pasted part gives way, and the text
    // that was already there stays whole.
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("12abcdef"));
    EXPECT_EQ(edit.cursorPosition(), 2);

    // A long paste into an empty field keeps its head; a forbidden character in
    // it cuts back to before that character.
    edit.clear();
    // 5000 is below the default maximum length of a QLineEdit, so it is the validator that
    // shortens the text.
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('x')));
    edit.paste();
    EXPECT_EQ(edit.text(), QString(8, QLatin1Char('x')));
    edit.clear();
    // Seven bytes are within the limit of 8, so only the slash causes the cut: it goes together
    // with everything up to the cursor at the end.
    QApplication::clipboard()->setText(QStringLiteral("ab/cdef"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
}
