#include "Unit1.h"

#include "Accessibility.h"
#include "BuildInfo.h"
#include "Colours.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "FormFields.h"
#include "HelpTexts.h"
#include "KeyInput.h"
#include "Numbers.h"
#include "Pictures.h"
#include "Unit2.h"
#include "Utf8.h"
#include "WindowSize.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

#include <optional>
#include <utility>
#include <variant>

namespace voltaro {

namespace {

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
    m_keys.reset();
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
    setUpSelectors();
    setUpAccessibility();
    connectHandlers();
    connectHelpKeys();
    setMenuKeys();
}

void TForm1::setUpLook()
{
    m_ui->Label1->setFont(HeadingFont());
    m_textColours = std::make_unique<TextColours>(*this);
    m_textColours->apply();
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

    // A fixed client area of 320 x 465 below the menu; no resizing.
    m_ui->centralwidget->setFixedSize(320, 465);
    setFixedSize(320, 465 + menuBar()->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());
    KeepNormalState(*this);
}

void TForm1::setUpFields()
{
    m_fields = std::make_unique<FormFields>(*this, m_dialogs);
    FieldKeys::Handlers handlers{
        [this] { BitBtn2Click(); },
        [this](QComboBox& selector) { listPick(selector); },
        [this](const std::function<void()>& work) { guarded(work); },
    };
    m_keys = std::make_unique<FieldKeys>(*m_fields, std::move(handlers));
}

void TForm1::setUpSelectors()
{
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
        // An editable box takes its line edit's end of editing (focus loss,
        // a page change, a dialog or its own list opening, Enter) for a pick
        // when the text equals an entry: it moves the list position and emits
        // activated(). Here only the user picks, so that wiring goes.
        QLineEdit* line = selector.combo->lineEdit();
        QObject::disconnect(line, &QLineEdit::editingFinished, selector.combo, nullptr);
        QObject::disconnect(line, &QLineEdit::returnPressed, selector.combo, nullptr);
        if (selector.maxLength > 0)
            line->setMaxLength(selector.maxLength);
        // The start text, with no list entry chosen.
        selector.combo->setCurrentIndex(-1);
        selector.combo->setEditText(QString::fromUtf8(selector.startText));
    }
}

void TForm1::setUpAccessibility()
{
    // A selector's text part is read on its own too.
    for (QComboBox* selector : {m_ui->ComboBox4, m_ui->ComboBox5, m_ui->ComboBox6, m_ui->ComboBox1})
        selector->lineEdit()->setAccessibleName(selector->accessibleName());
    // Each group by its own caption: Qt would name a group inside another
    // group after the outer one.
    for (QGroupBox* group : findChildren<QGroupBox*>())
        group->setAccessibleName(group->title());
    // "?" is read as nothing at all.
    m_ui->N1->setAccessibleName(QStringLiteral("Hilfe"));
    m_announcement = new Announcement(m_ui->centralwidget);
    // The station's name is a text of the build.
    m_ui->Image3->setAccessibleName(m_ui->GroupBox8->title());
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
    // edit's end of editing (cut off in setUpSelectors), and its own arrow keys
    // and wheel, which FieldKeys takes first. A text set by the program emits
    // nothing.
    for (QComboBox* selector : {m_ui->ComboBox4, m_ui->ComboBox5, m_ui->ComboBox6, m_ui->ComboBox1})
        connect(selector, &QComboBox::activated, this, [this, selector] { guarded([&] { listPick(*selector); }); });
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
    const std::pair<QWidget*, void (TForm1::*)()> tips[]
        = {{m_ui->Edit1, &TForm1::Image2Click}, {m_ui->Edit11, &TForm1::Image4Click}};
    for (const auto& [field, tip] : tips) {
        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), field);
        help->setContext(Qt::WidgetShortcut);
        route(help, &QShortcut::activated, tip);
    }
}

