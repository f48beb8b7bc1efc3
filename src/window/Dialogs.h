#pragma once

// Every message the program shows goes through this interface, so tests can
// record dialogs instead of blocking on them.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace voltaro {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Texts may hold carriage returns; each starts a new line on screen.
    // "Fehler", error icon, one OK button.
    virtual void showError(const QString& text) = 0;
    // "Informationen", information icon, one OK button.
    virtual void showInformation(const QString& text) = 0;
    // The report of an error no handler caught: captioned with the application
    // title, error icon, one OK button.
    virtual void showApplicationError(const QString& text) = 0;
};

// Modal message boxes over the given window.
class MessageBoxDialogs : public Dialogs {
public:
    // The window the boxes belong to; it is created after this object.
    void setWindow(QWidget* window) { m_window = window; }

    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    void showApplicationError(const QString& text) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace voltaro
