#pragma once
#include <QMdiArea>
#include <QSvgRenderer>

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
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer m_logo;
};
