#include "desktop/ScreenFit.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace voltaro {

namespace {

// Where the frame starts in one direction, and how long it is.
std::pair<int, int> Span(int client, int frame, int start, int room)
{
    const int whole = client + frame;
    if (whole <= room)
        return {start + (room - whole) / 2, whole};
    return {start, room};
}

// Places and sizes the window, and scrolls its content where the screen is
// too small for it.
class OnScreenKeeper : public QObject {
public:
    explicit OnScreenKeeper(QMainWindow& window)
        : QObject(&window)
        , m_window(window)
        , m_content(*window.centralWidget())
    {
        m_window.setScreen(ScreenToOpenOn());
        fit(Placing::Centre);
        m_window.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &OnScreenKeeper::showFocus);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous() && !m_shown) {
            // The platform window exists now, and is not mapped yet.
            m_shown = true;
            fit(Placing::Centre);
            QWindow* handle = m_window.windowHandle();
            handle->installEventFilter(this);
            connect(handle, &QWindow::screenChanged, this, [this] { fit(Placing::Stay); });
        } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose
                   && m_window.windowHandle()->isExposed()) {
            // Once shown, the window manager has framed the window (X11 tells
            // the frame only then): placed anew if its frame is not the one
            // guessed.
            watched->removeEventFilter(this);
            if (WindowFrame(m_window) != m_frame)
                fit(Placing::Centre);
        }
        return false;
    }

private:
    enum class Placing { Centre, Stay };

    void fit(Placing placing)
    {
        const QRect workArea = m_window.screen()->availableGeometry();
        m_frame = WindowFrame(m_window);
        const int menu = m_window.menuWidget() ? m_window.menuWidget()->sizeHint().height() : 0;
        const QSize room = workArea.size().shrunkBy(m_frame) - QSize(0, menu);
        const QSize content = m_content.size();
        // A scroll bar in one direction takes room from the other.
        const int bar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window);
        bool vertical = false;
        bool horizontal = false;
        for (int pass = 0; pass < 2; ++pass) {
            vertical = content.height() + (horizontal ? bar : 0) > room.height();
            horizontal = content.width() + (vertical ? bar : 0) > room.width();
        }
        if (vertical || horizontal)
            scrollContent();
        if (m_scroll)
            showScrollBars(vertical, horizontal);
        const QSize client = content + QSize(vertical ? bar : 0, menu + (horizontal ? bar : 0));
        QRect frame = FrameOnWorkArea(client, m_frame, workArea);
        m_window.setFixedSize(frame.size().shrunkBy(m_frame));
        if (placing == Placing::Stay) {
            // On another screen, the window moves only as far as it takes to
            // lie within the work area there.
            const QPoint at = m_window.frameGeometry().topLeft();
            frame.moveTo(std::clamp(at.x(), workArea.left(), workArea.right() + 1 - frame.width()),
                         std::clamp(at.y(), workArea.top(), workArea.bottom() + 1 - frame.height()));
            if (frame.topLeft() == at)
                return;
        }
        // Placed by its client area, with the frame rounded up: Qt's own
        // count may be rounded down (see WindowFrame).
        m_window.setGeometry(frame.marginsRemoved(m_frame));
    }

    // The content moves into a scroll area, once: the fields keep their tab
    // order, and the focus stays where it was.
    void scrollContent()
    {
        if (m_scroll)
            return;
        QPointer<QWidget> focus = QApplication::focusWidget();
        if (focus && !m_content.isAncestorOf(focus))
            focus = nullptr;
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(m_window.takeCentralWidget());
        m_window.setCentralWidget(scroll);
        m_scroll = scroll;
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }

    // Only in a direction that needs one: at a fractional scale the window
    // may come out a pixel smaller than asked for.
    void showScrollBars(bool vertical, bool horizontal)
    {
        m_scroll->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        m_scroll->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }

    // Whatever moved the focus (a key, a click, a calculation, a dialog), the
    // control that has it is in view.
    void showFocus(QWidget*, QWidget* now)
    {
        if (m_scroll && now && m_content.isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now);
    }

    QMainWindow& m_window;
    QWidget& m_content;
    QPointer<QScrollArea> m_scroll;
    QMargins m_frame;
    bool m_shown = false;
};

} // namespace

QRect FrameOnWorkArea(QSize client, const QMargins& frame, const QRect& workArea)
{
    const auto [x, width] = Span(client.width(), frame.left() + frame.right(), workArea.x(), workArea.width());
    const auto [y, height] = Span(client.height(), frame.top() + frame.bottom(), workArea.y(), workArea.height());
    return {x, y, width, height};
}

// At a fractional scale Qt rounds the frame to whole pixels, up to half a
// pixel short on each side: a pixel more on each side keeps it within the
// work area. Until the window manager has framed the window, Qt knows no
// frame (X11): the style's own window frame stands in, with a title bar as
// high as its text.
QMargins WindowFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle && !handle->frameMargins().isNull()) {
        const qreal ratio = handle->devicePixelRatio();
        const int rounding = ratio == qreal(qRound(ratio)) ? 0 : 1;
        return handle->frameMargins() + QMargins(rounding, rounding, rounding, rounding);
    }
    const QStyle* style = window.style();
    const int side = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {side, title, side, side};
}

QScreen* ScreenToOpenOn()
{
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

void KeepOnScreen(QMainWindow& window)
{
    new OnScreenKeeper(window);
}

} // namespace voltaro
