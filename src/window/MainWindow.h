#pragma once

// The main window: the two calculators' pages and the station's page.
//
// How an event flows: a key press or composed text in an input field goes to
// FieldKeys (FieldKeys.h), which takes off the error highlight, runs the
// field's key filter and a selector's completion or list step, and calls back
// here for the calculate command (calculate) and a list pick (selectorPicked).
// Clicks, menu picks and picks from an open list reach their handlers
// (calculate, periodPicked, ...) directly. Handlers hand the fields' texts to
// the calculation core in src/calc/, which returns what it found as a value:
// the results, the first failed check, or a text that is not a number. apply()
// shows each in one place (the result texts; the error dialog, focus and
// highlight through FormFields; the application error box). The user's every
// change of an input's text empties its page's results. A text that is not a
// number also ends the key's work in FieldKeys.

#include "Calculators.h"
#include "window/FormFields.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <utility>

class QComboBox;

namespace Ui {
class MainWindow;
}

namespace voltaro {

class Announcement;
class Desktop;
class Dialogs;
class FieldKeys;
class InfoDialog;
class TextColours;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Dialogs& dialogs, Desktop& desktop, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The dialog "Info..." shows, or the function that gives it when it is
    // first asked for (the main window's first frame does not show it).
    void setInfoDialog(InfoDialog* infoDialog)
    {
        m_infoDialog = [infoDialog] { return infoDialog; };
    }
    void setInfoDialog(std::function<InfoDialog*()> infoDialog) { m_infoDialog = std::move(infoDialog); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUp();
    void showFirstPage();
    // A page after the first, as it first shows.
    void finishPage(QWidget& page);

    void quit();
    // The calculate command.
    void calculate();
    void clearPage();
    Page currentPage() const;
    // How a calculation, or the display of the held figures, ended.
    enum class Ending { Results, Rejection, NumberError };

    Ending periodPicked();
    // A pick in the hours, days-per-week or weeks selector.
    Ending recalculateIfShown();
    // The click handler of the selector whose list entry was picked.
    Ending selectorPicked(QComboBox& selector);
    // The days-per-year switch, on every change of daysPerYearEdit's text.
    void daysPerYearChanged();
    // On every change of an input's text by the user, and the days switch.
    void clearResults(Page page);
    // Any page shown.
    void pageShown(int index);

    void showPowerTip();
    void showDaysPerYearTip();
    void startCalculator();
    void openMakerWebsite();
    // The banner and the address below it.
    void openStationWebsite();
    void showInfoDialog();

    void setUpLook();
    void setUpFields();
    void setUpSelectors();
    void setUpAccessibility();
    void connectHandlers();
    void connectHelpKeys();
    void connectKeyboardReach();
    void setMenuKeys();

    template <typename Outcome, typename ShowResults>
    Ending apply(const Outcome& outcome, ShowResults&& showResults);

    // After results, the focus goes to the page's first field, or stays where
    // the calculation was started.
    enum class ResultFocus { Move, Stay };
    Ending calculatePage(ResultFocus resultFocus);
    Ending calculateAppliance(ResultFocus resultFocus);
    Ending calculateMeter(ResultFocus resultFocus);
    // Tells a screen reader the results shown, if any.
    void announceResults();
    // Week mode: their start texts, enabled; days mode: "--", disabled.
    void setWeekSelectors(bool weekMode);
    void leavePage(QWidget& page);

    std::unique_ptr<Ui::MainWindow> m_ui;
    Dialogs& m_dialogs;
    Desktop& m_desktop;
    std::unique_ptr<FormFields> m_fields;
    std::unique_ptr<TextColours> m_textColours;
    ApplianceCalculator m_appliance;
    std::function<InfoDialog*()> m_infoDialog;
    Announcement* m_announcement = nullptr;
    // The pages after the first that have not been shown yet.
    QList<QWidget*> m_pagesToFinish;
    // Set while a page with the focus inside is being hidden (leavePage).
    bool m_keepFocusWhileLeavingPage = false;
    // Last, so that it goes first: its callbacks reach the members above.
    std::unique_ptr<FieldKeys> m_keys;
};

} // namespace voltaro
