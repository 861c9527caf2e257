/*
 * Builds the page that covers the main window's central widget so a pupil can be chosen. setPupils
 * makes one PupilButton per pupil and lays them out. ask refits the page over the area and focuses
 * the first button. A button's click or Enter hides the page and emits chosen; Back or Escape
 * hides it and emits cancelled. The event filter follows the area and the main window as they move
 * or resize, and turns a button's hover or keyboard focus into sayName. placeButtons works out the
 * grid's column count on every resize, and moveFocus reads that count for Up and Down.
 */
#include "quijoue.h"

#include "emojipicture.h"
#include "pictures.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {
// The pupils' names are written in Andika, a font made for children learning to read.
const QString NameFont = QStringLiteral("Andika");
constexpr int Gap = 10;
constexpr int Margin = 14;
}

// One pupil's button: the picture above, the name below, as large as its place allows.
class PupilButton : public QAbstractButton
{
public:
    PupilButton(const Pupil &pupil, QWidget *parent)
        : QAbstractButton(parent)
        , m_pupil(pupil)
    {
        // StrongFocus lets both Tab and a click focus the button. WA_Hover makes Qt send hover
        // events, which the page's filter turns into spoken names, and repaint the button when the
        // pointer enters or leaves, so the lit frame follows it.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(pupil.name);
        setAccessibleDescription(Pictures::nameOf(pupil.picture));
        setText(pupil.name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        // Focus or the pointer lights the frame with a thicker, coloured pen; a pressed button
        // gets its own fill.
        const bool lit = hasFocus() || underMouse();
        painter.setPen(QPen(lit ? QColor(0x1f, 0x5f, 0xbf) : QColor(0xc8, 0xc8, 0xc8), lit ? 4 : 2));
        painter.setBrush(isDown() ? QColor(0xdd, 0xe8, 0xfa) : lit ? QColor(0xf0, 0xf5, 0xff) : Qt::white);
        painter.drawRoundedRect(box, 12, 12);

        // The name takes about a quarter of the box height, kept between 14 and 64 pixels, and one
        // line starts at 80% of that: a box 200 pixels tall gives a band of 48 and a full size of
        // 38.
        const qreal nameHeight = std::clamp(box.height() * 0.24, 14.0, 64.0);
        QFont font(NameFont);
        const qreal room = box.width() - 10;
        const int full = int(nameHeight * 0.8);
        QStringList lines{m_pupil.name};
        int size = fitting(font, lines, full, room);
        // A long name that would shrink much goes on two lines, cut at a space or a hyphen,
        // rather than in letters too small for a beginning reader.
        const int cut = breakNear(m_pupil.name);
        // Two lines are tried only when one line fell below three quarters of the full size, and
        // they start from four fifths of it: with full 38, a one-line size under 28 tries two
        // lines from 30.
        if (size < full * 3 / 4 && cut > 0) {
            const QStringList two{m_pupil.name.left(cut).trimmed(), m_pupil.name.mid(cut).trimmed()};
            const int twoSize = fitting(font, two, full * 4 / 5, room);
            // The split is kept only if it gives larger letters than one line does.
            if (twoSize > size) {
                lines = two;
                size = twoSize;
            }
        }
        font.setPixelSize(size);
        // Two lines take two line spacings plus 2 pixels instead of the band, and the picture's
        // square shrinks to leave them room.
        const qreal textHeight = lines.size() == 1 ? nameHeight : QFontMetricsF(font).lineSpacing() * 2 + 2;
        const qreal side = std::min(box.width() - 8, box.height() - textHeight - 12);
        const QRectF picture(box.center().x() - side / 2, box.top() + 6, side, side);
        EmojiPicture::draw(painter, picture, m_pupil.picture);

        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF nameBox(box.left() + 5, picture.bottom() + 2, box.width() - 10,
                             box.bottom() - picture.bottom() - 4);
        QStringList shown;
        for (const QString &line : lines)
            shown << QFontMetricsF(font).elidedText(line, Qt::ElideRight, room);
        painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter, shown.join(u'\n'));
    }

private:
    // The largest pixel size, from `size` down to 9, at which every line fits `room`.
    static int fitting(QFont font, const QStringList &lines, int size, qreal room)
    {
        // No size above 9 is found to fit, so the loop ends at 9 and returns it without checking;
        // the eliding in paintEvent then cuts any line still too wide.
        for (; size > 9; --size) {
            font.setPixelSize(size);
            const QFontMetricsF metrics(font);
            if (std::all_of(lines.begin(), lines.end(),
                            [&](const QString &l) { return metrics.horizontalAdvance(l) <= room; }))
                break;
        }
        return size;
    }
    // Where a name is best cut in two (after a space or a hyphen, nearest its middle); 0: nowhere.
    static int breakNear(const QString &name)
    {
        int best = 0;
        // i is the index just after the space or hyphen, so left(i) keeps a hyphen on the first
        // line; on a tie the earlier cut stays. For "aaaa-bb cccccc" (14 characters, middle 7),
        // the cuts at 5 and 8 are 2 and 1 away, so 8 wins.
        for (int i = 1; i < name.size(); ++i) {
            if ((name.at(i - 1) == u'-' || name.at(i - 1) == u' ')
                && (best == 0 || std::abs(i - name.size() / 2) < std::abs(best - name.size() / 2)))
                best = i;
        }
        return best;
    }

