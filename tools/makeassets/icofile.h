#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

// A Windows icon file made of PNG-compressed entries. Qt's own ico writer
// stores one uncompressed bitmap per file, which is not what Windows wants
// for a program icon with several sizes.
namespace icofile {

struct Entry {
    QSize size;
    QByteArray png;
};

// Builds the file from PNG entries of at most 256x256 pixels.
QByteArray build(const QList<Entry>& entries);

// Reads a file back; returns false and leaves a reason in error when the
// container is malformed or an entry does not decode to its declared size.
bool parse(const QByteArray& data, QList<Entry>& entries, QString& error);

} // namespace icofile
