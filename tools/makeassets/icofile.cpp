#include "icofile.h"

#include <QImage>
#include <QString>

namespace icofile {
namespace {

constexpr int headerSize = 6;
constexpr int directoryEntrySize = 16;

void putU8(QByteArray& out, int v)
{
    out.append(char(v & 0xff));
}

void putU16(QByteArray& out, quint32 v)
{
    putU8(out, int(v));
    putU8(out, int(v >> 8));
}

void putU32(QByteArray& out, quint32 v)
{
    putU16(out, v & 0xffff);
    putU16(out, v >> 16);
}

quint32 getU8(const QByteArray& in, qsizetype at)
{
    return quint8(in.at(at));
}
quint32 getU16(const QByteArray& in, qsizetype at)
{
    return getU8(in, at) | getU8(in, at + 1) << 8;
}
quint32 getU32(const QByteArray& in, qsizetype at)
{
    return getU16(in, at) | getU16(in, at + 2) << 16;
}

// The directory stores 1..255 directly; 0 stands for 256.
int encodeDimension(int pixels)
{
    return pixels == 256 ? 0 : pixels;
}
int decodeDimension(quint32 stored)
{
    return stored == 0 ? 256 : int(stored);
}

} // namespace

QByteArray build(const QList<Entry>& entries)
{
    QByteArray out;
    putU16(out, 0); // reserved
    putU16(out, 1); // 1 = icon, 2 = cursor
    putU16(out, quint32(entries.size()));

    quint32 offset = headerSize + directoryEntrySize * quint32(entries.size());
    for (const Entry& e : entries) {
        Q_ASSERT(e.size.width() >= 1 && e.size.width() <= 256);
        Q_ASSERT(e.size.height() >= 1 && e.size.height() <= 256);
        putU8(out, encodeDimension(e.size.width()));
        putU8(out, encodeDimension(e.size.height()));
        putU8(out, 0);   // palette size: none, true colour
        putU8(out, 0);   // reserved
        putU16(out, 1);  // colour planes
        putU16(out, 32); // bits per pixel
        putU32(out, quint32(e.png.size()));
        putU32(out, offset);
        offset += quint32(e.png.size());
    }
    for (const Entry& e : entries)
        out.append(e.png);
    return out;
}

bool parse(const QByteArray& data, QList<Entry>& entries, QString& error)
{
    entries.clear();
    if (data.size() < headerSize) {
        error = QStringLiteral("shorter than the header");
        return false;
    }
    if (getU16(data, 0) != 0 || getU16(data, 2) != 1) {
        error = QStringLiteral("not an icon header");
        return false;
    }
    const quint32 count = getU16(data, 4);
    if (count == 0 || data.size() < headerSize + qsizetype(count) * directoryEntrySize) {
        error = QStringLiteral("directory missing or truncated");
        return false;
    }
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = headerSize + qsizetype(i) * directoryEntrySize;
        const QSize size(decodeDimension(getU8(data, at)), decodeDimension(getU8(data, at + 1)));
        const quint32 length = getU32(data, at + 8);
        const quint32 offset = getU32(data, at + 12);
        if (quint64(offset) + length > quint64(data.size())) {
            error = QStringLiteral("entry %1 runs past the end").arg(i);
            return false;
        }
        Entry e{size, data.mid(offset, length)};
        if (!e.png.startsWith(pngSignature)) {
            error = QStringLiteral("entry %1 is not PNG").arg(i);
            return false;
        }
        const QImage image = QImage::fromData(e.png, "png");
        if (image.size() != size) {
            error = QStringLiteral("entry %1 declares %2x%3 but holds %4x%5")
                        .arg(i)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(image.width())
                        .arg(image.height());
            return false;
        }
        entries.append(e);
    }
    return true;
}

} // namespace icofile