// Keys for the menu's entries, from any field. They are also the way in while
// a screen reader runs: Qt holds each key back for the reader and may release
// Alt and the menu keys out of order, while a shortcut is matched first. Ctrl+Q
// quits on every platform, not only where it is the platform's own quit key;
// Ctrl+W stays the usual close key; F1 belongs to the tips.
void TForm1::setMenuKeys()
{
    m_ui->Beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_ui->WebseiteBesuchen1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    m_ui->Info2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The desktop's palette changed (a dark theme chosen, say). Once it has
    // reached every control, the fixed colours are shaded for it anew.
    if (event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(
            this, [this] { m_textColours->apply(); }, Qt::QueuedConnection);
}

void TForm1::FormShow()
{
    m_ui->PageControl1->setCurrentWidget(m_ui->TabSheet1);
    m_ui->Edit1->setFocus(Qt::TabFocusReason);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        if (auto* page = qobject_cast<QWidget*>(watched); page && m_ui->PageControl1->indexOf(page) >= 0)
            leavePage(*page);
    return QMainWindow::eventFilter(watched, event);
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
    calculate(ResultFocus::Move);
}

// The core returns the first failed check or the results, and the window
// applies either; only results are announced.
void TForm1::calculate(ResultFocus resultFocus)
{
    const bool passed
        = m_ui->PageControl1->currentIndex() == 0 ? calculateAppliance(resultFocus) : calculateMeter(resultFocus);
    if (passed)
        announceResults();
}

bool TForm1::calculateAppliance(ResultFocus resultFocus)
{
    const FormFields& f = *m_fields;
    const auto outcome = m_appliance.calculate({f.text(Field::Edit1), f.text(Field::ComboBox4),
                                                f.text(Field::ComboBox5), f.text(Field::ComboBox6),
                                                f.text(Field::Edit11), f.text(Field::Edit2), f.text(Field::ComboBox1)});
    if (const auto* rejection = std::get_if<Rejection>(&outcome)) {
        m_fields->apply(*rejection);
        return false;
    }
    const auto& results = std::get<ApplianceResults>(outcome);
    m_fields->showResults(Field::Edit4, Field::Edit3, results.shown);
    // With no period named, both results were emptied and the focus stays.
    if (results.periodMatched && resultFocus == ResultFocus::Move)
        m_fields->focus(Field::Edit1);
    return true;
}

bool TForm1::calculateMeter(ResultFocus resultFocus)
{
    const FormFields& f = *m_fields;
    const auto outcome = CalculateMeter({f.text(Field::Edit5), f.text(Field::Edit6), f.text(Field::Edit7)});
    if (const auto* rejection = std::get_if<Rejection>(&outcome)) {
        m_fields->apply(*rejection);
        return false;
    }
    m_fields->showResults(Field::Edit9, Field::Edit8, std::get<ResultTexts>(outcome));
    if (resultFocus == ResultFocus::Move)
        m_fields->focus(Field::Edit5);
    return true;
}

// The results as a sentence, after the focus has moved: the focus would be
// read out in its place.
void TForm1::announceResults()
{
    const bool appliance = m_ui->PageControl1->currentIndex() == 0;
    const QString consumption = (appliance ? m_ui->Edit4 : m_ui->Edit9)->text();
    const QString cost = (appliance ? m_ui->Edit3 : m_ui->Edit8)->text();
    if (consumption.isEmpty() || cost.isEmpty())
        return;
    QString sentence = QStringLiteral("Verbrauch %1 Kilowattstunden, Kosten %2 Euro").arg(consumption, cost);
    if (appliance)
        sentence += QLatin1Char(' ') + m_ui->ComboBox1->currentText();
    m_announcement->announce(sentence);
}

void TForm1::BitBtn3Click()
{
    const auto clearInput = [](QLineEdit* edit) {
        // setText(), unlike clear(), leaves nothing to undo.
        edit->setText(QString());
        SetNormalColour(*edit);
    };
    const auto clearResult = [](QLineEdit* edit) { ShowResult(*edit, {}); };
    if (m_ui->PageControl1->currentIndex() == 0) {
        clearInput(m_ui->Edit1);
        clearInput(m_ui->Edit2);
        clearResult(m_ui->Edit3);
        clearResult(m_ui->Edit4);
        clearInput(m_ui->Edit11);
        m_ui->ComboBox4->setEditText(QStringLiteral("24"));
        setWeekSelectors(true);
        m_ui->ComboBox1->setEditText(QStringLiteral("im Jahr"));
        m_ui->Edit1->setFocus(Qt::TabFocusReason);
    } else {
        clearInput(m_ui->Edit5);
        clearInput(m_ui->Edit6);
        clearInput(m_ui->Edit7);
        clearResult(m_ui->Edit8);
        clearResult(m_ui->Edit9);
        m_ui->Edit5->setFocus(Qt::TabFocusReason);
    }
}

void TForm1::setWeekSelectors(bool weekMode)
{
    m_ui->ComboBox5->setEditText(weekMode ? QStringLiteral("7") : QStringLiteral("--"));
    m_ui->ComboBox6->setEditText(weekMode ? QStringLiteral("52") : QStringLiteral("--"));
    m_ui->ComboBox5->setEnabled(weekMode);
    m_ui->ComboBox6->setEnabled(weekMode);
}

void TForm1::ComboBox1Click()
{
    if (const std::optional<ResultTexts> texts
        = m_appliance.periodChanged(m_fields->text(Field::Edit4), m_fields->text(Field::ComboBox1)))
        m_fields->showResults(Field::Edit4, Field::Edit3, *texts);
    announceResults();
}

void TForm1::listPick(QComboBox& selector)
{
    if (&selector == m_ui->ComboBox1)
        ComboBox1Click();
    else
        RecalculateIfShown();
}

// The calculate command, started in a selector: the user's next key belongs
// there, so the focus moves only to a field a failed check names.
void TForm1::RecalculateIfShown()
{
    if (m_ui->Edit3->text().isEmpty() || m_ui->Edit4->text().isEmpty())
        return;
    calculate(ResultFocus::Stay);
}

// The days-per-year switch follows the field's emptiness, whatever changed
// its text (keys, its context menu, "Löschen"): a days count turns the week
// selectors off, an empty field turns them on again. Their enabled state is
// the switch's state, so other edits of the field change nothing.
void TForm1::Edit11Change()
{
    const bool weekMode = m_ui->Edit11->text().isEmpty();
    if (weekMode == m_ui->ComboBox5->isEnabled())
        return;
    setWeekSelectors(weekMode);
    if (weekMode) {
        ShowResult(*m_ui->Edit3, {});
        ShowResult(*m_ui->Edit4, {});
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
    m_dialogs.showInformation(PowerTip());
}

void TForm1::Image4Click()
{
    m_dialogs.showInformation(DaysPerYearTip());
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
    m_dialogs.showError(CalculatorNotStarted());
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
