#include "window/MainWindow.h"

#include "BuildInfo.h"
#include "desktop/Accessibility.h"
#include "desktop/Colours.h"
#include "desktop/Desktop.h"
#include "desktop/Fonts.h"
#include "desktop/NormalState.h"
#include "desktop/ScreenFit.h"
#include "ui_MainWindow.h"
#include "window/Dialogs.h"
#include "window/FieldKeys.h"
#include "window/FormFields.h"
#include "window/InfoDialog.h"
#include "window/MessageTexts.h"
#include "window/Pictures.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>

#include <optional>
#include <utility>
#include <variant>

namespace voltaro {

namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// The labels' boxes are laid out for their texts in Tahoma. Where a stand-in
// font runs a pixel or two wider, its letters move a fraction of a pixel
// closer, so the text neither gets cut off nor runs into the field beside it.
void FitText(QLabel& label)
{
    if (label.text().isEmpty())
        return;
    const int excess = label.sizeHint().width() - label.width();
    if (excess <= 0)
        return;
    QFont tighter = label.font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(excess) / label.text().size());
    label.setFont(tighter);
}

// An editable box takes its line edit's end of editing (focus loss, a page
// change, a dialog or its own list opening, Enter) for a pick when the text
// equals an entry: it moves the list position and emits activated(). Here only
// the user picks, so that wiring goes. It is Qt's internal: QComboBox's
// setLineEdit() connects the line edit's editingFinished() and returnPressed()
// to handlers of its private part, with the box as the receiver, and no
// public call turns them off (the workaround ledger, docs/workarounds.md).
void CutPicksOnEndOfEditing(QComboBox& selector)
{
    QLineEdit* line = selector.lineEdit();
    QObject::disconnect(line, &QLineEdit::editingFinished, &selector, nullptr);
    QObject::disconnect(line, &QLineEdit::returnPressed, &selector, nullptr);
}

} // namespace

MainWindow::MainWindow(Dialogs& dialogs, Desktop& desktop, QWidget* parent)
    // No maximise button, and on Windows a frame without sizing borders: a
    // fixed size alone leaves Windows' sizing frame, which window managers
    // under Wine let the user drag. The flags are given here, not set later,
    // which would style the whole window a second time.
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_dialogs(dialogs)
    , m_desktop(desktop)
{
    // Before the controls exist, so that each is described our way from the start.
    InstallAccessibleInterfaces();
    m_ui->setupUi(this);
    setUp();
}

MainWindow::~MainWindow()
{
    // The controls outlive this object's members while the base class deletes
    // them; neither their events nor their signals may reach it any more.
    m_keys.reset();
    for (QObject* control : findChildren<QObject*>()) {
        control->removeEventFilter(this);
        control->disconnect(this);
    }
}

void MainWindow::setUp()
{
    // Nothing to set for the decimal separator: the core reads and writes
    // with its own fixed comma, whatever locale Qt or the C library was given.
    setUpLook();
    setUpFields();
    setUpSelectors();
    setUpAccessibility();
    connectHandlers();
    connectHelpKeys();
    connectKeyboardReach();
    setMenuKeys();
}

