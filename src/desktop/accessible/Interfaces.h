#pragma once

// The interfaces the program hands assistive technology in place of Qt's,
// one kind of object each. Each gives none for an object of another kind,
// which Qt then presents its own way.

class QAccessibleInterface;
class QObject;

namespace voltaro {

// A selector, named after its label.
QAccessibleInterface* SelectorInterface(QObject* object);
// A line edit, its text one run of attributes.
QAccessibleInterface* FieldInterface(QObject* object);
// The page stack inside a tab widget, as plain layout.
QAccessibleInterface* PageStackInterface(QObject* object);
// A page of a tab widget, a panel named after its tab.
QAccessibleInterface* TabPageInterface(QObject* object);
// A menu bar entry whose menu has an accessible name, named by it.
QAccessibleInterface* MenuBarEntryInterface(QObject* object);
// A message box, its value what its text says aloud.
QAccessibleInterface* MessageBoxInterface(QObject* object);

} // namespace voltaro
