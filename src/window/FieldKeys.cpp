#include "window/FieldKeys.h"

#include "window/FormFields.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QStyle>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace voltaro {

namespace {

constexpr QChar CarriageReturn(u'\r');
constexpr QChar Backspace(u'\b');
constexpr QChar Escape(u'\x1b');
constexpr QChar Tab(u'\t');
// A tab as the field shows it: visible, and no more a number than the tab.
constexpr QChar TabShown(u'\u2192');

constexpr Qt::KeyboardModifiers ShortcutModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Windows reports AltGr as Ctrl+Alt; X11 and Wayland give AltGr's characters
// with neither.
bool IsAltGr(Qt::KeyboardModifiers modifiers)
{
#ifdef Q_OS_WIN
    return (modifiers & ShortcutModifiers) == (Qt::ControlModifier | Qt::AltModifier);
#else
    Q_UNUSED(modifiers);
    return false;
#endif
}

// The character of a key pressed without shortcut modifiers.
std::optional<QChar> CharacterOf(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return CarriageReturn;
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Escape: return Escape;
    default: break;
    }
    const QString text = key.text();
    if (text.size() == 1 && text.front().isPrint())
        return text.front();
    return std::nullopt;
}

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// Every change of a field's text passes here, so a paste by key, by the
// context menu, by the middle button or a drop all end up as one line.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        PasteAsOneLine(text, cursor);
        return Acceptable;
    }
};

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringList Entries(const QComboBox& combo)
{
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    return entries;
}

// The caret and the selection as they were, the caret at the same end of
// the selection.
void PutCaretBack(QLineEdit& line, int cursor, int selectionStart, int selectionLength)
{
    if (selectionLength == 0)
        line.setCursorPosition(cursor);
    else if (cursor == selectionStart)
        line.setSelection(selectionStart + selectionLength, -selectionLength);
    else
        line.setSelection(selectionStart, selectionLength);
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
    PutCaretBack(line, cursor, selectionStart, selectionLength);
}

// The window a selector's list opens in. QComboBox shows its list inside a
// frame of its own (QComboBoxPrivateContainer), the list's parent, and tells
// no one as it opens: only a subclass's showPopup() would know. It is Qt's
// internal (the workaround ledger, docs/workarounds.md).
QWidget& ListWindow(const QComboBox& selector)
{
    return *selector.view()->parentWidget();
}

// Qt's line edit takes back a removed selection in one undo step together
// with the typing that follows it. Removed character by character, as
// Backspace removes them, the removal stays a step of its own, and Ctrl+Z
// takes back the typing first. Returns false when nothing is selected.
bool RemoveSelectionAsOwnStep(QLineEdit& line)
{
    if (!line.hasSelectedText())
        return false;
    const int start = line.selectionStart();
    line.setCursorPosition(line.selectionEnd());
    while (line.cursorPosition() > start)
        line.backspace();
    return true;
}

// Qt's line edit ends an undo step when its cursor moves: a cursor moved
// away and back, the selection restored, starts a new one.
void StartUndoStep(QLineEdit& line)
{
    if (line.text().isEmpty())
        return;
    const int cursor = line.cursorPosition();
    const int selectionStart = line.selectionStart();
    const int selectionLength = static_cast<int>(line.selectedText().size());
    line.setCursorPosition(cursor == 0 ? 1 : 0);
    PutCaretBack(line, cursor, selectionStart, selectionLength);
}

} // namespace

KeyInField ClassifyKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & ShortcutModifiers) || IsAltGr(modifiers)) {
        const std::optional<QChar> typed = CharacterOf(key);
        return typed ? KeyInField{KeyInField::Types, *typed} : KeyInField{};
    }
    // Ctrl alone or with Shift inserts nothing in Qt's line edit already,
    // and its keys are the edit's own (Ctrl+V pastes).
    const QString text = key.text();
    if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty() && text.front().isPrint())
        return {KeyInField::Swallowed, {}};
    return {};
}

bool PasteAsOneLine(QString& text, int& cursor)
{
    bool changed = false;
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
    if (lineBreak != text.cend()) {
        // The rest of the inserted part goes; what follows the cursor was
        // there before.
        const auto from = static_cast<int>(lineBreak - text.cbegin());
        const int to = cursor > from ? std::min(cursor, static_cast<int>(text.size())) : static_cast<int>(text.size());
        text.remove(from, to - from);
        cursor = from;
        changed = true;
    }
    if (text.contains(Tab)) {
        text.replace(Tab, TabShown);
        changed = true;
    }
    return changed;
}

