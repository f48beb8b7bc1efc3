#include "Unit1.h"

#include "Accessibility.h"
#include "BuildInfo.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "FormFields.h"
#include "Fonts.h"
#include "KeyInput.h"
#include "Numbers.h"
#include "Pictures.h"
#include "Unit2.h"
#include "Utf8.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

#include <utility>

namespace voltaro {

namespace {

const QString PowerTip = QStringList{
    QStringLiteral("Auf den Glüh- oder Sparlampen ist der Stromverbrauch bzw. die Leistung (in Watt) aufgedruckt."),
    QString(),
    QString(119, QLatin1Char('-')),
    QString(),
    QStringLiteral("Die Leistung des Gerätes wird entweder auf dem dazugehörigen Netzteil angegeben "),
    QStringLiteral("oder wird wie folgt ausgerechnet: "),
    QString(),
    QStringLiteral("Spannung * Stromstärke = Leistung"),
    QStringLiteral("z.B. 5 Volt * 2 Ampere = 10 Watt (Diese Werte befinden sich ebenfalls auf den meisten Netzteilen)"),
    QString(),
    QStringLiteral("Dies ist allerdings die maximale Leistung, die nicht immer erreicht wird."),
}.join(QLatin1Char('\r'));

const QString DaysPerYearTip = QStringList{
    QStringLiteral("Diese Eingabe ist nicht erforderlich."),
    QStringLiteral("Sie dient allerdings zur Erleichterung der Stromkostenberechnung."),
    QStringLiteral("Wenn die Betriebsdauer in Tagen im Jahr gegeben ist, kann diese hier eingetragen werden."),
    QStringLiteral("Die Felder <Tage in der Woche> und <Wochen im Jahr> werden dabei deaktiviert."),
    QStringLiteral("Um sie wieder zu aktivieren muss das Feld geleert werden."),
}.join(QLatin1Char('\r'));

QStringList Entries(const QComboBox& combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

// Leaves the selector with no list entry chosen, its text and caret untouched.
void ClearListPosition(QComboBox& combo)
{
    if (combo.currentIndex() < 0)
        return;
    QLineEdit& line = *combo.lineEdit();
    const QString text = line.text();
    const int cursor = line.cursorPosition();
    const int selectionStart = line.selectionStart();
    const int selectionLength = static_cast<int>(line.selectedText().size());
    combo.setCurrentIndex(-1);
    line.setText(text);
    if (selectionLength == 0)
        line.setCursorPosition(cursor);
    else if (cursor == selectionStart)
        line.setSelection(selectionStart + selectionLength, -selectionLength);
    else
        line.setSelection(selectionStart, selectionLength);
}

// The window operations of a recalculation started in a selector: the user's
// next key belongs in that selector, so the focus moves only when a check
// fails and names its field.
class KeepFocusUnlessACheckFails : public WindowOps {
public:
    explicit KeepFocusUnlessACheckFails(WindowOps& window) : m_window(window) {}

    std::string text(Field field) const override { return m_window.text(field); }
    void setText(Field field, std::string_view text) override { m_window.setText(field, text); }
    void setErrorHighlight(Field field) override { m_window.setErrorHighlight(field); }
    void setFocus(Field field) override
    {
        if (m_checkFailed)
            m_window.setFocus(field);
    }
    void showError(std::string_view message) override
    {
        m_checkFailed = true;
        m_window.showError(message);
    }

private:
    WindowOps& m_window;
    bool m_checkFailed = false;
};

// The labels' boxes are laid out for their texts in Tahoma. Where a stand-in
// font runs a pixel or two wider, its letters move a fraction of a pixel
// closer, so the text neither gets cut off nor runs into the field beside it.
void FitText(QLabel& label)
{
    const int excess = label.sizeHint().width() - label.width();
    if (excess <= 0)
        return;
    QFont tighter = label.font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(excess) / label.text().size());
    label.setFont(tighter);
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, Desktop& desktop, QWidget* parent)
    // No maximise button. The flags are given here, not set later, which would
    // style the whole window a second time.
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_dialogs(dialogs)
    , m_desktop(desktop)
{
    // Before the controls exist, so that each is described our way from the start.
    InstallAccessibleInterfaces();
    m_ui->setupUi(this);
    FormCreate();
}

TForm1::~TForm1()
{
    // The controls outlive this object's members while the base class deletes
    // them; neither their events nor their signals may reach it any more.
    for (QObject* control : findChildren<QObject*>()) {
        control->removeEventFilter(this);
        control->disconnect(this);
    }
}

void TForm1::FormCreate()
{
    // Nothing to set for the decimal separator: the core reads and writes
    // with its own fixed comma, whatever locale Qt or the C library was given.
    setUpLook();
    setUpFields();
    setUpAccessibility();
    connectHandlers();
    connectHelpKeys();
}

void TForm1::setUpLook()
{
    m_ui->Label1->setFont(HeadingFont());
    m_ui->GroupBox8->setTitle(FromUtf8(build::StationName));
    m_ui->Label20->setText(FromUtf8(build::StationUrl));
    m_ui->Label20->adjustSize();
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty())
            FitText(*label);