void MainWindow::setUpLook()
{
    m_ui->titleLabel->setFont(HeadingFont());
    m_textColours = std::make_unique<TextColours>(*this);
    m_textColours->apply();
    m_ui->stationGroup->setTitle(QString::fromUtf8(build::StationName));
    m_ui->stationLink->setText(QString::fromUtf8(build::StationUrl));
    // As wide as its text, whatever the font; as high as laid out.
    m_ui->stationLink->resize(m_ui->stationLink->sizeHint().width(), m_ui->stationLink->height());
    // The first frame shows the first page: the labels of the two others are
    // fitted as their page first shows, before it is painted.
    for (QLabel* label : findChildren<QLabel*>())
        if (!m_ui->meterPage->isAncestorOf(label) && !m_ui->stationPage->isAncestorOf(label))
            FitText(*label);
    m_pagesToFinish = {m_ui->meterPage, m_ui->stationPage};

    ShowPicture(*m_ui->logo, QStringLiteral("logo48.png"), {48, 48});
    ShowPicture(*m_ui->powerTip, QStringLiteral("tip16.png"), {16, 16});
    ShowPicture(*m_ui->daysPerYearTip, QStringLiteral("tip16.png"), {16, 16});
    ShowPicture(*m_ui->calculatorIcon, QStringLiteral("calculator16.png"), {16, 16});
    m_ui->quitButton->setIcon(Picture(QStringLiteral("quit16.png")));
    m_ui->calculateButton->setIcon(Picture(QStringLiteral("calculate16.png")));
    m_ui->clearButton->setIcon(Picture(QStringLiteral("clear16.png")));
    m_ui->quitAction->setIcon(m_ui->quitButton->icon());
    // The "?" menu's two large pictures are read as it first opens, before
    // it lays out its entries.
    connect(
        m_ui->helpMenu, &QMenu::aboutToShow, this,
        [this] {
            m_ui->makerWebsiteAction->setIcon(Picture(QStringLiteral("website64.png")));
            m_ui->infoAction->setIcon(Picture(QStringLiteral("info128.png")));
        },
        Qt::SingleShotConnection);

    // A fixed client area of 320 x 465 below the menu; no resizing. Centred
    // on the screen, or where the screen is too small for it at this scale,
    // kept on it with its content scrolling.
    m_ui->centralwidget->setFixedSize(320, 465);
    KeepOnScreen(*this);
    KeepNormalState(*this);
}

void MainWindow::setUpFields()
{
    m_fields = std::make_unique<FormFields>(*this, m_dialogs);
    FieldKeys::Handlers handlers{
        [this] { return calculatePage(ResultFocus::Move) != Ending::NumberError; },
        [this](QComboBox& selector) { return selectorPicked(selector) != Ending::NumberError; },
    };
    m_keys = std::make_unique<FieldKeys>(*m_fields, std::move(handlers));
}

void MainWindow::setUpSelectors()
{
    for (const Field field : Selectors()) {
        QComboBox& selector = m_fields->selector(field);
        CutPicksOnEndOfEditing(selector);
        // The start text, with no list entry chosen.
        selector.setCurrentIndex(-1);
        m_fields->showStartText(field);
    }
}

void MainWindow::setUpAccessibility()
{
    // A selector's text part is read on its own too.
    for (const Field selector : Selectors())
        m_fields->line(selector).setAccessibleName(m_fields->widget(selector).accessibleName());
    // Each group by its own caption: Qt would name a group inside another
    // group after the outer one.
    for (QGroupBox* group : findChildren<QGroupBox*>())
        group->setAccessibleName(group->title());
    // "?" is read as nothing at all.
    m_ui->helpMenu->setAccessibleName(QStringLiteral("Hilfe"));
    m_announcement = new Announcement(m_ui->centralwidget);
    // The station's name is a text of the build.
    m_ui->stationBanner->setAccessibleName(m_ui->stationGroup->title());
}

// The one place where what the core returns reaches the window: the results
// the way the caller shows them, a failed check through FormFields (dialog,
// focus, highlight), a text that is not a number in the application error box.
// Whatever the handler had done before stays.
template <typename Outcome, typename ShowResults>
MainWindow::Ending MainWindow::apply(const Outcome& outcome, ShowResults&& showResults)
{
    return std::visit(Overloaded{[this](const Rejection& rejection) {
                                     m_fields->apply(rejection);
                                     return Ending::Rejection;
                                 },
                                 [this](const NumberError& error) {
                                     m_dialogs.showApplicationError(QString::fromUtf8(error.message));
                                     return Ending::NumberError;
                                 },
                                 [&](const auto& results) {
                                     showResults(results);
                                     return Ending::Results;
                                 }},
                      outcome);
}

