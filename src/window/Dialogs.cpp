#include "window/Dialogs.h"

#include "desktop/MessageLabel.h"
#include "desktop/NormalState.h"
#include "desktop/ScreenFit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace voltaro {

namespace {

// The room for a message box's text on the window's screen. The box grows
// no wider than the screen less its frame, which is the window's own as it
// comes from the same window manager, and Qt holds it to the screen's width,
// or on one wider than 1024 pixels to that less 480, at most 1000; nor does it
// grow taller than the screen. The icon, the button and the box's margins take
// their share.
QSize TextRoom(QMessageBox& box, const QLabel& label, const QWidget* window)
{
    const QRect screen = (window ? window->screen() : box.screen())->availableGeometry();
    const QMargins frame = window ? WindowFrame(*window) : QMargins();
    const int qtLimit = screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
    const QSize largest = QSize(std::min(screen.width(), qtLimit), screen.height()).shrunkBy(frame);
    box.ensurePolished();
    return largest - (box.layout()->totalMinimumSize() - label.minimumSizeHint());
}

// A word wider than a row may break anywhere; a zero-width space between its
// letters lets it (a label breaks text only between words).
QString BreakableWords(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) <= width)
                continue;
            QString broken;
            QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
            for (qsizetype start = 0, end = letters.toNextBoundary(); end > 0;
                 start = end, end = letters.toNextBoundary())
                broken += (start > 0 ? QString(QChar(0x200B)) : QString()) + word.mid(start, end - start);
            word = broken;
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Each line of a message stays on one row where the screen has room for it:
// a message box breaks text wider than half the screen, and the tips are
// longer than that. Their widest line sets the text's minimum width, which
// the box then makes room for. Where the screen is narrower than that line
// (a large scale on a small screen), the text wraps within the room there
// is, where Qt would cut it at the box's edge; where even so it is taller
// than the screen, it scrolls within the box, and the button stays in view.
void FitLines(QMessageBox& box, const QWidget* window)
{
    QLabel* label = MessageLabel(box);
    if (!label)
        return;
    label->setWordWrap(false);
    const QSize room = TextRoom(box, *label, window);
    const QSize whole = label->sizeHint();
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        label->setMinimumWidth(whole.width());
        return;
    }
    const QString text = label->text();
    label->setWordWrap(true);
    const int width = std::min(whole.width(), room.width());
    label->setText(BreakableWords(text, label->fontMetrics(), width));
    if (label->heightForWidth(width) <= room.height()) {
        label->setMinimumWidth(width);
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    label->setText(BreakableWords(text, label->fontMetrics(), room.width() - bar));
    box.layout()->replaceWidget(label, scroll);
    scroll->setWidget(label);
    scroll->setFixedSize(room);
}

// The messages are German and run left to right, whatever a quoted text
// holds. The quote is isolated, but where the box's text is a text document
// (a selectable message), each line takes its direction from its first
// strong letter, inside an isolate or not, and a pasted Hebrew word would
// turn the whole sentence around (Qt 6.4.2).
void KeepLeftToRight(QMessageBox& box)
{
    box.setLayoutDirection(Qt::LeftToRight);
    QLabel* label = MessageLabel(box);
    if (!label)
        return;
    for (QTextDocument* document : label->findChildren<QTextDocument*>()) {
        QTextOption option = document->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document->setDefaultTextOption(option);
    }
}

// Read aloud, "<Zählerstand alt>" would be "kleiner als Zählerstand alt
// größer als": the brackets only mark a field's name on screen.
void SpeakWithoutBrackets(QMessageBox& box, const QString& text)
{
    QLabel* label = MessageLabel(box);
    if (!label)
        return;
    QString spoken = text;
    spoken.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    label->setAccessibleName(spoken);
}

void ShowMessage(QWidget* window, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    // The window as parent: the box is placed over it and kept above it, and
    // the window manager or compositor knows the two belong together.
    QMessageBox box(icon, caption, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::Ok,
                    window);
    // Plain text: "<Stunden am Tag>" must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Modal to the whole program, as exec() shows every box. Not asked for
    // with setWindowModality(): QMessageBox then gives itself its parent again
    // with plain dialog flags, and the fixed-size frame it was made with is
    // gone; on Windows the box would get a sizing border to drag.
    // Read aloud as written, before the text may be made to wrap.
    SpeakWithoutBrackets(box, box.text());
    FitLines(box, window);
    KeepLeftToRight(box);
    KeepNormalState(box);
    box.exec();
}

} // namespace

void MessageBoxDialogs::showError(const QString& text)
{
    ShowMessage(m_window, QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

void MessageBoxDialogs::showInformation(const QString& text)
{
    ShowMessage(m_window, QMessageBox::Information, QStringLiteral("Informationen"), text);
}

void MessageBoxDialogs::showApplicationError(const QString& text)
{
    ShowMessage(m_window, QMessageBox::Critical, QApplication::applicationName(), text);
}

} // namespace voltaro
