// A monkey on the real main window: tens of thousands of random keys, pastes
// and clicks, each followed by a check of what must hold whatever the user
// does. Keys and clicks go in through the window, as the platform hands them
// over, so shortcuts, popups and focus changes take their real paths.
//
// Replay: the run is fixed by its seed, which the run prints first. A failed
// check prints the seed, the index of the event and the events before it; a
// crash is reported by Qt Test itself. Run the same again with
//   VOLTARO_MONKEY_SEED=<seed> QT_QPA_PLATFORM=offscreen tests/window/tst_monkey
// and add VOLTARO_MONKEY_EVENTS=<index + 1> to stop right after the failing
// event, VOLTARO_MONKEY_TRACE=1 to print every event as it is sent (the last
// one printed before a crash is the one that crashed).
// VOLTARO_MONKEY_SEED takes any number (decimal or 0x...); without it the
// fixed seed below is used, so CI runs are repeatable.

#include "WindowTest.h"

#include "Numbers.h"
#include "window/FormFields.h"
#include "window/MessageTexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <vector>

using namespace voltaro;
using namespace voltaro::test;

namespace {

constexpr std::uint64_t DefaultSeed = 20240611;
constexpr long DefaultEvents = 20000;

std::uint64_t SeedFromEnvironment()
{
    const QByteArray text = qgetenv("VOLTARO_MONKEY_SEED");
    return text.isEmpty() ? DefaultSeed : std::strtoull(text.constData(), nullptr, 0);
}

long EventsFromEnvironment()
{
    const QByteArray text = qgetenv("VOLTARO_MONKEY_EVENTS");
    return text.isEmpty() ? DefaultEvents : std::strtol(text.constData(), nullptr, 0);
}

// The last events, printed with a failed check.
class History {
public:
    void add(long index, const QString& text)
    {
        m_lines.push_back(QStringLiteral("  #%1 %2").arg(index).arg(text));
        if (m_lines.size() > 24)
            m_lines.pop_front();
    }
    QString recent() const
    {
        QString out;
        for (const QString& line : m_lines)
            out += line + QLatin1Char('\n');
        return out;
    }

private:
    std::deque<QString> m_lines;
};

// What the number writer produces: no leading zeros, no trailing zeros after
// the comma, at most 15 significant digits, and an exponent form for large
// or tiny values.
const QRegularExpression PlainNumber(QStringLiteral("\\A-?(0|[1-9][0-9]*)(,[0-9]*[1-9])?\\z"));
const QRegularExpression ScientificNumber(QStringLiteral("\\A-?[1-9](,[0-9]*[1-9])?E-?[1-9][0-9]*\\z"));

int SignificantDigits(const QString& number)
{
    QString digits;
    for (QChar c : number.section(QLatin1Char('E'), 0, 0))
        if (c.isDigit())
            digits += c;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return static_cast<int>(digits.size());
}

// The offscreen platform cannot raise a list or grab the keyboard for it; it
// says so each time a list opens, which tells nothing about the program.
QtMessageHandler g_testMessages = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message == QLatin1String("This plugin does not support raise()")
            || message == QLatin1String("This plugin does not support grabbing the keyboard")))
        return;
    g_testMessages(type, context, message);
}