void MainWindow::connectHandlers()
{
    connect(m_ui->quitButton, &QPushButton::clicked, this, &MainWindow::quit);
    connect(m_ui->calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(m_ui->clearButton, &QPushButton::clicked, this, &MainWindow::clearPage);
    connect(m_ui->quitAction, &QAction::triggered, this, &MainWindow::quit);
    connect(m_ui->makerWebsiteAction, &QAction::triggered, this, &MainWindow::openMakerWebsite);
    connect(m_ui->infoAction, &QAction::triggered, this, &MainWindow::showInfoDialog);
    // A pick from the open list, by mouse or by Enter there. The box emits
    // activated() on three more occasions, none of them a pick here: its line
    // edit's end of editing (cut off by CutPicksOnEndOfEditing), and its own
    // arrow keys and wheel, which FieldKeys takes first. A text set by the
    // program emits nothing.
    for (const Field field : Selectors()) {
        QComboBox* selector = &m_fields->selector(field);
        connect(selector, &QComboBox::activated, this, [this, selector] { selectorPicked(*selector); });
    }
    connect(m_ui->daysPerYearEdit, &QLineEdit::textChanged, this, &MainWindow::daysPerYearChanged);
    // textEdited() is the user's change of the text (typing, a paste, a cut,
    // an undo, a drop), never the program's: a pick or step in a selector
    // sets its text without it and recalculates instead.
    for (const Field input : Inputs())
        connect(&m_fields->line(input), &QLineEdit::textEdited, this,
                [this, page = FactsOf(input).page] { clearResults(page); });
    for (int index = 0; index < m_ui->pages->count(); ++index)
        m_ui->pages->widget(index)->installEventFilter(this);
    connect(m_ui->powerTip, &ClickableLabel::clicked, this, &MainWindow::showPowerTip);
    connect(m_ui->daysPerYearTip, &ClickableLabel::clicked, this, &MainWindow::showDaysPerYearTip);
    connect(m_ui->calculatorIcon, &ClickableLabel::clicked, this, &MainWindow::startCalculator);
    connect(m_ui->stationBanner, &ClickableLabel::clicked, this, &MainWindow::openStationWebsite);
    connect(m_ui->stationLink, &ClickableLabel::clicked, this, &MainWindow::openStationWebsite);
    connect(m_ui->pages, &QTabWidget::currentChanged, this, &MainWindow::pageShown);
}

// F1, the usual help key, opens the tip of the field it is pressed in.
void MainWindow::connectHelpKeys()
{
    const std::pair<QWidget*, void (MainWindow::*)()> tips[]
        = {{m_ui->powerEdit, &MainWindow::showPowerTip}, {m_ui->daysPerYearEdit, &MainWindow::showDaysPerYearTip}};
    for (const auto& [field, tip] : tips) {
        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), field);
        help->setContext(Qt::WidgetShortcut);
        connect(help, &QShortcut::activated, this, tip);
    }
}