    ShowPicture(*m_ui->Image1, QStringLiteral("logo48.png"), {48, 48});
    ShowPicture(*m_ui->Image2, QStringLiteral("tip16.png"), {16, 16});
    ShowPicture(*m_ui->Image4, QStringLiteral("tip16.png"), {16, 16});
    ShowPicture(*m_ui->Image5, QStringLiteral("calculator16.png"), {16, 16});
    ShowPicture(*m_ui->Image3, QStringLiteral("banner.jpg"), {240, 120});
    m_ui->BitBtn1->setIcon(Picture(QStringLiteral("quit16.png")));
    m_ui->BitBtn2->setIcon(Picture(QStringLiteral("calculate16.png")));
    m_ui->BitBtn3->setIcon(Picture(QStringLiteral("clear16.png")));
    m_ui->Beenden1->setIcon(Picture(QStringLiteral("quit16.png")));
    m_ui->WebseiteBesuchen1->setIcon(Picture(QStringLiteral("website64.png")));
    m_ui->Info2->setIcon(Picture(QStringLiteral("info128.png")));
    setWindowIcon(Picture(QStringLiteral("logo128.png")));

    // Enter on a focused button presses it, as Space does.
    for (QPushButton* button : {m_ui->BitBtn1, m_ui->BitBtn2, m_ui->BitBtn3})
        button->setAutoDefault(true);

