#pragma once

// Everything a key does in one of the main window's input fields: the key
// filters, the highlight taken off at key down, the selectors' completion,
// their steps through the list with the arrow keys and the wheel, and the
// entry their opened list starts on. FieldKeys watches the fields and applies
// the pure rules below; the window hands it the calculate command and the
// list pick.

#include <QChar>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QWheelEvent;
class QWidget;

namespace voltaro {

class FormFields;

// What a key press is for an input field, its modifiers judged once. AltGr
// counts as no modifier, also where the platform reports it as Ctrl+Alt.
struct KeyInField {
    enum Kind {
        // It types `character`: Enter gives '\r', Backspace '\b', Esc '\x1b',
        // another key its text if that is one printable character. No Ctrl,
        // Alt or Meta is held.
        Types,
        // Alt or Meta with a printable text, such as Alt+X, or Ctrl+Alt+X
        // where that is not AltGr: Qt's line edit would insert that text when
        // no shortcut takes the key, past every key filter. It types nothing
        // and is used up.
        Swallowed,
        // Neither: navigation keys, Delete, shortcuts such as Ctrl+V. They
        // are the field's own keys.
        Other,
    };
    Kind kind = Other;
    QChar character; // only with Types
    bool operator==(const KeyInField&) const = default;
};

KeyInField ClassifyKey(const QKeyEvent& key);

// What a paste or a drop leaves of a text with line breaks: the inserted
// part up to its first line break (the field is one line), and a tab in
// it shown as an arrow, which a line edit would draw as a wide blank. The
// text is the field's new text, the cursor stands at the end of what was
// inserted; both are changed in place. Returns whether anything changed.
bool PasteAsOneLine(QString& text, int& cursor);

// Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab move the focus or the page
// before any field sees them.
bool MovesFocusOrPage(const QKeyEvent& key);

// Keys that type nothing but delete text in a line edit: Delete, Cut,
// Ctrl+Backspace and the other deleting shortcuts of the platform.
bool DeletesText(const QKeyEvent& key);

// The step through a selector's list a key asks for: -1 up, +1 down, 0 none.
// Up, Down, PageUp and PageDown, as a selector takes them; Alt+Down opens the
// list, Ctrl+Up/Down go to the text and Ctrl+PageUp/PageDown change the page,
// so they are no steps.
int ListStep(const QKeyEvent& key);

enum class FilterKind {
    Decimal,     // digits, "," and "." (typed as ","), Backspace; Enter calculates
    WholeNumber, // digits and Backspace; Enter calculates
    ListOnly,    // nothing is typed; Enter calculates
    NoTyping,    // nothing is typed; Enter does nothing
};

struct Filtered {
    bool calculateFirst = false;
    // The character as it goes on into the field; empty when discarded.
    std::optional<QChar> kept;
};

Filtered FilterCharacter(FilterKind kind, QChar typed);

struct Completion {
    int index;          // the list entry the selector moves to
    QString text;       // the selector's new text
    int selectionStart; // the completed rest is selected
    int selectionLength;
};

// A selector's answer to a typed character other than a kept Backspace.
// textBeforeSelection is the text before the selected part, or the whole text
// if nothing is selected. Entries are matched by prefix, ignoring case; no
// match, or nothing to search for, gives no completion.
std::optional<Completion> Complete(const QStringList& entries, const QString& textBeforeSelection,
                                   std::optional<QChar> kept);

// The list entry whose text equals the selector's text, ignoring case.
std::optional<int> EntryShown(const QStringList& entries, const QString& text);

// Where a step through the list leads: on from the entry shown, else from the
// list position (-1: none, so a step down reaches the first entry). Nothing
// lies past either end.
std::optional<int> ListMove(const QStringList& entries, const QString& text, int position, int step);

// The event filter on the input fields. A key press goes: key down (the error
// highlight comes off), then a step through a selector's list, or the field's
// key filter on the typed character (which may run the calculate command
// first) and a selector's completion (which may run the list pick). Text
// composed by the input method goes through the same filter character by
// character.
class FieldKeys : public QObject {
public:
    // Each returns whether it got through: false when a text that is not a
    // number ended it in the application error box. The key's work stops
    // there; what was done before stays.
    struct Handlers {
        std::function<bool()> calculate;
        // An entry of the selector's list was reached by typing or a step.
        std::function<bool(QComboBox&)> selectorPicked;
    };

    // Watches the ten input fields among the form's fields.
    FieldKeys(const FormFields& fields, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        QWidget* widget;
        // What the user types into: the field itself, or a selector's text part.
        QLineEdit* line;
        QComboBox* selector; // none for a field that is not one
        QWidget* listWindow; // the window the selector's list opens in
        FilterKind filter;
    };

    // Each returns whether the event is used up; otherwise the field handles it.
    bool keyPress(const Watched& field, const QKeyEvent& key);
    bool wheel(const Watched& field, const QWheelEvent& wheel);
    bool typeComposed(const Watched& field, const QInputMethodEvent& composed);
    bool type(const Watched& field, QChar typed);
    bool step(QComboBox& combo, int step);
    bool paste(QLineEdit& line);

    bool complete(QComboBox& combo, std::optional<QChar> kept);
    void listOpened(QComboBox& combo);

    Handlers m_handlers;
    std::vector<Watched> m_fields;
};

} // namespace voltaro