// Every function within reach of the keyboard. The calculator starts with
// Ctrl+R from any field of the appliance page; F10 opens the menu, as on
// Windows and the Linux desktops. The keys are also the pictures' key
// bindings, which a screen reader names with them. The menus, their entries
// and the buttons have access keys (Alt and a letter) in the form.
void MainWindow::connectKeyboardReach()
{
    const QKeySequence calculatorKey(Qt::CTRL | Qt::Key_R);
    auto* calculator = new QShortcut(calculatorKey, m_ui->appliancePage);
    calculator->setContext(Qt::WidgetWithChildrenShortcut);
    connect(calculator, &QShortcut::activated, this, &MainWindow::startCalculator);
    m_ui->calculatorIcon->setKeyBinding(calculatorKey);
    m_ui->powerTip->setKeyBinding(QKeySequence(Qt::Key_F1));
    m_ui->daysPerYearTip->setKeyBinding(QKeySequence(Qt::Key_F1));

    auto* menu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menu, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(m_ui->fileMenu->menuAction()); });

    // The "?" menu's access key is Alt+?, and "?" is Umschalt+ß on a German
    // keyboard; on X11 Qt does not even match Alt+Umschalt+ß to Alt+?. Alt+ß,
    // the same key without Umschalt, and Alt+Umschalt+ß hand Alt+? on, so that
    // the menu opens as by any access key. Later, not inside the shortcut's
    // own dispatch.
    auto* helpMenu = new QShortcut(this);
    helpMenu->setKeys({QKeySequence(Qt::ALT | Qt::Key_ssharp), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Question)});
    connect(
        helpMenu, &QShortcut::activated, this,
        [this] {
            QKeyEvent accessKey(QEvent::KeyPress, Qt::Key_Question, Qt::AltModifier, QStringLiteral("?"));
            QCoreApplication::sendEvent(this, &accessKey);
        },
        Qt::QueuedConnection);

    // Ctrl+PageDown and Ctrl+PageUp change the page as Ctrl+Tab and
    // Ctrl+Shift+Tab do, as in tabbed windows elsewhere. As shortcuts they come
    // before any control: a selector would take them for steps through its list.
    const std::pair<QKeyCombination, QKeyCombination> pageKeys[] = {
        {Qt::CTRL | Qt::Key_PageDown, Qt::CTRL | Qt::Key_Tab},
        {Qt::CTRL | Qt::Key_PageUp, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab},
    };
    for (const auto& [pageKey, tabKey] : pageKeys) {
        auto* shortcut = new QShortcut(QKeySequence(pageKey), this);
        connect(shortcut, &QShortcut::activated, this, [this, tabKey] {
            QKeyEvent press(QEvent::KeyPress, tabKey.key(), tabKey.keyboardModifiers());
            QCoreApplication::sendEvent(m_ui->pages, &press);
        });
    }

    // The station's banner and address are reached with Tab, after the
    // fields of the other pages, which are hidden with their pages.
    for (ClickableLabel* link : {m_ui->stationBanner, m_ui->stationLink})
        link->setFocusPolicy(Qt::TabFocus);
    setTabOrder(m_ui->meterCostEdit, m_ui->stationBanner);
    setTabOrder(m_ui->stationBanner, m_ui->stationLink);
    setTabOrder(m_ui->stationLink, m_ui->quitButton);
}

// Keys for the menu's entries, from any field. They are also the way in while
// a screen reader runs: Qt holds each key back for the reader and may release
// Alt and the menu keys out of order, while a shortcut is matched first. Ctrl+Q
// quits on every platform, not only where it is the platform's own quit key;
// Ctrl+W stays the usual close key; F1 belongs to the tips.
void MainWindow::setMenuKeys()
{
    m_ui->quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_ui->makerWebsiteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    m_ui->infoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        showFirstPage();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The desktop's palette changed (a dark theme chosen, say). Once it has
    // reached every control, the fixed colours are shaded for it anew.
    if (event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, [this] { m_textColours->apply(); }, Qt::QueuedConnection);
}

void MainWindow::showFirstPage()
{
    m_ui->pages->setCurrentWidget(m_ui->appliancePage);
    m_ui->powerEdit->setFocus(Qt::TabFocusReason);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        if (auto* page = qobject_cast<QWidget*>(watched); page && m_pagesToFinish.contains(page))
            finishPage(*page);
    if (event->type() == QEvent::Hide)
        if (auto* page = qobject_cast<QWidget*>(watched); page && m_ui->pages->indexOf(page) >= 0)
            leavePage(*page);
    return QMainWindow::eventFilter(watched, event);
}

// What a page's first showing needs and the first frame does without, done
// once before the page is painted: its labels fitted, and on the station's
// page the banner read (the one JPEG, and with it the JPEG reader).
void MainWindow::finishPage(QWidget& page)
{
    m_pagesToFinish.removeOne(&page);
    if (&page == m_ui->stationPage)
        ShowPicture(*m_ui->stationBanner, QStringLiteral("banner.jpg"), {240, 120});
    for (QLabel* label : page.findChildren<QLabel*>())
        FitText(*label);
}