    Pupil m_pupil;
};

QuiJoue::QuiJoue(QMainWindow *mainWindow)
    : QWidget(mainWindow)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("QuiJoue"));
    setAccessibleName(QStringLiteral("Qui joue ?"));
    // The white fill hides the central area beneath the page.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_title = new QLabel(QStringLiteral("Qui joue ?"), this);
    m_title->setObjectName(QStringLiteral("titre"));
    m_title->setAlignment(Qt::AlignCenter);
    m_back = new QPushButton(QStringLiteral("&Retour"), this);
    m_back->setObjectName(QStringLiteral("Retour"));
    m_back->setToolTip(QStringLiteral("Revenir sans choisir (Échap)"));
    connect(m_back, &QPushButton::clicked, this, &QuiJoue::Retour_Click);
    // The main window's moves and resizes reach eventFilter, which refits the page; fitOverArea
    // adds the central area's filter later.
    m_mainWindow->installEventFilter(this);
    hide();
}

void QuiJoue::setPupils(const std::vector<Pupil> &pupils, bool readAloud)
{
    m_readAloud = readAloud;
    // Resetting m_lastSaid lets the first button pointed at in the new list be said even if its
    // index equals the last one said.
    m_lastSaid = -1;
    m_pupils = pupils;
    // The buttons of the earlier list are deleted before the new ones are made, so m_buttons
    // matches m_pupils index for index.
    for (PupilButton *button : m_buttons)
        delete button;
    m_buttons.clear();
    QWidget *previous = m_back;
    for (std::size_t i = 0; i < m_pupils.size(); ++i) {
        auto *button = new PupilButton(m_pupils[i], this);
        button->setObjectName(QStringLiteral("eleve%1").arg(i));
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { Eleve_Click(int(i)); });
        // Tab runs from Back through the buttons in list order.
        setTabOrder(previous, button);
        previous = button;
        m_buttons.push_back(button);
        button->show();
    }
    // A new list is laid out at once, since resizeEvent fires only when the page's size changes.
    placeButtons();
}

void QuiJoue::ask()
{
    // The central widget may have changed since the last call, so the page refits before it shows.
    fitOverArea();
    show();
    raise();
    // TabFocusReason, not a mouse reason, so the filter says the first name when reading aloud is
    // on.
    if (!m_buttons.empty())
        m_buttons.front()->setFocus(Qt::TabFocusReason);
}

void QuiJoue::Eleve_Click(int index)
{
    if (index < 0 || index >= int(m_pupils.size()))
        return;
    // The pupil is copied before the signal, because a receiver that calls setPupils replaces
    // m_pupils.
    const Pupil pupil = m_pupils[std::size_t(index)];
    hide();
    emit chosen(pupil);
}

void QuiJoue::Retour_Click()
{
    hide();
    emit cancelled();
}

void QuiJoue::fitOverArea()
{
    QWidget *area = m_mainWindow->centralWidget();
    // The filter moves from the old central widget to the new one, so only the current area's
    // moves and resizes are followed; m_area, a QPointer, becomes null if the old area is
    // destroyed.
    if (area != m_area) {
        if (m_area)
            m_area->removeEventFilter(this);
        m_area = area;
        if (area)
            area->installEventFilter(this);
    }
    if (area)
        setGeometry(area->geometry());
}

bool QuiJoue::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_area || watched == m_mainWindow)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move
            || event->type() == QEvent::LayoutRequest)) {
        // Only a visible page refits, because ask refits before showing it.
        if (isVisible())
            fitOverArea();
        // Returning false lets the area and the window still handle their own moves and resizes.
        return false;
    }
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (found != m_buttons.end()) {
        const int index = int(found - m_buttons.begin());
        // Hovering says a name, and so does keyboard focus; focus gained by a mouse click is left
        // out, since the pointer's hover on the way to the click comes first.
        if (event->type() == QEvent::HoverEnter)
            pointedAt(index);
        else if (event->type() == QEvent::FocusIn
                 && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            pointedAt(index);
    }
    return QWidget::eventFilter(watched, event);
}

void QuiJoue::pointedAt(int index)
{
    // The same name is not said twice in a row: the pointer resting on a button and the click
    // that follows say it once.
    if (!m_readAloud || index == m_lastSaid)
        return;
    m_lastSaid = index;
    emit sayName(m_pupils[std::size_t(index)].name);
}

