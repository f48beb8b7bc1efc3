#pragma once

// The main window Form1.
//
// How an event flows: a key press or composed text in an input field goes to
// FieldKeys (KeyInput.h), which takes off the error highlight, runs the
// field's key filter and a selector's completion or list step, and calls back
// here for the calculate command (BitBtn2Click) and a list pick (listPick).
// Clicks, menu picks and picks from an open list reach their handlers
// (BitBtn2Click, ComboBox1Click, ...) through route(). Handlers hand the
// fields' texts to the calculation core in src/calc/, which returns the first
// failed check or the results; the handler applies that through FormFields
// (the error dialog, focus and highlight, or the result texts). An error of
// the core (a text that is not a number) ends the handler, or the key's work,
// in guarded(), which shows the application error box.

#include "Calculators.h"

#include <QMainWindow>

#include <memory>

class QComboBox;

namespace Ui {
class TForm1;
}

namespace voltaro {

class Announcement;
class Desktop;
class Dialogs;
class FieldKeys;
class FormFields;
class TAboutBox;
class TextColours;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Dialogs& dialogs, Desktop& desktop, QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialog "Info..." shows; it is created after the main window.
    void setAboutBox(TAboutBox* aboutBox) { m_aboutBox = aboutBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Beenden1Click();
    void ComboBox1Click();
    // ComboBox4Click, ComboBox5Click and ComboBox6Click.
    void RecalculateIfShown();
    // The click handler of the selector whose list entry was picked.
    void listPick(QComboBox& selector);
    // The days-per-year switch, on every change of Edit11's text.
    void Edit11Change();
    // TabSheet1Show, TabSheet2Show and TabSheet3Show.
    void TabSheetShow(int index);

    void Image2Click();
    void Image4Click();
    void Image5Click();
    void WebseiteBesuchen1Click();
    void Label20Click();
    void Image3Click();
    void Info2Click();

    void setUpLook();
    void setUpFields();
    void setUpSelectors();
    void setUpAccessibility();
    void connectHandlers();
    void connectHelpKeys();
    void setMenuKeys();

    template <typename Sender, typename Signal>
    void route(Sender* sender, Signal signal, void (TForm1::*handler)());
    template <typename Handler>
    bool guarded(Handler&& handler);

    // After results, the focus goes to the page's first field, or stays where
    // the calculation was started.
    enum class ResultFocus { Move, Stay };
    void calculate(ResultFocus resultFocus);
    // Each returns whether the checks passed.
    bool calculateAppliance(ResultFocus resultFocus);
    bool calculateMeter(ResultFocus resultFocus);
    // Tells a screen reader the results shown, if any.
    void announceResults();
    // Week mode: "7" and "52", enabled; days mode: "--", disabled.
    void setWeekSelectors(bool weekMode);
    void leavePage(QWidget& page);

    std::unique_ptr<Ui::TForm1> m_ui;
    Dialogs& m_dialogs;
    Desktop& m_desktop;
    std::unique_ptr<FormFields> m_fields;
    std::unique_ptr<TextColours> m_textColours;
    ApplianceCalculator m_appliance;
    TAboutBox* m_aboutBox = nullptr;
    Announcement* m_announcement = nullptr;
    // Set while a page with the focus inside is being hidden (leavePage).
    bool m_keepFocusWhileLeavingPage = false;
    // Last, so that it goes first: its callbacks reach the members above.
    std::unique_ptr<FieldKeys> m_keys;
};

} // namespace voltaro
