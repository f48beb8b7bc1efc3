// The rules behind a key in an input field, without a window: what a key is
// for a field, what each filter keeps, how a selector completes and steps.

#include "window/FieldKeys.h"

#include <QKeyEvent>
#include <QTest>

using namespace voltaro;

Q_DECLARE_METATYPE(FilterKind)
Q_DECLARE_METATYPE(KeyInField)

namespace voltaro {

char* toString(const KeyInField& key)
{
    static const char* const kinds[] = {"Types", "Swallowed", "Other"};
    if (key.kind != KeyInField::Types)
        return qstrdup(kinds[key.kind]);
    return QTest::toString(QStringLiteral("Types U+%1").arg(int(key.character.unicode()), 4, 16, QLatin1Char('0')));
}

} // namespace voltaro

namespace {

const QStringList Hours{"0,5", "1", "1,5", "2", "2,5", "24"};
const QStringList Periods{"im Jahr", "im Monat", "am Tag"};

QKeyEvent Press(int key, int modifiers, const QString& text)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
}

KeyInField Types(QChar character)
{
    return {KeyInField::Types, character};
}
const KeyInField Swallowed{KeyInField::Swallowed, {}};
const KeyInField Other{KeyInField::Other, {}};

} // namespace

class FieldKeysTest : public QObject {
    Q_OBJECT

private slots:
    void classifyKey_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<KeyInField>("classified");
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << Types(u'5');
        QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << Types(u'A');
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "\r" << Types(u'\r');
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << Types(u'\r');
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << Types(u'\b');
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << Types(u'\x1b');
        QTest::newRow("Ctrl+V types nothing") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << Other;
        QTest::newRow("Ctrl+Return types nothing") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "\r" << Other;
        QTest::newRow("Alt+digit is swallowed") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << Swallowed;
#ifdef Q_OS_WIN
        // Windows reports AltGr as Ctrl+Alt: its characters go to the filters.
        QTest::newRow("AltGr+Q as Ctrl+Alt types @") << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << Types(u'@');
#else
        QTest::newRow("Ctrl+Alt+digit is swallowed") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::AltModifier) << "1" << Swallowed;