QString Quoted(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A field as a failure names it: by its control's name, as the events do.
QLatin1String NameOf(Field field)
{
    return QLatin1String(FactsOf(field).objectName);
}

constexpr auto AnyField = [](const FieldFacts&) { return true; };
constexpr auto IsResult = [](const FieldFacts& facts) { return facts.role == Role::Result; };
constexpr auto IsSelector = [](const FieldFacts& facts) { return facts.role == Role::Selector; };
// A failed check highlights only a field typed into; the hours' check, the
// one a selector fails, leaves none.
constexpr auto MayBeHighlighted = [](const FieldFacts& facts) { return facts.role == Role::Input; };
// What the calculators read as a number: all but the results and the period's name.
constexpr auto IsReadAsNumber
    = [](const FieldFacts& facts) { return facts.role != Role::Result && facts.field != Field::Period; };

// The table's fields of a kind, in the table's order. The events draw from
// these lists too, so a field added to the table changes what a seed replays.
template <typename Kind>
std::vector<Field> FieldsOf(Kind kind)
{
    std::vector<Field> fields;
    for (const FieldFacts& facts : FieldTable)
        if (kind(facts))
            fields.push_back(facts.field);
    return fields;
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_seed = SeedFromEnvironment();
        m_events = EventsFromEnvironment();
        m_trace = qEnvironmentVariableIsSet("VOLTARO_MONKEY_TRACE");
        g_testMessages = qInstallMessageHandler(QuietPlatform);
        qInfo("monkey seed %llu, %ld events", static_cast<unsigned long long>(m_seed), m_events);
        QVERIFY(m_events > 0);
    }

    void randomUserEventsKeepTheWindowSound()
    {
        m_random.seed(m_seed);
        startProgram();
        QVERIFY(m_window->active);
        m_size = m_window->form->size();

        QElapsedTimer clock;
        clock.start();
        for (long index = 0; index < m_events; ++index) {
            QString problem;
            try {
                const WeekSelectors before = weekSelectors();
                notePairsBefore();
                const QString event = sendRandomEvent();
                m_history.add(index, event);
                if (m_trace)
                    std::fprintf(stderr, "#%ld %s\n", index, qUtf8Printable(event));
                QCoreApplication::processEvents();
                problem = check();
                if (problem.isEmpty())
                    problem = checkWeekSelectors(before);
            } catch (const std::exception& error) {
                problem = QStringLiteral("exception escaped: %1").arg(QString::fromUtf8(error.what()));
            } catch (...) {
                problem = QStringLiteral("an exception escaped");
            }
            // An event that threw never got into the history: it is the one after the last shown.
            if (!problem.isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1\nseed %2, event #%3 (replay: VOLTARO_MONKEY_SEED=%2 "
                                                "VOLTARO_MONKEY_EVENTS=%4); the last events:\n%5")
                                     .arg(problem)
                                     .arg(m_seed)
                                     .arg(index)
                                     .arg(index + 1)
                                     .arg(m_history.recent())));
        }
        const qint64 ms = std::max<qint64>(1, clock.elapsed());
        qInfo("%ld events in %lld ms (%.0f events/s), %d restarts, %ld dialogs (%ld application errors, "
              "%ld of them overflow or invalid operation), %ld results checked",
              m_events, ms, m_events * 1000.0 / ms, m_restarts, m_dialogCount, m_applicationErrors, m_floatErrors,
              m_resultsChecked);
    }

    void cleanupTestCase() { m_window.reset(); }