// A page hidden with the focus inside passes the focus on along the chain (to
// "Beenden") before the page control puts it on the new page. Clearing the
// focus instead would announce the old field once more to a screen reader. So
// the one hand-on that the hiding asks for is left out, and the focus moves
// once, straight to the new page.
void MainWindow::leavePage(QWidget& page)
{
    QWidget* focus = QApplication::focusWidget();
    m_keepFocusWhileLeavingPage = page.isHidden() && focus && page.isAncestorOf(focus);
}

bool MainWindow::focusNextPrevChild(bool next)
{
    if (std::exchange(m_keepFocusWhileLeavingPage, false))
        return true;
    return QMainWindow::focusNextPrevChild(next);
}

// Ctrl+Tab and Ctrl+Shift+Tab change the page wherever the focus is: the
// page control takes them from its own pages, and the buttons below it,
// which are not inside it, hand them on to here.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier)) {
        QCoreApplication::sendEvent(m_ui->pages, event);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::quit()
{
    close();
}

void MainWindow::calculate()
{
    calculatePage(ResultFocus::Move);
}

// Only results are announced.
MainWindow::Ending MainWindow::calculatePage(ResultFocus resultFocus)
{
    const Ending ending
        = currentPage() == Page::Appliance ? calculateAppliance(resultFocus) : calculateMeter(resultFocus);
    if (ending == Ending::Results)
        announceResults();
    return ending;
}

MainWindow::Ending MainWindow::calculateAppliance(ResultFocus resultFocus)
{
    const FormFields& f = *m_fields;
    const ApplianceOutcome outcome = m_appliance.calculate({
        .power = f.text(Field::Power),
        .hoursPerDay = f.text(Field::HoursPerDay),
        .daysPerWeek = f.text(Field::DaysPerWeek),
        .weeksPerYear = f.text(Field::WeeksPerYear),
        .daysPerYear = f.text(Field::DaysPerYear),
        .price = f.text(Field::AppliancePrice),
        .period = f.text(Field::Period),
    });
    return apply(outcome, [&](const ApplianceResults& results) {
        // With no period named, both results are emptied and the focus stays.
        m_fields->showResults(Page::Appliance, results.forPeriod.value_or(ResultTexts{}));
        if (results.forPeriod && resultFocus == ResultFocus::Move)
            m_fields->focus(FirstInput(Page::Appliance));
    });
}

MainWindow::Ending MainWindow::calculateMeter(ResultFocus resultFocus)
{
    const FormFields& f = *m_fields;
    const MeterOutcome outcome = CalculateMeter({
        .oldReading = f.text(Field::OldReading),
        .newReading = f.text(Field::NewReading),
        .price = f.text(Field::MeterPrice),
    });
    return apply(outcome, [&](const ResultTexts& texts) {
        m_fields->showResults(Page::Meter, texts);
        if (resultFocus == ResultFocus::Move)
            m_fields->focus(FirstInput(Page::Meter));
    });
}

// The results as a sentence, after the focus has moved: the focus would be
// read out in its place.
void MainWindow::announceResults()
{
    const Page page = currentPage();
    const std::optional<ResultTexts> shown = m_fields->resultsShown(page);
    if (!shown)
        return;
    QString sentence = QStringLiteral("Verbrauch %1 Kilowattstunden, Kosten %2 Euro")
                           .arg(QString::fromUtf8(shown->consumption), QString::fromUtf8(shown->cost));
    if (page == Page::Appliance)
        sentence += QLatin1Char(' ') + m_ui->periodBox->currentText();
    m_announcement->announce(sentence);
}

// Each field of the page as it started. Emptying the days per year turns the
// week selectors on again (daysPerYearChanged).
void MainWindow::clearPage()
{
    const Page page = currentPage();
    m_fields->clear(page);
    m_fields->focus(FirstInput(page));
}

