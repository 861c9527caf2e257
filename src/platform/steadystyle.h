#pragma once
#include <QHash>
#include <QIcon>
#include <QMutex>
#include <QProxyStyle>

// The desktop's style, with one icon kept per standard icon and nothing on screen gliding.
// Qt's picture cache files every drawing of an icon under the icon's own identity: a style that
// makes a new icon at each call (an inner window's buttons, at every repaint of the menu bar)
// made the program grow with every exercise opened.
class SteadyStyle : public QProxyStyle
{
public:
    // key: the name of the style to steady, as QStyleFactory knows it.
    explicit SteadyStyle(const QString &key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    // A file dialog's list asks for its icons from the thread that reads the folder.
    mutable QRecursiveMutex m_iconsLock;
    mutable QHash<int, QIcon> m_icons;
};

// Steadies the program's style (the desktop's, or the one asked for with -style); call once
// the application exists.
void useSteadyStyle();
