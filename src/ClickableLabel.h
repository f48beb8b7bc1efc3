#pragma once

#include <QLabel>

namespace voltaro {

// A picture or link text that reacts to a left click, as the window's icons,
// banner and web addresses do.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace voltaro
