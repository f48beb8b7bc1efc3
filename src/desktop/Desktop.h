#pragma once

// What the program hands to the desktop: web pages and the calculator. Tests
// replace it so no browser or program is started.

#include <QString>
#include <QUrl>

namespace voltaro {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens a web page in the user's browser; whether that worked is not reported.
    virtual void openUrl(const QUrl& url) = 0;
    // The full path of an installed program, or an empty string.
    virtual QString findProgram(const QString& name) const = 0;
    // Starts a program without a shell and without arguments, in a normal
    // window, not waiting for it.
    virtual bool startDetached(const QString& path) = 0;
};

class SystemDesktop : public Desktop {
public:
    void openUrl(const QUrl& url) override;
    QString findProgram(const QString& name) const override;
    bool startDetached(const QString& path) override;
};

} // namespace voltaro
