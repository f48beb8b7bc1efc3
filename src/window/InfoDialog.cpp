#include "window/InfoDialog.h"

#include "BuildInfo.h"
#include "desktop/Accessibility.h"
#include "desktop/Colours.h"
#include "desktop/Desktop.h"
#include "desktop/NormalState.h"
#include "ui_InfoDialog.h"
#include "window/Pictures.h"

#include <QApplication>

namespace voltaro {

namespace {

// The address as people read it: no scheme, no trailing slash.
QString ReadableAddress(const QUrl& url)
{
    QString text = url.host() + url.path();
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

InfoDialog::InfoDialog(Desktop& desktop, QWidget* parent)
    // A dialog border: a close button, no minimise or maximise, and on Windows
    // no sizing borders.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , m_ui(std::make_unique<Ui::InfoDialog>())
    , m_desktop(desktop)
{
    InstallAccessibleInterfaces();
    m_ui->setupUi(this);
    setFixedSize(361, 217);
    KeepNormalState(*this);
    m_textColours = std::make_unique<TextColours>(*this);
    applyColours();

    QFont productFont = m_ui->productName->font();
    productFont.setPixelSize(13);
    productFont.setBold(true);
    m_ui->productName->setFont(productFont);
    m_ui->version->setText(QStringLiteral("Version ") + QString::fromUtf8(build::ShortVersion));
    // As wide as its text, whatever the font; as high as laid out.
    m_ui->version->resize(m_ui->version->sizeHint().width(), m_ui->version->height());
    m_ui->copyright->setText(QString::fromUtf8(build::Copyright));
    m_ui->websiteLink->setText(ReadableAddress(QUrl(QString::fromUtf8(build::MakerUrl))));
    // As wide as its text, whatever the font; as high as laid out.
    m_ui->websiteLink->resize(m_ui->websiteLink->sizeHint().width(), m_ui->websiteLink->height());
    m_ui->websiteLink->setAccessibleDescription(QStringLiteral("Webseite des Herstellers"));
    ShowPicture(*m_ui->programIcon, QStringLiteral("logo128.png"), {128, 128});
    m_ui->programIcon->setAccessibleName(QStringLiteral("Voltaro"));
    setUpReading();

    connect(m_ui->websiteLink, &ClickableLabel::clicked, this, &InfoDialog::openMakerWebsite);
}

InfoDialog::~InfoDialog() = default;

// The dialog's background is the light three-dimensional highlight colour
// where the palette's text reads on it, the product name stands on the base
// colour, and the blue texts are shaded for both.
void InfoDialog::applyColours()
{
    const QPalette desktop = QApplication::palette(this);
    QPalette own = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor light = desktop.color(group, QPalette::Light);
        const bool readable = ContrastRatio(light, desktop.color(group, QPalette::WindowText)) >= LeastContrast;
        own.setColor(group, QPalette::Window, readable ? light : desktop.color(group, QPalette::Window));
    }
    setPalette(own);
    QPalette productName = m_ui->productName->palette();
    productName.setColor(QPalette::Window, desktop.color(QPalette::Base));
    m_ui->productName->setPalette(productName);
    m_textColours->apply();
}

void InfoDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A new palette of the desktop; this dialog's own change of it, on the
    // way, changes nothing the second time.
    if (event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, [this] { applyColours(); }, Qt::QueuedConnection);
}

// The dialog opens as it opened the first time, with the focus on OK, so that
// Enter closes it even when the address had the focus as it was last closed.
void InfoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ui->okButton->setFocus(Qt::OtherFocusReason);
}

// A screen reader reads an opening dialog's labels of three words or more,
// each text once: the short ones are named as the pairs they form on screen,
// and the address is a link that Tab reaches.
void InfoDialog::setUpReading()
{
    const QString product = m_ui->productName->text() + QLatin1Char(' ') + m_ui->version->text();
    m_ui->productName->setAccessibleName(product);
    m_ui->version->setAccessibleName(product);
    // "Webseite: voltaro.example" would be two words.
    m_ui->websiteLabel->setAccessibleName(m_ui->websiteLink->accessibleDescription() + QStringLiteral(": ")
                                          + m_ui->websiteLink->text());
    // Tab only: a click opens the page and leaves the focus where it was, so
    // Enter still presses OK.
    m_ui->websiteLink->setFocusPolicy(Qt::TabFocus);
    setTabOrder(m_ui->okButton, m_ui->websiteLink);
}

void InfoDialog::openMakerWebsite()
{
    m_desktop.openUrl(QUrl(QString::fromUtf8(build::MakerUrl)));
}

} // namespace voltaro
