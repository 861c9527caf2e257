/*
 * A proxy over the running style that turns widget animations off and hands out one kept QIcon per
 * standard icon, so repeated requests get the same icon rather than a new one; useSteadyStyle puts
 * it in place of the style the application started with.
 */
#include "platform/steadystyle.h"

#include <QApplication>
#include <QStyleOption>

int SteadyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    // A zero duration makes animated widgets jump straight to their end state.
    if (hint == SH_Widget_Animation_Duration)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon SteadyStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                const QWidget *widget) const
{
    // An option may carry a state the icon is drawn for; so may a right-to-left widget.
    if (option || (widget && widget->layoutDirection() != QGuiApplication::layoutDirection()))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The cache is shared between threads, so the lookup and the insert happen under one lock.
    QMutexLocker locked(&m_iconsLock);
    auto kept = m_icons.constFind(int(standardIcon));
    if (kept == m_icons.constEnd())
        kept = m_icons.insert(int(standardIcon),
                              QProxyStyle::standardIcon(standardIcon, nullptr, widget));
    return *kept;
}

void useSteadyStyle()
{
    // The proxy wraps a fresh style of the current style's name, so a style chosen with -style is
    // kept; QApplication takes ownership of the style it is given.
    QApplication::setStyle(new SteadyStyle(QApplication::style()->name()));
}
