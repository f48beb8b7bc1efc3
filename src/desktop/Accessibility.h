#pragma once

// What assistive technology learns about Qt's controls as the program uses
// them, beyond what Qt tells it by itself (the window's own clickable label
// presents itself):
// - a selector is named after its label (Qt names it by its value on Unix);
// - a tab page is a panel named after its tab, so moving into another page
//   (Ctrl+Tab) announces the page; the page stack around it is plain layout;
// - a line edit's text is one run of attributes, so a screen reader that
//   reads by runs reads it whole;
// - a line edit that loses the focus does not report deselecting its text,
//   which a reader would read out after the field the focus moved to;
// - a menu bar entry may be named by its menu's accessible name ("?" says
//   nothing when read aloud);
// - an Announcement is spoken without moving the focus: Qt's own
//   announcement from Qt 6.8 on, before that a notification that a screen
//   reader speaks as it appears.

#include <QWidget>

namespace voltaro {

// Installs the interfaces above for the whole application; once is enough.
void InstallAccessibleInterfaces();

// Tells a screen reader a short text without moving the focus: Qt's
// announcement event where Qt has one, else an empty, zero-sized notification
// that appears with the text as its name. Without an assistive technology
// listening it does nothing at all.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    void announce(const QString& text);
};

} // namespace voltaro