bool QuiJoue::event(QEvent *event)
{
    // Escape is ours while the page shows, before any shortcut of the main window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // Accepting Escape's ShortcutOverride keeps it from firing a shortcut, so it arrives
            // as a key press and keyPressEvent goes back.
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void QuiJoue::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        Retour_Click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        moveFocus(event->key());
        return;
    case Qt::Key_Return:
    // Enter on a pupil's button chooses that pupil, and on Back it goes back; with focus anywhere
    // else, Enter goes on to QWidget.
    case Qt::Key_Enter: {
        const auto found = std::find(m_buttons.begin(), m_buttons.end(), focusWidget());
        if (found != m_buttons.end()) {
            Eleve_Click(int(found - m_buttons.begin()));
            return;
        }
        if (focusWidget() == m_back) {
            Retour_Click();
            return;
        }
        break;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void QuiJoue::moveFocus(int key)
{
    if (m_buttons.empty())
        return;
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), focusWidget());
    const int count = int(m_buttons.size());
    int index = found == m_buttons.end() ? -1 : int(found - m_buttons.begin());
    // With no pupil's button focused, for example with focus on Back, each of these keys goes to
    // the first button.
    if (index < 0) {
        index = 0;
    } else {
        switch (key) {
        case Qt::Key_Left:
            // Left and Right run along the list, across the ends of rows, and stop at its first
            // and last button.
            index = std::max(0, index - 1);
            break;
        case Qt::Key_Right:
            index = std::min(count - 1, index + 1);
            break;
        case Qt::Key_Up:
            // On the first row, Up leaves the focus where it is.
            if (index >= m_columns)
                index -= m_columns;
            break;
        case Qt::Key_Down:
            // From a row above a shorter last row, down goes to that row's last button.
            if (index / m_columns < (count - 1) / m_columns)
                index = std::min(count - 1, index + m_columns);
            break;
        case Qt::Key_Home:
            index = 0;
            break;
        case Qt::Key_End:
            index = count - 1;
            break;
        }
    }
    // TabFocusReason makes the filter say the name of the button reached.
    m_buttons[std::size_t(index)]->setFocus(Qt::TabFocusReason);
}

void QuiJoue::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void QuiJoue::placeButtons()
{
    // The title as large as a reader's first book, in a band of a tenth of the page at most.
    const int band = std::clamp(height() / 9, 34, 90);
    QFont title(NameFont);
    title.setPixelSize(int(band * 0.62));
    title.setBold(true);
    m_title->setFont(title);
    QFont back = m_back->font();
    back.setPixelSize(std::max(12, band / 4));
    m_back->setFont(back);
    m_back->adjustSize();
    // Back sits at the right of the band, and the title keeps a margin as wide as Back on both
    // sides, so the title stays centred on the page.
    m_back->move(width() - m_back->width() - Margin, (band - m_back->height()) / 2 + 4);
    m_title->setGeometry(Margin + m_back->width(), 4, width() - 2 * (Margin + m_back->width()), band);

    const int count = int(m_buttons.size());
    // With no pupils only the title and Back are placed, and m_columns keeps its last value.
    if (count == 0)
        return;
    const QRect room(Margin, band + 8, width() - 2 * Margin, height() - band - 8 - Margin);
    // The number of columns that gives the largest square in each button: the picture and the
    // letters grow with the smaller side.
    double best = -1;
    // Every column count from 1 to count is tried, and the strict > keeps the fewest columns on a
    // tie. With 6 buttons in a 900 by 500 room, 2 columns give min(445, 160) = 160, 3 give
    // min(293, 245) = 245, 4 give 217.5 and 6 give 141.7, so 3 columns win.
    for (int c = 1; c <= count; ++c) {
        const int r = (count + c - 1) / c;
        const double w = double(room.width() - (c - 1) * Gap) / c;
        const double h = double(room.height() - (r - 1) * Gap) / r;
        const double size = std::min(w, h);
        if (size > best) {
            best = size;
            m_columns = c;
        }
    }
    const int rows = (count + m_columns - 1) / m_columns;
    // A button is at most 1.6 times as wide as the cell is tall, and at most 1.1 times as tall as
    // it is wide. In the example above: w = min(293, 392) = 293 and h = min(245, 322) = 245.
    const int w = std::min((room.width() - (m_columns - 1) * Gap) / m_columns,
                           int((room.height() - (rows - 1) * Gap) / rows * 1.6));
    const int h = std::min((room.height() - (rows - 1) * Gap) / rows, int(w * 1.1));
    // The grid centred in its room.
    const int left = room.left() + (room.width() - (m_columns * w + (m_columns - 1) * Gap)) / 2;
    const int top = room.top() + (room.height() - (rows * h + (rows - 1) * Gap)) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / m_columns;
        const int column = i % m_columns;
        // Buttons fill rows from left to right, so button i sits at row i / m_columns and column i
        // % m_columns, the same grid that moveFocus uses.
        m_buttons[std::size_t(i)]->setGeometry(left + column * (w + Gap), top + row * (h + Gap), w, h);
    }
}

#include "moc_quijoue.cpp"