void MainWindow::setWeekSelectors(bool weekMode)
{
    // Dashes: nothing to choose while the days per year count.
    const QString dashes = QStringLiteral("--");
    if (weekMode) {
        m_fields->showStartText(Field::DaysPerWeek);
        m_fields->showStartText(Field::WeeksPerYear);
    } else {
        m_ui->daysPerWeekBox->setEditText(dashes);
        m_ui->weeksPerYearBox->setEditText(dashes);
    }
    m_ui->daysPerWeekBox->setEnabled(weekMode);
    m_ui->weeksPerYearBox->setEnabled(weekMode);
}

MainWindow::Ending MainWindow::periodPicked()
{
    const PeriodOutcome outcome
        = m_appliance.periodChanged(m_fields->text(Field::ApplianceConsumption), m_fields->text(Field::Period));
    const Ending ending = apply(outcome, [this](const std::optional<ResultTexts>& texts) {
        if (texts)
            m_fields->showResults(Page::Appliance, *texts);
    });
    if (ending == Ending::Results)
        announceResults();
    return ending;
}

MainWindow::Ending MainWindow::selectorPicked(QComboBox& selector)
{
    return &selector == m_ui->periodBox ? periodPicked() : recalculateIfShown();
}

// The calculate command, started in a selector: the user's next key belongs
// there, so the focus moves only to a field a failed check names.
MainWindow::Ending MainWindow::recalculateIfShown()
{
    if (!m_fields->resultsShown(Page::Appliance))
        return Ending::Results; // nothing to do
    return calculatePage(ResultFocus::Stay);
}

// The days-per-year switch follows the field's emptiness, whatever changed
// its text (keys, its context menu, "Löschen"): a days count turns the week
// selectors off, an empty field turns them on again. Their enabled state is
// the switch's state, so other edits of the field change nothing.
void MainWindow::daysPerYearChanged()
{
    const bool weekMode = m_ui->daysPerYearEdit->text().isEmpty();
    if (weekMode == m_ui->daysPerWeekBox->isEnabled())
        return;
    setWeekSelectors(weekMode);
    clearResults(Page::Appliance);
}

// Results stand only beside the inputs they were computed from. The period
// picked next finds no consumption shown and has nothing to show anew.
void MainWindow::clearResults(Page page)
{
    m_fields->showResults(page, {});
}

// The station's page counts as the meter's: the calculate command never runs there.
Page MainWindow::currentPage() const
{
    return m_ui->pages->currentWidget() == m_ui->appliancePage ? Page::Appliance : Page::Meter;
}

// The third page recommends a station and has nothing to calculate or clear.
void MainWindow::pageShown(int index)
{
    m_keepFocusWhileLeavingPage = false;
    const bool calculatorPage = m_ui->pages->widget(index) != m_ui->stationPage;
    m_ui->calculateButton->setVisible(calculatorPage);
    m_ui->clearButton->setVisible(calculatorPage);
}

void MainWindow::showPowerTip()
{
    m_dialogs.showInformation(PowerTip());
}

void MainWindow::showDaysPerYearTip()
{
    m_dialogs.showInformation(DaysPerYearTip());
}

void MainWindow::startCalculator()
{
    for (const std::string_view name : build::Calculators) {
        const QString path = m_desktop.findProgram(QString::fromUtf8(name));
        if (path.isEmpty())
            continue;
        if (m_desktop.startDetached(path))
            return;
        break;
    }
    m_dialogs.showError(CalculatorNotStarted());
}

void MainWindow::openMakerWebsite()
{
    m_desktop.openUrl(QUrl(QString::fromUtf8(build::MakerUrl)));
}

void MainWindow::openStationWebsite()
{
    m_desktop.openUrl(QUrl(QString::fromUtf8(build::StationUrl)));
}

void MainWindow::showInfoDialog()
{
    if (InfoDialog* infoDialog = m_infoDialog ? m_infoDialog() : nullptr)
        infoDialog->exec();
}

} // namespace voltaro
