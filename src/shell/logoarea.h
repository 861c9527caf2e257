#pragma once
#include <QImage>
#include <QMdiArea>

#include <memory>
#include <semaphore>

// The main window's inner area: white, with the program's logo drawn in its middle, under the
// inner windows.
class LogoArea : public QMdiArea
{
    Q_OBJECT
public:
    explicit LogoArea(QWidget *parent = nullptr);

    static constexpr QSize LogoSize{480, 360};
    // Where the logo lies in an area of the given extent: in its middle.
    static QRect logoRectIn(const QRect &area);

protected:
    // The logo is drawn at each paint rather than kept as a picture: the area is seldom
    // repainted, mostly under the inner windows, and the picture would cost more memory than
    // the rest of the window.
    void paintEvent(QPaintEvent *event) override;
};

// The same inner area before any inner window has opened: white with the logo, and nothing
// else. The area that holds inner windows makes scroll bars and brings their code along, which
// the start does without.
//
// Its first logo is drawn ahead, on another thread, while the main window is being made and
// put on the screen: the first paint only copies it, and lets it go. Drawn during that paint, it
// kept the window blank 2 to 5 ms longer.
class WelcomeArea : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeArea(QWidget *parent = nullptr);

    // Whether the next paint copies the logo drawn ahead.
    bool hasLogoDrawnAhead() const { return bool(m_drawnAhead); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct DrawnAhead {
        QImage image;
        std::binary_semaphore ready{0};
    };
    std::shared_ptr<DrawnAhead> m_drawnAhead; // null once used
};