bool MovesFocusOrPage(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

bool DeletesText(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace)
        return true;
    static constexpr QKeySequence::StandardKey Deleting[] = {
        QKeySequence::Cut,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    return std::any_of(std::begin(Deleting), std::end(Deleting),
                       [&key](QKeySequence::StandardKey deleting) { return key.matches(deleting); });
}

int ListStep(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up: return key.modifiers() & Qt::ControlModifier ? 0 : -1;
    case Qt::Key_Down: return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? 0 : 1;
    case Qt::Key_PageUp: return key.modifiers() & Qt::ControlModifier ? 0 : -1;
    case Qt::Key_PageDown: return key.modifiers() & Qt::ControlModifier ? 0 : 1;
    default: return 0;
    }
}

std::optional<int> EntryShown(const QStringList& entries, const QString& text)
{
    for (int index = 0; index < entries.size(); ++index)
        if (entries[index].compare(text, Qt::CaseInsensitive) == 0)
            return index;
    return std::nullopt;
}

std::optional<int> ListMove(const QStringList& entries, const QString& text, int position, int step)
{
    const int from = EntryShown(entries, text).value_or(position);
    const int to = from < 0 ? (step > 0 ? 0 : -1) : from + step;
    if (to < 0 || to >= entries.size())
        return std::nullopt;
    return to;
}

Filtered FilterCharacter(FilterKind kind, QChar typed)
{
    if (typed == CarriageReturn)
        return {kind != FilterKind::NoTyping, std::nullopt};
    switch (kind) {
    case FilterKind::Decimal:
        if (typed == u'.')
            return {false, QChar(u',')};
        if (typed == Backspace || typed == u',' || IsDigit(typed))
            return {false, typed};
        return {};
    case FilterKind::WholeNumber:
        if (typed == Backspace || IsDigit(typed))
            return {false, typed};
        return {};
    case FilterKind::ListOnly:
    case FilterKind::NoTyping: return {};
    }
    return {};
}

std::optional<Completion> Complete(const QStringList& entries, const QString& textBeforeSelection,
                                   std::optional<QChar> kept)
{
    const QString search = kept ? textBeforeSelection + *kept : textBeforeSelection;
    if (search.isEmpty())
        return std::nullopt;
    for (int index = 0; index < entries.size(); ++index) {
        const QString& entry = entries[index];
        if (!entry.startsWith(search, Qt::CaseInsensitive))
            continue;
        // A discarded character still searches, but adds nothing to the text.
        if (!kept)
            return Completion{index, search, static_cast<int>(search.size()), 0};
        const QString rest = entry.mid(search.size());
        return Completion{index, search + rest, static_cast<int>(search.size()), static_cast<int>(rest.size())};
    }
    return std::nullopt;
}

FieldKeys::FieldKeys(const FormFields& fields, Handlers handlers) : m_handlers(std::move(handlers))
{
    for (const Field input : Inputs()) {
        const FieldFacts& facts = FactsOf(input);
        QWidget& widget = fields.widget(input);
        QLineEdit& line = fields.line(input);
        QComboBox* selector = facts.role == Role::Selector ? &fields.selector(input) : nullptr;
        QWidget* listWindow = selector ? &ListWindow(*selector) : nullptr;
        m_fields.push_back({&widget, &line, selector, listWindow, facts.filter});
        if (facts.maxLength > 0)
            line.setMaxLength(facts.maxLength);
        line.setValidator(new OneLineValidator(&widget));
        // A selector completes typed text its own way (complete()), not with a
        // completer; its list is a popup of its own (listOpened()).
        if (selector) {
            selector->setCompleter(nullptr);
            listWindow->installEventFilter(this);
        }
        widget.installEventFilter(this);
    }
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        const auto opened = std::find_if(m_fields.begin(), m_fields.end(),
                                         [watched](const Watched& f) { return f.listWindow == watched; });
        if (opened != m_fields.end()) {
            listOpened(*opened->selector);
            return false;
        }
    }
    const auto field
        = std::find_if(m_fields.begin(), m_fields.end(), [watched](const Watched& f) { return f.widget == watched; });
    if (field == m_fields.end())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return keyPress(*field, static_cast<const QKeyEvent&>(*event));
    case QEvent::InputMethod: return typeComposed(*field, static_cast<const QInputMethodEvent&>(*event));
    case QEvent::Wheel: return wheel(*field, static_cast<const QWheelEvent&>(*event));
    default: return false;
    }
}