    // A fixed client area of 320 x 465 below the menu; no resizing.
    m_ui->centralwidget->setFixedSize(320, 465);
    setFixedSize(320, 465 + menuBar()->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());
}

void TForm1::setUpFields()
{
    using F = Field;
    std::map<Field, QWidget*> fields{
        {F::Edit1, m_ui->Edit1}, {F::Edit2, m_ui->Edit2}, {F::Edit3, m_ui->Edit3},
        {F::Edit4, m_ui->Edit4}, {F::Edit5, m_ui->Edit5}, {F::Edit6, m_ui->Edit6},
        {F::Edit7, m_ui->Edit7}, {F::Edit8, m_ui->Edit8}, {F::Edit9, m_ui->Edit9},
        {F::Edit11, m_ui->Edit11}, {F::ComboBox1, m_ui->ComboBox1}, {F::ComboBox4, m_ui->ComboBox4},
        {F::ComboBox5, m_ui->ComboBox5}, {F::ComboBox6, m_ui->ComboBox6}};
    // Opaque fields repaint alone, not with the page and group box beneath them.
    for (const auto& [field, widget] : fields)
        widget->setAutoFillBackground(true);
    m_fields = std::make_unique<FormFields>(std::move(fields), m_dialogs);

    m_inputs = {
        {m_ui->Edit1, FilterKind::Decimal, true, nullptr},
        {m_ui->Edit2, FilterKind::Decimal, true, nullptr},
        {m_ui->Edit5, FilterKind::Decimal, true, nullptr},
        {m_ui->Edit6, FilterKind::Decimal, true, nullptr},
        {m_ui->Edit7, FilterKind::Decimal, true, nullptr},
        {m_ui->Edit11, FilterKind::WholeNumber, true, nullptr},
        {m_ui->ComboBox4, FilterKind::Decimal, false, &TForm1::RecalculateIfShown},
        {m_ui->ComboBox5, FilterKind::ListOnly, false, &TForm1::RecalculateIfShown},
        {m_ui->ComboBox6, FilterKind::ListOnly, false, &TForm1::RecalculateIfShown},
        {m_ui->ComboBox1, FilterKind::NoTyping, false, &TForm1::ComboBox1Click},
    };
    for (const InputField& input : m_inputs)
        input.widget->installEventFilter(this);

    struct Selector {
        QComboBox* combo;
        int maxLength; // 0: no limit
        const char* startText;
    };
    const Selector selectors[] = {{m_ui->ComboBox4, 5, "24"},
                                  {m_ui->ComboBox5, 10, "7"},
                                  {m_ui->ComboBox6, 10, "52"},
                                  {m_ui->ComboBox1, 0, "im Jahr"}};
    for (const Selector& selector : selectors) {
        // The selectors complete typed text their own way (see autoComplete).
        selector.combo->setCompleter(nullptr);
        // An editable box takes its line edit's end of editing (focus loss,
        // a page change, a dialog or its own list opening, Enter) for a pick
        // when the text equals an entry: it moves the list position and emits
        // activated(). Here only the user picks, so that wiring goes.
        QLineEdit* line = selector.combo->lineEdit();
        QObject::disconnect(line, &QLineEdit::editingFinished, selector.combo, nullptr);
        QObject::disconnect(line, &QLineEdit::returnPressed, selector.combo, nullptr);
        if (selector.maxLength > 0)
            selector.combo->lineEdit()->setMaxLength(selector.maxLength);
        // The start text, with no list entry chosen.
        selector.combo->setCurrentIndex(-1);
        selector.combo->setEditText(QString::fromUtf8(selector.startText));
    }
}

void TForm1::setUpAccessibility()
{
    struct Described {
        QLabel* label;
        QWidget* field;
        const char* name;
        const char* description;
    };
    const Described fields[] = {
        {m_ui->Label3, m_ui->Edit1, "Leistung", "Watt"},
        {m_ui->Label32, m_ui->ComboBox4, "Stunden am Tag", "Stunden"},
        {m_ui->Label35, m_ui->ComboBox5, "Tage in der Woche", "Tage"},
        {m_ui->Label36, m_ui->ComboBox6, "Wochen im Jahr", "Wochen"},
        {m_ui->Label37, m_ui->Edit11, "Tage im Jahr", "Tage, freiwillig"},
        {m_ui->Label9, m_ui->Edit2, "Strompreis", "Cent pro Kilowattstunde"},
        {m_ui->Label5, m_ui->Edit4, "Verbrauch", "Kilowattstunden"},
        {m_ui->Label11, m_ui->Edit3, "Kosten", "Euro"},
        {nullptr, m_ui->ComboBox1, "Zeitraum", "Zeitraum der Ergebnisse"},
        {m_ui->Label7, m_ui->Edit5, "Zählerstand alt", "Kilowattstunden"},
        {m_ui->Label14, m_ui->Edit6, "Zählerstand neu", "Kilowattstunden"},
        {m_ui->Label17, m_ui->Edit7, "Strompreis", "Cent pro Kilowattstunde"},
        {m_ui->Label21, m_ui->Edit9, "Verbrauch", "Kilowattstunden"},
        {m_ui->Label19, m_ui->Edit8, "Gesamtkosten", "Euro"},
    };
    for (const Described& described : fields) {
        if (described.label)
            described.label->setBuddy(described.field);
        described.field->setAccessibleName(QString::fromUtf8(described.name));
        described.field->setAccessibleDescription(QString::fromUtf8(described.description));
        // A selector's text part is read on its own too.
        if (auto* combo = qobject_cast<QComboBox*>(described.field); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(combo->accessibleName());
    }
    // Each group by its own caption: Qt would name a group inside another
    // group after the outer one.
    for (QGroupBox* group : findChildren<QGroupBox*>())
        group->setAccessibleName(group->title());
    m_ui->Image1->setAccessibleName(QStringLiteral("Voltaro"));
    m_ui->Image2->setAccessibleName(QStringLiteral("Tipps"));
    m_ui->Image4->setAccessibleName(QStringLiteral("Tipp"));
    m_ui->Image5->setAccessibleName(QStringLiteral("Taschenrechner"));
    m_ui->Image3->setAccessibleName(m_ui->GroupBox8->title());
    m_ui->Label20->setAccessibleDescription(QStringLiteral("Webseite des Senders"));
    // A page with no control that takes the focus (the station's) gets it
    // itself on a page change; it goes by its tab's caption.
    for (int index = 0; index < m_ui->PageControl1->count(); ++index)
        m_ui->PageControl1->widget(index)->setAccessibleName(m_ui->PageControl1->tabText(index));
}

template <typename Sender, typename Signal>
void TForm1::route(Sender* sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

// The one place where errors of the core end a handler: the application error
// box reports them, and whatever the handler had already done stays.
template <typename Handler>
bool TForm1::guarded(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const FloatError& error) {
        m_dialogs.showApplicationError(FromUtf8(ApplicationErrorText(error.message())));
        return false;
    }
}

void TForm1::connectHandlers()
{
    route(m_ui->BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    route(m_ui->BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    route(m_ui->BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    route(m_ui->Beenden1, &QAction::triggered, &TForm1::Beenden1Click);
    route(m_ui->WebseiteBesuchen1, &QAction::triggered, &TForm1::WebseiteBesuchen1Click);
    route(m_ui->Info2, &QAction::triggered, &TForm1::Info2Click);
    // A pick from the open list, by mouse or by Enter there. The box emits
    // activated() on three more occasions, none of them a pick here: its line
    // edit's end of editing (cut off in setUpFields), and its own arrow keys
    // and wheel, which the event filter takes first (stepThroughList). A text
    // set by the program emits nothing.
    for (const InputField& input : m_inputs)
        if (input.listPick)
            route(static_cast<QComboBox*>(input.widget), &QComboBox::activated, input.listPick);
    route(m_ui->Edit11, &QLineEdit::textChanged, &TForm1::Edit11Change);
    for (int index = 0; index < m_ui->PageControl1->count(); ++index)
        m_ui->PageControl1->widget(index)->installEventFilter(this);
    route(m_ui->Image2, &ClickableLabel::clicked, &TForm1::Image2Click);
    route(m_ui->Image4, &ClickableLabel::clicked, &TForm1::Image4Click);
    route(m_ui->Image5, &ClickableLabel::clicked, &TForm1::Image5Click);
    route(m_ui->Image3, &ClickableLabel::clicked, &TForm1::Image3Click);
    route(m_ui->Label20, &ClickableLabel::clicked, &TForm1::Label20Click);
    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::TabSheetShow);
}

// F1, the usual help key, opens the tip of the field it is pressed in.
void TForm1::connectHelpKeys()
{
    const std::pair<QWidget*, void (TForm1::*)()> tips[] = {{m_ui->Edit1, &TForm1::Image2Click},
                                                           {m_ui->Edit11, &TForm1::Image4Click}};
    for (const auto& [field, tip] : tips) {
        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), field);
        help->setContext(Qt::WidgetShortcut);
        route(help, &QShortcut::activated, tip);
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    m_ui->PageControl1->setCurrentWidget(m_ui->TabSheet1);
    m_fields->setFocus(Field::Edit1);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        if (auto* page = qobject_cast<QWidget*>(watched); page && m_ui->PageControl1->indexOf(page) >= 0)
            leavePage(*page);
        return false;
    }
    const auto input = std::find_if(m_inputs.begin(), m_inputs.end(),
                                    [watched](const InputField& field) { return field.widget == watched; });
    if (input == m_inputs.end())
        return QMainWindow::eventFilter(watched, event);
    return inputEvent(*input, *event);
}

// Returns whether the event is used up here; otherwise the field handles it.
bool TForm1::inputEvent(const InputField& field, QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress: return inputKeyPress(field, static_cast<const QKeyEvent&>(event));
    case QEvent::InputMethod: typeComposed(field, static_cast<const QInputMethodEvent&>(event)); return true;
    case QEvent::Wheel: {
        auto* combo = qobject_cast<QComboBox*>(field.widget);
        const int delta = static_cast<const QWheelEvent&>(event).angleDelta().y();
        if (!combo || delta == 0
            || !combo->style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, nullptr, combo))
            return false;
        guarded([&] { stepThroughList(*combo, field, delta > 0 ? -1 : 1); });
        return true;
    }
    default: return false;
    }
}

