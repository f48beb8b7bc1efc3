#include "KeyInput.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

namespace voltaro {

namespace {

constexpr QChar CarriageReturn(u'\r');
constexpr QChar Backspace(u'\b');
constexpr QChar Escape(u'\x1b');

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<QChar> TypedCharacter(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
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
    case Qt::Key_PageUp: return -1;
    case Qt::Key_PageDown: return 1;
    default: return 0;
    }
}

std::optional<int> ListMove(const QStringList& entries, const QString& text, int position, int step)
{
    int from = position;
    for (int index = 0; index < entries.size(); ++index)
        if (entries[index].compare(text, Qt::CaseInsensitive) == 0) {
            from = index;
            break;
        }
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

} // namespace voltaro
