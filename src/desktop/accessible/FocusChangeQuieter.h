#pragma once

#include <QObject>

namespace voltaro {

// Qt's line edit deselects its text as the focus leaves it, after the focus
// has gone to the next field and before Qt tells of that. A screen reader
// takes it for news about the field it reads and says "Text ist nicht mehr
// ausgewählt" after nearly every Tab. So while the focus changes hands, until
// the focus event itself, the selection events of line edits that no longer
// have the focus are held back; every other event passes on as Qt sends it.
// (The field the focus reaches keeps its own: without them a reader may not
// read a selector's value at all.) Seen with Qt 6.4.2 and 6.8.2.
//
// Installed as the application's event filter, once: while the focus
// changes hands, it takes the place of Qt's handler of accessibility events,
// which is one for the whole program.
class FocusChangeQuieter : public QObject {
public:
    explicit FocusChangeQuieter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace voltaro