bool TForm1::inputKeyPress(const InputField& field, const QKeyEvent& key)
{
    if (MovesFocusOrPage(key))
        return false;
    // Edit1KeyDown, Edit2KeyDown, Edit5KeyDown, Edit6KeyDown, Edit7KeyDown, Edit11KeyDown.
    if (field.keyDownRemovesHighlight)
        SetNormalColour(*field.widget);
    auto* combo = qobject_cast<QComboBox*>(field.widget);
    if (const int step = ListStep(key); combo && step != 0) {
        guarded([&] { stepThroughList(*combo, field, step); });
        return true;
    }
    const std::optional<QChar> typed = TypedCharacter(key);
    if (!typed)
        // Nothing is typed into a list-only selector, and nothing deleted either.
        return field.filter == FilterKind::ListOnly && DeletesText(key);
    bool fieldHandlesKey = false;
    guarded([&] { fieldHandlesKey = typeCharacter(field, *typed); });
    return !fieldHandlesKey;
}

// Text composed by the input method (a dead key and a letter, say) goes in
// character by character through the field's filter, as if typed. What is
// still being composed is not shown: it is not the field's text yet.
void TForm1::typeComposed(const InputField& field, const QInputMethodEvent& composed)
{
    const QString text = composed.commitString();
    if (text.isEmpty())
        return;
    if (field.keyDownRemovesHighlight)
        SetNormalColour(*field.widget);
    for (const QChar c : text)
        if (c.isPrint())
            guarded([&] { typeCharacter(field, c); });
}

