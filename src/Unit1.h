#pragma once

// The main window Form1.
//
// How an event flows: a key press in an input field reaches eventFilter(),
// which takes off the error highlight (key down), runs the field's key filter
// on the typed character (which may run the calculate command first) and, in a
// selector, the auto-completion; text composed by the input method takes the
// same road. In a selector the arrow keys and the wheel step through the list
// there. Clicks, menu picks and picks from an open list reach their handlers
// (BitBtn2Click, ComboBox1Click, ...) through route(). Handlers call
// the calculation core in src/calc/, which works on the fields through
// FormFields: texts, highlight, focus and the error dialog. An error of the
// core (a text that is not a number) ends the handler in guarded(), which
// shows the application error box.

#include "Calculators.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;

namespace Ui {
class TForm1;
}

namespace voltaro {

class Desktop;
class Dialogs;
class FormFields;
class TAboutBox;
enum class FilterKind;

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
    bool focusNextPrevChild(bool next) override;

private:
    // A field that takes typed characters, with the filter its key presses go through.
    struct InputField {
        QWidget* widget;
        FilterKind filter;
        bool keyDownRemovesHighlight;
        void (TForm1::*listPick)(); // selectors only
    };

    void FormCreate();
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Beenden1Click();
    void ComboBox1Click();
    // ComboBox4Click, ComboBox5Click and ComboBox6Click.
    void RecalculateIfShown();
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
    void setUpAccessibility();
    void connectHandlers();
    void connectHelpKeys();

    template <typename Sender, typename Signal>
    void route(Sender* sender, Signal signal, void (TForm1::*handler)());
    template <typename Handler>
    bool guarded(Handler&& handler);

    void calculate(WindowOps& window);
    bool inputEvent(const InputField& field, QEvent& event);
    bool inputKeyPress(const InputField& field, const QKeyEvent& key);
    void typeComposed(const InputField& field, const QInputMethodEvent& composed);
    bool typeCharacter(const InputField& field, QChar typed);
    bool autoComplete(QComboBox& combo, const InputField& field, std::optional<QChar> kept);
    void stepThroughList(QComboBox& combo, const InputField& field, int step);
    void leavePage(QWidget& page);

    std::unique_ptr<Ui::TForm1> m_ui;
    Dialogs& m_dialogs;
    Desktop& m_desktop;
    std::unique_ptr<FormFields> m_fields;
    std::vector<InputField> m_inputs;
    ApplianceCalculator m_appliance;
    TAboutBox* m_aboutBox = nullptr;
    // Set while a page with the focus inside is being hidden (leavePage).
    bool m_keepFocusWhileLeavingPage = false;
};

} // namespace voltaro