#endif
        QTest::newRow("AltGr+Q as X11 reports it types @") << int(Qt::Key_At) << 0 << "@" << Types(u'@');
        QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "\x7f" << Other;
        QTest::newRow("arrow types nothing") << int(Qt::Key_Left) << 0 << "" << Other;
        QTest::newRow("composing two characters") << int(Qt::Key_unknown) << 0 << "ab" << Other;
        // Keys whose text Qt's line edit would insert past the filters.
        QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << "x" << Swallowed;
        QTest::newRow("Alt+Shift+X") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ShiftModifier) << "X" << Swallowed;
        QTest::newRow("Alt+.") << int(Qt::Key_Period) << int(Qt::AltModifier) << "." << Swallowed;
        QTest::newRow("Meta+5") << int(Qt::Key_5) << int(Qt::MetaModifier) << "5" << Swallowed;
        QTest::newRow("Ctrl+V is the edit's own") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << Other;
        QTest::newRow("Ctrl+Shift+Z is the edit's own") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Z" << Other;
        QTest::newRow("Alt+Backspace deletes, types nothing") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "\b" << Other;
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "" << Other;
        QTest::newRow("plain x goes to the filter") << int(Qt::Key_X) << 0 << "x" << Types(u'x');
        // clang-format on
    }
    void classifyKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(KeyInField, classified);
        QCOMPARE(ClassifyKey(Press(key, modifiers, text)), classified);
    }

    // The field's new text after a paste, the cursor at the end of the
    // pasted part ("|" marks it): one line, then the tab made visible.
    void pasteAsOneLine_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a line from a spreadsheet") << "60\n|" << "60|";
        QTest::newRow("Windows line end") << "60\r\n|" << "60|";
        QTest::newRow("two lines") << "60\n25|" << "60|";
        QTest::newRow("a break first") << "\n60|" << "|";
        QTest::newRow("into the middle of a text") << "1" "3\n4|" "2" << "13|2";
        QTest::newRow("Unicode line separator") << "60\u2028" "25|" << "60|";
        QTest::newRow("paragraph separator") << "60\u2029|" << "60|";
        QTest::newRow("a tab shown") << "6\t0|" << "6\u2192" "0|";
        QTest::newRow("a tab before the break") << "60\t\n25|" << "60\u2192|";
        QTest::newRow("a plain text") << "60|" << "60|";
        // clang-format on
    }
    void pasteAsOneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QString pasted = text;
        int cursor = static_cast<int>(text.indexOf(QLatin1Char('|')));
        text.remove(cursor, 1);
        const bool changed = PasteAsOneLine(text, cursor);
        text.insert(cursor, QLatin1Char('|'));
        QCOMPARE(text, kept);
        QCOMPARE(changed, kept != pasted);
    }

    void listStep_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << -1;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0 << -1;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << 1;
        QTest::newRow("Alt+Up steps") << int(Qt::Key_Up) << int(Qt::AltModifier) << -1;
        QTest::newRow("Alt+Down opens the list") << int(Qt::Key_Down) << int(Qt::AltModifier) << 0;
        QTest::newRow("Ctrl+Up goes to the text") << int(Qt::Key_Up) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+Down goes to the text") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+PageUp changes the page") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+PageDown changes the page") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 0;
        // clang-format on
    }
    void listStep()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        QCOMPARE(ListStep(Press(key, modifiers, {})), step);
    }

    void deletesText_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << true;
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << true;
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << false;
        // clang-format on
    }
    void deletesText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, deletes);
        QCOMPARE(DeletesText(Press(key, modifiers, {})), deletes);
    }

    void filterCharacter_data()
    {
        // clang-format off
        QTest::addColumn<FilterKind>("kind");
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<bool>("calculateFirst");
        QTest::addColumn<QString>("kept"); // empty: discarded
        const auto decimal = FilterKind::Decimal;
        const auto whole = FilterKind::WholeNumber;
        const auto listOnly = FilterKind::ListOnly;
        const auto noTyping = FilterKind::NoTyping;
        QTest::newRow("decimal, digit") << decimal << QChar(u'7') << false << "7";
        QTest::newRow("decimal, comma") << decimal << QChar(u',') << false << ",";
        QTest::newRow("decimal, point becomes a comma") << decimal << QChar(u'.') << false << ",";
        QTest::newRow("decimal, Backspace") << decimal << QChar(u'\b') << false << "\b";
        QTest::newRow("decimal, minus") << decimal << QChar(u'-') << false << "";
        QTest::newRow("decimal, letter") << decimal << QChar(u'e') << false << "";
        QTest::newRow("decimal, blank") << decimal << QChar(u' ') << false << "";
        QTest::newRow("decimal, Esc") << decimal << QChar(u'\x1b') << false << "";
        QTest::newRow("decimal, Enter calculates") << decimal << QChar(u'\r') << true << "";
        QTest::newRow("whole, digit") << whole << QChar(u'0') << false << "0";
        QTest::newRow("whole, Backspace") << whole << QChar(u'\b') << false << "\b";
        QTest::newRow("whole, comma") << whole << QChar(u',') << false << "";
        QTest::newRow("whole, point") << whole << QChar(u'.') << false << "";
        QTest::newRow("whole, Enter calculates") << whole << QChar(u'\r') << true << "";
        QTest::newRow("list only, digit") << listOnly << QChar(u'3') << false << "";
        QTest::newRow("list only, Backspace") << listOnly << QChar(u'\b') << false << "";
        QTest::newRow("list only, Enter calculates") << listOnly << QChar(u'\r') << true << "";
        QTest::newRow("no typing, letter") << noTyping << QChar(u'a') << false << "";
        QTest::newRow("no typing, Enter does nothing") << noTyping << QChar(u'\r') << false << "";
        // clang-format on
    }
    void filterCharacter()
    {
        QFETCH(FilterKind, kind);
        QFETCH(QChar, typed);
        QFETCH(bool, calculateFirst);
        QFETCH(QString, kept);
        const Filtered filtered = FilterCharacter(kind, typed);
        QCOMPARE(filtered.calculateFirst, calculateFirst);
        QCOMPARE(filtered.kept ? QString(*filtered.kept) : QString(), kept);
    }

    void complete_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("beforeSelection");
        QTest::addColumn<QString>("kept"); // empty: the filter discarded the character
        QTest::addColumn<bool>("completes");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::newRow("zero: the rest of half selected") << Hours << "" << "0" << true << 0 << "0,5" << 1 << 2;
        QTest::newRow("first of several matches") << Hours << "" << "2" << true << 3 << "2" << 1 << 0;
        QTest::newRow("text before the selection searches")
            << Hours << "2" << "," << true << 4 << "2,5" << 2 << 1;
        QTest::newRow("no entry begins so") << Hours << "7" << "5" << false << 0 << "" << 0 << 0;
        QTest::newRow("discarded character searches without adding")
            << Hours << "1," << "" << true << 2 << "1," << 2 << 0;
        QTest::newRow("discarded character, nothing to search for")
            << Hours << "" << "" << false << 0 << "" << 0 << 0;
        QTest::newRow("case ignored, the typed case kept")
            << Periods << "IM " << "m" << true << 1 << "IM monat" << 4 << 4;
        QTest::newRow("longer than every entry") << Hours << "24" << "5" << false << 0 << "" << 0 << 0;
        QTest::newRow("an empty list") << QStringList{} << "" << "1" << false << 0 << "" << 0 << 0;
        // clang-format on
    }
    void complete()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, beforeSelection);
        QFETCH(QString, kept);
        QFETCH(bool, completes);
        const std::optional<Completion> completion
            = Complete(entries, beforeSelection, kept.isEmpty() ? std::nullopt : std::optional<QChar>(kept.front()));
        QCOMPARE(completion.has_value(), completes);
        if (!completion)
            return;
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QCOMPARE(completion->index, index);
        QCOMPARE(completion->text, text);
        QCOMPARE(completion->selectionStart, selectionStart);
        QCOMPARE(completion->selectionLength, selectionLength);
    }

    void listMove_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("to"); // -1: no move
        QTest::newRow("down from the entry shown") << Periods << "im Jahr" << -1 << 1 << 1;
        QTest::newRow("the entry shown wins over the position") << Periods << "am Tag" << 0 << -1 << 1;
        QTest::newRow("entry shown in other case") << Periods << "AM TAG" << -1 << -1 << 1;
        QTest::newRow("nothing above the first") << Periods << "im Jahr" << 0 << -1 << -1;
        QTest::newRow("nothing below the last") << Periods << "am Tag" << 2 << 1 << -1;
        QTest::newRow("no match: on from the position") << Hours << "7,5" << 3 << 1 << 4;
        QTest::newRow("no match, no position: down to the first") << Hours << "" << -1 << 1 << 0;
        QTest::newRow("no match, no position: up goes nowhere") << Hours << "" << -1 << -1 << -1;
        // clang-format on
    }
    void listMove()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, step);
        QFETCH(int, to);
        QCOMPARE(ListMove(entries, text, position, step).value_or(-1), to);
    }
};

QTEST_MAIN(FieldKeysTest)
#include "tst_fieldkeys.moc"