// The field's key filter, then a selector's auto-completion. Returns whether
// the field should still carry out the key itself (a kept Backspace).
bool TForm1::typeCharacter(const InputField& field, QChar typed)
{
    const Filtered filtered = FilterCharacter(field.filter, typed);
    if (filtered.calculateFirst)
        BitBtn2Click();

    auto* combo = qobject_cast<QComboBox*>(field.widget);
    if (filtered.kept == QChar(u'\b')) {
        if (combo)
            ClearListPosition(*combo);
        return true;
    }
    if (combo && autoComplete(*combo, field, filtered.kept))
        return false;
    if (filtered.kept) {
        QLineEdit* line = combo ? combo->lineEdit() : static_cast<QLineEdit*>(field.widget);
        line->insert(QString(*filtered.kept));
    }
    return false;
}

// Returns whether the typed character was used up by completing a list entry.
bool TForm1::autoComplete(QComboBox& combo, const InputField& field, std::optional<QChar> kept)
{
    QLineEdit& line = *combo.lineEdit();
    const QString beforeSelection = line.hasSelectedText() ? line.text().left(line.selectionStart()) : line.text();
    const std::optional<Completion> completion = Complete(Entries(combo), beforeSelection, kept);
    if (!completion)
        return false;

    const int previous = combo.currentIndex();
    combo.setCurrentIndex(completion->index);
    line.setText(completion->text);
    if (completion->selectionLength > 0)
        line.setSelection(completion->selectionStart, completion->selectionLength);
    else
        line.setCursorPosition(static_cast<int>(completion->text.size()));
    if (completion->index != previous)
        (this->*field.listPick)();
    return true;
}

// A step with the arrow keys or the wheel: a list pick, from the entry the
// selector shows rather than from where its list position was left.
void TForm1::stepThroughList(QComboBox& combo, const InputField& field, int step)
{
    const std::optional<int> to = ListMove(Entries(combo), combo.currentText(), combo.currentIndex(), step);
    if (!to)
        return;
    combo.setCurrentIndex(*to);
    combo.setEditText(combo.itemText(*to));
    (this->*field.listPick)();
}

// A page hidden with the focus inside passes the focus on along the chain (to
// "Beenden") before the page control puts it on the new page. Clearing the
// focus instead would announce the old field once more to a screen reader. So
// the one hand-on that the hiding asks for is left out, and the focus moves
// once, straight to the new page.
void TForm1::leavePage(QWidget& page)
{
    QWidget* focus = QApplication::focusWidget();
    m_keepFocusWhileLeavingPage = page.isHidden() && focus && page.isAncestorOf(focus);
}

bool TForm1::focusNextPrevChild(bool next)
{
    if (std::exchange(m_keepFocusWhileLeavingPage, false))
        return true;
    return QMainWindow::focusNextPrevChild(next);
}

void TForm1::BitBtn1Click()
{
    close();
}

