#pragma once

// How typed characters are filtered and how the selectors complete a typed
// entry. Pure functions; the main window applies their answers to its fields.

#include <QChar>
#include <QStringList>

#include <optional>

class QKeyEvent;

namespace voltaro {

// The character a key press types, if it types one: Enter gives '\r',
// Backspace '\b', Esc '\x1b'. Navigation keys, Delete and shortcuts with
// Ctrl, Alt or Meta type nothing; the field handles them itself.
std::optional<QChar> TypedCharacter(const QKeyEvent& key);

// Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab move the focus or the page
// before any field sees them.
bool MovesFocusOrPage(const QKeyEvent& key);

// Keys that type nothing but delete text in a line edit: Delete, Cut,
// Ctrl+Backspace and the other deleting shortcuts of the platform.
bool DeletesText(const QKeyEvent& key);

// The step through a selector's list a key asks for: -1 up, +1 down, 0 none.
// Up, Down, PageUp and PageDown, as a selector takes them; Alt+Down opens the
// list and Ctrl+Up/Down go to the text, so they are no steps.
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

// Where a step through the list leads: on from the entry whose text equals
// the selector's text (ignoring case), else from the list position (-1: none,
// so a step down reaches the first entry). Nothing lies past either end.
std::optional<int> ListMove(const QStringList& entries, const QString& text, int position, int step);

} // namespace voltaro
