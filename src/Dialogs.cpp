#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace voltaro {

namespace {

void ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    // Without a parent Qt centres the box on the screen; modality keeps it above the window.
    QMessageBox box(icon, caption, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                    QMessageBox::Ok);
    // Plain text: "<Stunden am Tag>" must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void MessageBoxDialogs::showError(const QString& text)
{
    ShowMessage(QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

void MessageBoxDialogs::showInformation(const QString& text)
{
    ShowMessage(QMessageBox::Information, QStringLiteral("Informationen"), text);
}

void MessageBoxDialogs::showApplicationError(const QString& text)
{
    ShowMessage(QMessageBox::Critical, QApplication::applicationDisplayName(), text);
}

} // namespace voltaro