bool FieldKeys::keyPress(const Watched& field, const QKeyEvent& key)
{
    if (MovesFocusOrPage(key))
        return false;
    // Each key pressed in the field takes off the error highlight, even one
    // its filter then discards. Which field a failed check highlights is the
    // core's to say (Rejection::highlighted); one it never highlights has
    // nothing to lose here.
    SetNormalColour(*field.widget);
    if (const int listStep = ListStep(key); field.selector && listStep != 0)
        return step(*field.selector, listStep);
    switch (const KeyInField pressed = ClassifyKey(key); pressed.kind) {
    case KeyInField::Types: return type(field, pressed.character);
    case KeyInField::Swallowed: return true;
    case KeyInField::Other: break;
    }
    if (key.matches(QKeySequence::Paste))
        return paste(*field.line);
    // Nothing is typed into a list-only selector, and nothing deleted either.
    if (field.filter == FilterKind::ListOnly)
        return DeletesText(key);
    return key.matches(QKeySequence::Delete) && RemoveSelectionAsOwnStep(*field.line);
}

bool FieldKeys::wheel(const Watched& field, const QWheelEvent& wheel)
{
    QComboBox* selector = field.selector;
    const int delta = wheel.angleDelta().y();
    if (!selector || delta == 0
        || !selector->style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, nullptr, selector))
        return false;
    return step(*selector, delta > 0 ? -1 : 1);
}

// Text composed by the input method (a dead key and a letter, say) goes in
// character by character through the field's filter, as if typed. What is
// still being composed is not shown: it is not the field's text yet.
bool FieldKeys::typeComposed(const Watched& field, const QInputMethodEvent& composed)
{
    const QString text = composed.commitString();
    if (text.isEmpty())
        return true;
    SetNormalColour(*field.widget);
    for (const QChar c : text)
        if (c.isPrint())
            type(field, c);
    return true;
}

// The field's key filter, then a selector's completion. Only a kept Backspace
// is left for the field to carry out.
bool FieldKeys::type(const Watched& field, QChar typed)
{
    const Filtered filtered = FilterCharacter(field.filter, typed);
    // An error of the core uses the key up.
    if (filtered.calculateFirst && !m_handlers.calculate())
        return true;

    if (filtered.kept == Backspace) {
        if (field.selector)
            ClearListPosition(*field.selector);
        return RemoveSelectionAsOwnStep(*field.line);
    }
    if (field.selector && complete(*field.selector, filtered.kept))
        return true;
    if (filtered.kept)
        field.line->insert(QString(*filtered.kept));
    return true;
}

// The clipboard's first line, inserted as a step of its own that Ctrl+Z
// takes back, as Qt's paste is. Left to the field, the validator would cut
// the pasted text after the insertion, which leaves nothing to take back.
bool FieldKeys::paste(QLineEdit& line)
{
    QString text = QGuiApplication::clipboard()->text();
    int end = static_cast<int>(text.size());
    PasteAsOneLine(text, end);
    if (text.isEmpty() && !line.hasSelectedText())
        return true;
    StartUndoStep(line);
    line.insert(text);
    return true;
}

// Returns whether the typed character was used up by completing a list entry.
bool FieldKeys::complete(QComboBox& combo, std::optional<QChar> kept)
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
        m_handlers.selectorPicked(combo);
    return true;
}

// A step with the arrow keys or the wheel: a list pick, from the entry the
// selector shows rather than from where its list position was left.
bool FieldKeys::step(QComboBox& combo, int step)
{
    const std::optional<int> to = ListMove(Entries(combo), combo.currentText(), combo.currentIndex(), step);
    if (!to)
        return true;
    combo.setCurrentIndex(*to);
    combo.setEditText(combo.itemText(*to));
    m_handlers.selectorPicked(combo); // the last step: an error ends nothing more
    return true;
}

// The opened list starts on the entry the selector shows, as the arrow keys
// do, or on none, rather than on its list position, which the text shown may
// have left behind ("Löschen", the days per year emptied). The box has put
// its list position there just before showing the list, and scrolls to the
// list's current entry just after. The list position itself stays.
void FieldKeys::listOpened(QComboBox& combo)
{
    const std::optional<int> shown = EntryShown(Entries(combo), combo.currentText());
    const QModelIndex entry
        = shown ? combo.model()->index(*shown, combo.modelColumn(), combo.rootModelIndex()) : QModelIndex();
    QAbstractItemView& list = *combo.view();
    list.selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    // Set through the list too, so that the list taking the focus next does
    // not make its first entry current, which Enter would then pick.
    list.setCurrentIndex(entry);
}

} // namespace voltaro