void TForm1::Beenden1Click()
{
    close();
}

// The calculate command.
void TForm1::BitBtn2Click()
{
    calculate(*m_fields);
}

void TForm1::calculate(WindowOps& window)
{
    if (m_ui->PageControl1->currentIndex() == 0)
        m_appliance.calculate(window);
    else
        CalculateMeter(window);
}

void TForm1::BitBtn3Click()
{
    const auto clear = [this](Field field) { m_fields->setText(field, {}); };
    const auto clearInput = [this, &clear](Field field) {
        clear(field);
        SetNormalColour(m_fields->widget(field));
    };
    if (m_ui->PageControl1->currentIndex() == 0) {
        clearInput(Field::Edit1);
        clearInput(Field::Edit2);
        clear(Field::Edit3);
        clear(Field::Edit4);
        clearInput(Field::Edit11);
        m_fields->setText(Field::ComboBox4, "24");
        m_fields->setText(Field::ComboBox5, "7");
        m_fields->setText(Field::ComboBox6, "52");
        m_ui->ComboBox5->setEnabled(true);
        m_ui->ComboBox6->setEnabled(true);
        m_fields->setText(Field::ComboBox1, "im Jahr");
        m_fields->setFocus(Field::Edit1);
    } else {
        clearInput(Field::Edit5);
        clearInput(Field::Edit6);
        clearInput(Field::Edit7);
        clear(Field::Edit8);
        clear(Field::Edit9);
        m_fields->setFocus(Field::Edit5);
    }
}

void TForm1::ComboBox1Click()
{
    m_appliance.periodChanged(*m_fields);
}

// The calculate command, started in a selector, where the focus stays.
void TForm1::RecalculateIfShown()
{
    if (m_ui->Edit3->text().isEmpty() || m_ui->Edit4->text().isEmpty())
        return;
    KeepFocusUnlessACheckFails window(*m_fields);
    calculate(window);
}

// The days-per-year switch follows the field's emptiness, whatever changed
// its text (keys, its context menu, "Löschen"): a days count turns the week
// selectors off, an empty field turns them on again. Their enabled state is
// the switch's state, so other edits of the field change nothing.
void TForm1::Edit11Change()
{
    const bool daysMode = !m_ui->Edit11->text().isEmpty();
    if (daysMode != m_ui->ComboBox5->isEnabled())
        return;
    m_fields->setText(Field::ComboBox5, daysMode ? "--" : "7");
    m_fields->setText(Field::ComboBox6, daysMode ? "--" : "52");
    m_ui->ComboBox5->setEnabled(!daysMode);
    m_ui->ComboBox6->setEnabled(!daysMode);
    if (!daysMode) {
        m_fields->setText(Field::Edit3, {});
        m_fields->setText(Field::Edit4, {});
    }
}

// The third page recommends a station and has nothing to calculate or clear.
void TForm1::TabSheetShow(int index)
{
    m_keepFocusWhileLeavingPage = false;
    const bool calculatorPage = m_ui->PageControl1->widget(index) != m_ui->TabSheet3;
    m_ui->BitBtn2->setVisible(calculatorPage);
    m_ui->BitBtn3->setVisible(calculatorPage);
}

void TForm1::Image2Click()
{
    m_dialogs.showInformation(PowerTip);
}

void TForm1::Image4Click()
{
    m_dialogs.showInformation(DaysPerYearTip);
}

void TForm1::Image5Click()
{
    for (const std::string_view name : build::Calculators) {
        const QString path = m_desktop.findProgram(FromUtf8(name));
        if (path.isEmpty())
            continue;
        if (m_desktop.startDetached(path))
            return;
        break;
    }
    m_dialogs.showError(QStringLiteral("Der Taschenrechner konnte nicht geöffnet werden!"));
}

void TForm1::WebseiteBesuchen1Click()
{
    m_desktop.openUrl(QUrl(FromUtf8(build::MakerUrl)));
}

void TForm1::Label20Click()
{
    m_desktop.openUrl(QUrl(FromUtf8(build::StationUrl)));
}

void TForm1::Image3Click()
{
    m_desktop.openUrl(QUrl(FromUtf8(build::StationUrl)));
}

void TForm1::Info2Click()
{
    if (m_aboutBox)
        m_aboutBox->exec();
}

} // namespace voltaro
