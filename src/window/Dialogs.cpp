#include "window/Dialogs.h"

#include "desktop/NormalState.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextOption>

namespace voltaro {

namespace {

// Each line of a message stays on one row: a message box breaks text wider
// than half the screen, and the tips are longer than that. Their widest line
// sets the text's minimum width, which the box then makes room for (up to
// the whole screen on one of 1024 pixels or less).
void KeepLinesWhole(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    label->setWordWrap(false);
    label->setMinimumWidth(label->sizeHint().width());
}

// The messages are German and run left to right, whatever a quoted text
// holds. The quote is isolated, but where the box's text is a text document
// (a selectable message), each line takes its direction from its first
// strong letter, inside an isolate or not, and a pasted Hebrew word would
// turn the whole sentence around (Qt 6.4.2).
void KeepLeftToRight(QMessageBox& box)
{
    box.setLayoutDirection(Qt::LeftToRight);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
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
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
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
    KeepLinesWhole(box);
    KeepLeftToRight(box);
    KeepNormalState(box);
    SpeakWithoutBrackets(box, box.text());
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
