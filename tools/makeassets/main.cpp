// Draws Voltaro's pictures into the folder given on the command line.
// Run it through tools/make-assets.sh.

#include "icofile.h"
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

using pictures::Drawing;

// The banner text must come out the same on every machine, so it uses this
// file and nothing the font matcher might substitute.
const QString boldFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

struct Written {
    QString path;
    QByteArray format;
    QSize size;
};

// Ends the process on the spot with status 1, so callers need no error return of their own.
// std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "makeassets: %s\n", qPrintable(message));
    std::exit(1);
}

class Output {
public:
    explicit Output(QString root) : root_(std::move(root)) {}

    QString path(const QString& relative) const { return root_ + '/' + relative; }

    // Creates the folder first, then writes through QSaveFile, which fills a temporary file and
    // puts it in place only on commit(). A failed open or a short write stops the run before that,
    // leaving an older file of that name as it was.
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = this->path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        std::printf("%s\n", qPrintable(relative));
    }

    // Files that go through here are noted for verify(). A direct call to write(), as for
    // voltaro.ico, is not noted and needs its own check.
    void image(const QString& relative, const QImage& image, const QByteArray& format, int quality = -1)
    {
        write(relative, encode(image, format, quality));
        written_.append({relative, format, image.size()});
    }

    // NAME.png at the logical size and NAME@2x.png at twice the pixels.
    void png1x2x(const QString& stem, QSize logical, const Drawing& draw)
    {
        image(stem + ".png", pictures::render(logical, 1, draw), "png");
        image(stem + "@2x.png", pictures::render(logical, 2, draw), "png");
    }

    // Static, so that main() can also turn pictures into PNG bytes for the icon entries without
    // putting each one on disk. A negative quality leaves the format plugin at its default.
    static QByteArray encode(const QImage& image, const QByteArray& format, int quality)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (quality >= 0)
            writer.setQuality(quality);
        // No alpha where the format or its reader has none (NSIS shows 24-bit BMPs).
        const QImage pixels = format == "jpeg" || format == "bmp" ? image.convertToFormat(QImage::Format_RGB32)
                                                                  : image.convertToFormat(QImage::Format_ARGB32);
        if (!writer.write(pixels))
            fail(QStringLiteral("cannot encode %1: %2").arg(QString::fromLatin1(format), writer.errorString()));
        return bytes;
    }

    // Reads every file back, so a missing image plugin or a wrong size
    // stops the run instead of landing in the repository.
    void verify() const
    {
        for (const Written& w : written_) {
            QImageReader reader(path(w.path));
            // The format has to be asked for before read(): once the image has been read,
            // QImageReader may return an empty name.
            if (reader.format() != w.format)
                fail(QStringLiteral("%1 reads back as '%2', not %3")
                         .arg(w.path, QString::fromLatin1(reader.format()), QString::fromLatin1(w.format)));
            const QImage back = reader.read();
            // A file that fails to decode gives a null image of size 0x0, so this comparison
            // catches decoding errors as well as wrong sizes.
            if (back.size() != w.size)
                fail(QStringLiteral("%1 reads back as %2x%3").arg(w.path).arg(back.width()).arg(back.height()));
        }
    }

private:
    QString root_;
    QList<Written> written_;
};

QString loadBoldFont()
{
    const int id = QFontDatabase::addApplicationFont(boldFontFile);
    if (id < 0)
        fail(QStringLiteral("cannot load %1 (Debian package fonts-dejavu-core)").arg(boldFontFile));
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    QFont check(family);
    check.setWeight(QFont::Bold);
    // QFontInfo tells which font was really picked, while QFont only holds the request. Comparing
    // the two catches a matcher that falls back to another family or a lighter weight.
    const QFontInfo info(check);
    if (info.family() != family || !info.bold())
        fail(QStringLiteral("font matcher gave %1 instead of bold %2").arg(info.family(), family));
    return family;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before fonts are loaded. It also takes Qt's own options such as -platform out
    // of argc and argv, which is why the argument count is tested only afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2)
        fail(QStringLiteral("usage: makeassets OUTPUT-FOLDER"));
    Output out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());

    // Binds the edge length so that logo() fits the Drawing signature. The inner lambda copies
    // size, because the outer parameter is gone by the time the picture is drawn.
    const auto logoOf = [](int size) { return [size](QPainter& p) { pictures::logo(p, size); }; };

    out.png1x2x("logo48", {48, 48}, logoOf(48));
    out.png1x2x("logo128", {128, 128}, logoOf(128));
    out.png1x2x("tip16", {16, 16}, pictures::tip);
    out.png1x2x("calculator16", {16, 16}, pictures::calculator);
    out.png1x2x("quit16", {16, 16}, pictures::quit);
    out.png1x2x("calculate16", {16, 16}, pictures::calculate);
    out.png1x2x("clear16", {16, 16}, pictures::clear);
    out.png1x2x("website64", {64, 64}, pictures::website);
    out.png1x2x("info128", {128, 128}, pictures::info);

    const QString bold = loadBoldFont();
    const Drawing banner = [&bold](QPainter& p) { pictures::banner(p, bold); };
    out.image("banner.jpg", pictures::render({240, 120}, 1, banner, Qt::black), "jpeg", 90);
    out.image("banner@2x.jpg", pictures::render({240, 120}, 2, banner, Qt::black), "jpeg", 90);

    // The band on the installer's first and last page: the logo on deep blue.
    const Drawing installerBand = [](QPainter& p) {
        QLinearGradient shade(0, 0, 0, 314);
        shade.setColorAt(0, QColor(0x1f, 0x4f, 0x8a));
        shade.setColorAt(1, QColor(0x0c, 0x22, 0x42));
        p.fillRect(QRect(0, 0, 164, 314), shade);
        // Centres the 128-unit logo across the band: (164 - 128) / 2 = 18.
        p.translate(18, 70);
        pictures::logo(p, 128);
    };
    out.image("installer164x314.bmp", pictures::render({164, 314}, 1, installerBand, Qt::black), "bmp");

    // Desktop icon theme; the @2 folders serve screens scaled by two.
    out.png1x2x("error32", {32, 32}, pictures::errorSign);
    out.png1x2x("info32", {32, 32}, pictures::infoSign);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("icons/hicolor/%1x%1").arg(size);
        out.image(dir + "/apps/voltaro.png", pictures::render({size, size}, 1, logoOf(size)), "png");
        // logoOf() gets the logical size here too, so the level of detail does not change: for 16
        // this file has 32x32 pixels but still shows the simplified small logo.
        out.image(dir + "@2/apps/voltaro.png", pictures::render({size, size}, 2, logoOf(size)), "png");
    }

    QList<icofile::Entry> entries;
    for (int size : {16, 32, 48, 256})
        entries.append({{size, size}, Output::encode(pictures::render({size, size}, 1, logoOf(size)), "png", -1)});
    const QByteArray ico = icofile::build(entries);
    out.write("voltaro.ico", ico);

    out.verify();
    QFile icoFile(out.path("voltaro.ico"));
    if (!icoFile.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read back voltaro.ico"));
    QList<icofile::Entry> back;
    QString error;
    if (!icofile::parse(icoFile.readAll(), back, error))
        fail(QStringLiteral("voltaro.ico does not read back: %1").arg(error));
    if (back.size() != entries.size())
        fail(QStringLiteral("voltaro.ico holds %1 sizes, not %2").arg(back.size()).arg(entries.size()));
    return 0;
}
