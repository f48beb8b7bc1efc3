#pragma once

#include <QKeySequence>
#include <QLabel>
#include <QMetaMethod>

#include <optional>

namespace voltaro {

// A picture or link text that reacts to a left click, as the window's icons,
// banner and web addresses do. To assistive technology it is a button or a
// link with a "press" action, where anything reacts to a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // Whether anything reacts to a click; a label nothing listens to is only
    // a picture or a text.
    bool hasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&ClickableLabel::clicked)); }

    // The key that does what a click does from elsewhere in the window, as
    // a screen reader names it with the click.
    QKeySequence keyBinding() const { return m_keyBinding; }
    void setKeyBinding(const QKeySequence& key) { m_keyBinding = key; }

public slots:
    // A click without the mouse, for assistive technology.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Reached with Tab, where its focus policy allows: Enter or Space clicks it.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QKeySequence m_keyBinding;
    // Quick clicks in a row act once: when the row's last press came, and
    // whether one of its clicks has acted.
    std::optional<quint64> m_lastPress;
    bool m_rowActed = false;
};

} // namespace voltaro