private:
    // --- the program ------------------------------------------------------

    // A user who quit starts the program again.
    void startProgram()
    {
        m_window.reset();
        m_window = std::make_unique<Window>();
        m_selectorTextPasted = false;
        m_daysEmpty = true;
        // Two things set the week selectors anew: the days switch, when the
        // days field's emptiness changes, and clearing the first page.
        // Watched here after the window's own handlers are connected.
        connect(m_window->edit(Field::DaysPerYear), &QLineEdit::textChanged, this, [this](const QString& days) {
            if (days.isEmpty() != m_daysEmpty)
                programSetTheSwitch();
            m_daysEmpty = days.isEmpty();
        });
        connect(m_window->get<QPushButton>("clearButton"), &QPushButton::clicked, this, [this] {
            if (m_window->page() == 0)
                programSetTheSwitch();
        });
    }
    void programSetTheSwitch()
    {
        m_selectorTextPasted = false;
        m_switchSet = true;
    }

    QWindow* window() const { return m_window->form->windowHandle(); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    QComboBox* combo(Field field) const { return m_window->combo(field); }
    bool is(QWidget* widget, Field field) const { return widget && widget == m_window->get(field); }

    // --- random choices ---------------------------------------------------

    std::uint64_t below(std::uint64_t n) { return m_random() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    template <typename Items>
    const auto& pick(const Items& items)
    {
        return items[below(std::size(items))];
    }

    QString randomPasteText()
    {
        static const char* const shaped[] = {
            "1E308",   "-1E308", "9E18",     "1e-400", "2E300", "0,0",    "0",    "-0",     "--",      "7",    "52",
            "im Jahr", "am Tag", "im Monat", "+5",     " 12 ",  "1,5E-5", "1E15", "9000",   "9000,01", "1000", "365",
            "0,5",     "24",     "99999999", "1,2,3",  ",",     "e",      "12a",  "1E4999", "-1E-308",
        };
        static const QString alphabet = QStringLiteral("0123456789012345678,,..--++eE  aZxß'\"äöü\t\r\n%/");
        if (chance(40))
            return QString::fromUtf8(pick(shaped));
        QString text;
        const auto length = below(9);
        for (std::uint64_t i = 0; i < length; ++i)
            text += alphabet[static_cast<qsizetype>(below(static_cast<std::uint64_t>(alphabet.size())))];
        return text;
    }

    // --- sending events ---------------------------------------------------

    void keyPress(Qt::Key key, Qt::KeyboardModifiers modifiers, char text = 0)
    {
        if (text)
            QTest::keyPress(window(), text, modifiers);
        else
            QTest::keyPress(window(), key, modifiers);
    }
    void keyRelease(Qt::Key key, Qt::KeyboardModifiers modifiers, char text = 0)
    {
        if (text)
            QTest::keyRelease(window(), text, modifiers);
        else
            QTest::keyRelease(window(), key, modifiers);
    }
    QString key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& name)
    {
        const QString where = focusName();
        keyPress(key, modifiers);
        keyRelease(key, modifiers);
        return QStringLiteral("key %1 in %2").arg(name, where);
    }
    QString typeCharacter(char c)
    {
        const QString where = focusName();
        keyPress(Qt::Key(0), Qt::NoModifier, c);
        keyRelease(Qt::Key(0), Qt::NoModifier, c);
        return QStringLiteral("type '%1' in %2").arg(QLatin1Char(c)).arg(where);
    }

    QString focusName() const
    {
        QWidget* widget = focus();
        if (QApplication::activePopupWidget())
            return QStringLiteral("popup");
        for (; widget; widget = widget->parentWidget())
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
                return widget->objectName();
        return QStringLiteral("nothing");
    }

    // A click at a point of the window, as the platform delivers it: an open
    // popup takes it first.
    void clickWindowAt(QPoint position)
    {
        QTest::mouseMove(window(), position);
        QTest::mouseClick(window(), Qt::LeftButton, {}, position);
    }
    // Names what was really under the pointer: the aimed-at widget may be on
    // another page, hidden, or covered by an open list.
    QString clickWidget(QWidget* widget, QPoint local, const QString& what)
    {
        const QPoint position = widget->mapTo(m_window->form.get(), local);
        QString hit = QStringLiteral("popup");
        if (!QApplication::activePopupWidget()) {
            QWidget* under = m_window->form->childAt(position);
            hit = QStringLiteral("nothing");
            for (; under; under = under->parentWidget())
                if (!under->objectName().isEmpty() && !under->objectName().startsWith(QLatin1String("qt_"))) {
                    hit = under->objectName();
                    break;
                }
        }
        clickWindowAt(position);
        return QStringLiteral("click %1 %2 at (%3,%4): hits %5")
            .arg(what, widget->objectName())
            .arg(position.x())
            .arg(position.y())
            .arg(hit);
    }
    QPoint randomPointIn(const QRect& rect)
    {
        return {rect.left() + static_cast<int>(below(static_cast<std::uint64_t>(std::max(1, rect.width())))),
                rect.top() + static_cast<int>(below(static_cast<std::uint64_t>(std::max(1, rect.height()))))};
    }

    QString paste()
    {
        const QString text = randomPasteText();
        QWidget* target = focus();
        const bool popup = QApplication::activePopupWidget() != nullptr;
        const QString where = focusName();
        if (chance(70)) {
            QApplication::clipboard()->setText(text);
            notePaste(target, popup);
            keyPress(Qt::Key_V, Qt::ControlModifier);
            keyRelease(Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("Ctrl+V %1 in %2").arg(Quoted(text), where);
        }
        // The context menu's paste: the text goes in, but no key is pressed.
        QLineEdit* line = qobject_cast<QLineEdit*>(target);
        if (auto* box = qobject_cast<QComboBox*>(target))
            line = box->lineEdit();
        if (popup || !line || line->isReadOnly() || !line->isEnabled() || !line->isVisible())
            return QStringLiteral("no paste menu in %1").arg(focusName());
        notePaste(target, popup);
        line->insert(text);
        return QStringLiteral("menu paste %1 in %2").arg(Quoted(text), where);
    }
    void notePaste(QWidget* target, bool popup)
    {
        if (!popup && (is(target, Field::DaysPerWeek) || is(target, Field::WeeksPerYear)))
            m_selectorTextPasted = true;
    }

    QString clickButton()
    {
        // Quitting is rare, so most runs go on long enough to reach deep states.
        const char* name = chance(3) ? "quitButton" : chance(70) ? "calculateButton" : "clearButton";
        auto* button = m_window->get<QPushButton>(name);
        // A hidden button is clicked where it would be: whatever is there gets the click.
        return clickWidget(button, randomPointIn(button->rect().adjusted(2, 2, -2, -2)), QStringLiteral("button"));
    }

    QString clickTab()
    {
        auto* tabs = m_window->get<QTabWidget>("pages");
        const int index = static_cast<int>(below(3));
        return clickWidget(tabs->tabBar(), randomPointIn(tabs->tabBar()->tabRect(index)),
                           QStringLiteral("tab %1").arg(index));
    }

    QString clickField()
    {
        static const std::vector<Field> fields = FieldsOf(AnyField);
        // Mostly a field that can be seen; now and then where a hidden one would be.
        QWidget* field = m_window->get(pick(fields));
        for (int tries = 0; tries < 8 && !field->isVisible() && chance(85); ++tries)
            field = m_window->get(pick(fields));
        QRect area = field->rect();
        // Selectors: mostly the text, sometimes the arrow, which opens the list.
        if (qobject_cast<QComboBox*>(field))
            area = chance(75) ? area.adjusted(2, 2, -22, -2) : QRect(area.right() - 14, 2, 12, area.height() - 4);
        return clickWidget(field, randomPointIn(area), QStringLiteral("field"));
    }

    // A list pick with the mouse: open the list, move onto an entry, click it.
    QString pickFromList()
    {
        static const std::vector<Field> selectors = FieldsOf(IsSelector);
        QComboBox* box = combo(pick(selectors));
        if (!box->isVisible() || !box->isEnabled() || QApplication::activePopupWidget())
            return clickField();
        m_pickTarget = box;
        const QPoint arrow(box->width() - 8, box->height() / 2);
        clickWindowAt(box->mapTo(m_window->form.get(), arrow));
        QAbstractItemView* view = box->view();
        if (!view->isVisible())
            return QStringLiteral("list of %1 did not open").arg(box->objectName());
        const int row = static_cast<int>(below(static_cast<std::uint64_t>(box->count())));
        const QModelIndex entry = view->model()->index(row, 0);
        view->scrollTo(entry);
        const QPoint global = view->viewport()->mapToGlobal(view->visualRect(entry).center());
        clickWindowAt(m_window->form->mapFromGlobal(global));
        return QStringLiteral("pick entry %1 of %2 with the mouse: %3")
            .arg(row)
            .arg(box->objectName(), view->isVisible() ? QStringLiteral("list still open") : Quoted(box->currentText()));
    }

    QString clickPicture()
    {
        static const char* const pictures[]
            = {"logo", "powerTip", "stationBanner", "daysPerYearTip", "calculatorIcon", "stationLink"};
        QWidget* picture = m_window->get(pick(pictures));
        return clickWidget(picture, randomPointIn(picture->rect()), QStringLiteral("picture"));
    }

    QString chooseMenu()
    {
        static const char* const actions[]
            = {"makerWebsiteAction", "infoAction", "makerWebsiteAction", "infoAction", "quitAction"};
        const char* name = pick(actions);
        if (QApplication::activePopupWidget())
            return QStringLiteral("no menu while a list is open");
        m_window->form->findChild<QAction*>(QLatin1String(name))->trigger();
        return QStringLiteral("menu %1").arg(QLatin1String(name));
    }

    QString sendRandomEvent()
    {
        // The program was quit: start it again.
        if (!m_window->form->isVisible()) {
            ++m_restarts;
            startProgram();
            return QStringLiteral("start the program again (%1)").arg(m_window->active ? "active" : "not active");
        }
        const auto roll = below(1000);
        if (roll < 250) {
            static const char digits[] = "0123456789";
            return typeCharacter(digits[below(10)]);
        }
        if (roll < 330)
            return typeCharacter(chance(50) ? ',' : '.');
        if (roll < 380) {
            static const char others[] = "aeEzxQ -+'";
            return typeCharacter(others[below(sizeof others - 1)]);
        }
        if (roll < 450)
            return chance(80) ? key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("Return"))
                              : key(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("Enter"));
        if (roll < 500)
            return key(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("Backspace"));
        if (roll < 520)
            return key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("Delete"));
        if (roll < 570)
            return key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("Tab"));
        if (roll < 595)
            return key(Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("Shift+Tab"));
        if (roll < 615)
            return chance(60)
                ? key(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("Ctrl+Tab"))
                : key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("Ctrl+Shift+Tab"));
        if (roll < 690) {
            static const std::pair<Qt::Key, const char*> arrows[]
                = {{Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"}, {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}};
            const auto& [arrow, name] = pick(arrows);
            return key(arrow, Qt::NoModifier, QLatin1String(name));
        }
        if (roll < 720) {
            static const std::tuple<Qt::Key, Qt::KeyboardModifiers, const char*> editing[] = {
                {Qt::Key_Home, Qt::NoModifier, "Home"},          {Qt::Key_End, Qt::NoModifier, "End"},
                {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"}, {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
                {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},      {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},      {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                {Qt::Key_Escape, Qt::NoModifier, "Escape"},      {Qt::Key_F4, Qt::NoModifier, "F4"},
                {Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
            };
            const auto& [which, modifiers, name] = pick(editing);
            return key(which, modifiers, QLatin1String(name));
        }
        if (roll < 780)
            return paste();
        if (roll < 840)
            return clickButton();
        if (roll < 870)
            return clickTab();
        if (roll < 950)
            return clickField();
        if (roll < 985)
            return pickFromList();
        if (roll < 995)
            return clickPicture();
        return chooseMenu();
    }

    // --- what must hold after every event ----------------------------------

    QString check()
    {
        Window& w = *m_window;
        if (!w.form->isVisible())
            return checkDialogs(); // quit: nothing else to look at until the next start

        if (w.form->size() != m_size || w.form->minimumSize() != w.form->maximumSize())
            return QStringLiteral("window size changed from %1x%2 to %3x%4")
                .arg(m_size.width())
                .arg(m_size.height())
                .arg(w.form->width())
                .arg(w.form->height());

        static const std::vector<Field> results = FieldsOf(IsResult);
        for (Field result : results) {
            const QString text = w.text(result);
            if (text.isEmpty())
                continue;
            ++m_resultsChecked;
            if ((!PlainNumber.match(text).hasMatch() && !ScientificNumber.match(text).hasMatch())
                || SignificantDigits(text) > 15)
                return QStringLiteral("%1 shows %2, not a number as the program writes it")
                    .arg(NameOf(result), Quoted(text));
            try {
                TextToNumber(text.toStdString());
            } catch (const FloatError& error) {
                return QStringLiteral("%1 shows %2, which does not read back: %3")
                    .arg(NameOf(result), Quoted(text), QString::fromUtf8(error.what()));
            }
        }

        if (QString pairProblem = checkPairs(); !pairProblem.isEmpty())
            return pairProblem;

        static const std::vector<Field> mayBeHighlighted = FieldsOf(MayBeHighlighted);
        std::vector<QWidget*> allowed;
        for (Field field : mayBeHighlighted)
            allowed.push_back(w.get(field));
        for (QWidget* widget : w.form->findChildren<QWidget*>())
            if (widget->palette().color(QPalette::Base) == HighlightYellow
                && std::find(allowed.begin(), allowed.end(), widget) == allowed.end())
                return QStringLiteral("%1 (%2) is highlighted")
                    .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()));

        const bool daysMode = !w.text(Field::DaysPerYear).isEmpty();
        for (Field selector : {Field::DaysPerWeek, Field::WeeksPerYear}) {
            QComboBox* box = combo(selector);
            const bool dashes = box->currentText() == QLatin1String("--");
            if (!m_selectorTextPasted && box->isEnabled() == dashes)
                return QStringLiteral("%1 shows %2 and is %3")
                    .arg(NameOf(selector), Quoted(box->currentText()), box->isEnabled() ? "enabled" : "disabled");
            if (box->isEnabled() == daysMode)
                return QStringLiteral("%1 is %2 while the days field holds %3")
                    .arg(NameOf(selector), box->isEnabled() ? "enabled" : "disabled",
                         Quoted(w.text(Field::DaysPerYear)));
        }

        const bool thirdPage = w.page() == 2;
        for (const char* name : {"calculateButton", "clearButton"})
            if (w.get(name)->isVisibleTo(w.form.get()) == thirdPage)
                return QStringLiteral("%1 is %2 on page %3")
                    .arg(name, thirdPage ? "shown" : "hidden")
                    .arg(w.page() + 1);
        if (!w.get("quitButton")->isVisibleTo(w.form.get()))
            return QStringLiteral("the quit button is hidden");

        return checkDialogs();
    }

    // --- the two results of a tab belong to one calculation ----------------

    struct ResultPair {
        Field consumption;
        Field cost;
        Field price; // the cost is the consumption at this price
        // Filled in as the events go; each starts empty.
        QString shown[2]{};
        QString priceBefore{}; // as the event found it
        QString computedAt{};  // the price the pair was computed with; empty: not known
    };

    void notePairsBefore()
    {
        m_periodBefore = m_window->text(Field::Period);
        for (ResultPair& pair : m_pairs) {
            pair.shown[0] = m_window->text(pair.consumption);
            pair.shown[1] = m_window->text(pair.cost);
            pair.priceBefore = m_window->text(pair.price);
        }
    }

    // Both results are empty or both shown; an event that ends in the
    // application error box writes neither; and a pair a calculation wrote
    // holds a cost that is its consumption at the price it was computed with.
    QString checkPairs()
    {
        const bool failed = std::any_of(m_window->dialogs.shown.begin(), m_window->dialogs.shown.end(),
                                        [](const ShownDialog& d) { return d.kind == ShownDialog::ApplicationError; });
        for (ResultPair& pair : m_pairs) {
            const QString consumption = m_window->text(pair.consumption);
            const QString cost = m_window->text(pair.cost);
            if (consumption.isEmpty() != cost.isEmpty())
                return QStringLiteral("%1 shows %2 beside %3 showing %4")
                    .arg(NameOf(pair.consumption), Quoted(consumption), NameOf(pair.cost), Quoted(cost));
            if (consumption == pair.shown[0] && cost == pair.shown[1])
                continue;
            // Emptying both is never a mixed pair (the days switch may do so in the same event).
            if (failed && !consumption.isEmpty())
                return QStringLiteral("after an application error %1 and %2 changed from %3, %4 to %5, %6")
                    .arg(NameOf(pair.consumption), NameOf(pair.cost), Quoted(pair.shown[0]), Quoted(pair.shown[1]),
                         Quoted(consumption), Quoted(cost));
            // A new period shows the held figures, whose price is not known here.
            const bool newPeriod
                = pair.price == Field::AppliancePrice && m_window->text(Field::Period) != m_periodBefore;
            pair.computedAt = consumption.isEmpty() || newPeriod ? QString() : pair.priceBefore;
            if (pair.computedAt.isEmpty())
                continue;
            try {
                const long double kwh = TextToNumber(consumption.toStdString());
                const long double euros = TextToNumber(cost.toStdString());
                const long double price = TextToNumber(pair.computedAt.toStdString());
                // Each figure is rounded to hundredths and written with 15 digits.
                const long double expected = kwh * price / 100;
                const long double slack
                    = 0.005L + 0.005L * price / 100 + 1e-13L * std::max(std::fabs(euros), std::fabs(expected));
                if (std::fabs(euros - expected) > slack)
                    return QStringLiteral("%1 %2 and %3 %4 do not belong together at the price %5")
                        .arg(NameOf(pair.consumption), Quoted(consumption), NameOf(pair.cost), Quoted(cost),
                             Quoted(pair.computedAt));
            } catch (const FloatError& error) {
                return QStringLiteral("%1 %2, %3 %4 at the price %5 do not read back: %6")
                    .arg(NameOf(pair.consumption), Quoted(consumption), NameOf(pair.cost), Quoted(cost),
                         Quoted(pair.computedAt), QString::fromStdString(error.message()));
            }
        }
        return {};
    }

    QString checkDialogs()
    {
        std::vector<ShownDialog>& shown = m_window->dialogs.shown;
        for (const ShownDialog& dialog : shown) {
            ++m_dialogCount;
            switch (dialog.kind) {
            case ShownDialog::Error:
                // The checks' messages are the core's own; none is empty, and none
                // is the report of an error that ends a handler.
                if (dialog.text.trimmed().isEmpty())
                    return QStringLiteral("empty error dialog");
                if (dialog.text == FloatErrorText(InvalidOperationMessage)
                    || dialog.text == FloatErrorText(OverflowMessage)
                    || applicationErrorsForShownTexts().contains(dialog.text))
                    return QStringLiteral("error dialog %1 instead of the application error box")
                        .arg(Quoted(dialog.text));
                break;
            case ShownDialog::Information:
                if (dialog.text != PowerTip() && dialog.text != DaysPerYearTip())
                    return QStringLiteral("unknown information dialog %1").arg(Quoted(dialog.text));
                break;
            case ShownDialog::ApplicationError:
                ++m_applicationErrors;
                if (dialog.text == FloatErrorText(InvalidOperationMessage)
                    || dialog.text == FloatErrorText(OverflowMessage)) {
                    ++m_floatErrors;
                    break;
                }
                if (!applicationErrorsForShownTexts().contains(dialog.text))
                    return QStringLiteral("application error %1, but no field shows a text the reader rejects so")
                        .arg(Quoted(dialog.text));
                break;
            }
        }
        shown.clear();
        return {};
    }

    static QString FloatErrorText(std::string_view message) { return QString::fromUtf8(ApplicationErrorText(message)); }

    // The application error box for each field text that is not a number.
    QStringList applicationErrorsForShownTexts() const
    {
        static const std::vector<Field> fields = FieldsOf(IsReadAsNumber);
        QStringList texts;
        for (Field field : fields) {
            try {
                TextToNumber(m_window->text(field).toStdString());
            } catch (const EConvertError& error) {
                texts << FloatErrorText(error.message());
            } catch (const FloatError&) {
            }
        }
        return texts;
    }

    // What the user could change in the week selectors with the next event:
    // the selector with the focus or with its list open.
    struct WeekSelectors {
        // A restart makes a new window, which may well sit at the old one's
        // address: the count tells them apart.
        int restarts;
        QString texts[2];
        QWidget* focus;
        QWidget* listOwner;
    };
    WeekSelectors weekSelectors()
    {
        m_pickTarget = nullptr;
        m_switchSet = false;
        QWidget* popup = QApplication::activePopupWidget();
        return {m_restarts,
                {combo(Field::DaysPerWeek)->currentText(), combo(Field::WeeksPerYear)->currentText()},
                focus(),
                popup ? popup->parentWidget() : nullptr};
    }
    // A week selector changes only through the user (keys, a paste or a pick
    // in that selector), "Löschen" or the days switch.
    QString checkWeekSelectors(const WeekSelectors& before) const
    {
        if (before.restarts != m_restarts || m_switchSet)
            return {};
        const Field selectors[] = {Field::DaysPerWeek, Field::WeeksPerYear};
        for (int i = 0; i < 2; ++i) {
            QComboBox* box = combo(selectors[i]);
            if (box->currentText() == before.texts[i] || before.focus == box || before.listOwner == box
                || m_pickTarget == box)
                continue;
            return QStringLiteral("%1 changed from %2 to %3 by an event aimed elsewhere")
                .arg(NameOf(selectors[i]), Quoted(before.texts[i]), Quoted(box->currentText()));
        }
        return {};
    }

    ResultPair m_pairs[2] = {{Field::ApplianceConsumption, Field::ApplianceCost, Field::AppliancePrice},
                             {Field::MeterConsumption, Field::MeterCost, Field::MeterPrice}};
    History m_history;
    QString m_periodBefore;
    std::unique_ptr<Window> m_window;
    std::mt19937_64 m_random;
    std::uint64_t m_seed = 0;
    long m_events = 0;
    bool m_trace = false;
    QSize m_size;
    // Pastes change the week selectors' texts past the key filter; the check
    // that rests on it pauses until the program sets the texts again.
    bool m_selectorTextPasted = false;
    bool m_daysEmpty = true;
    // During one event: the program set the week selectors, or the user
    // picked from this selector's list.
    bool m_switchSet = false;
    QComboBox* m_pickTarget = nullptr;
    int m_restarts = 0;
    long m_dialogCount = 0;
    long m_applicationErrors = 0;
    long m_floatErrors = 0;
    long m_resultsChecked = 0;
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
