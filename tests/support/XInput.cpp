#include "tests/support/XInput.h"

#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace korva::test::xinput {

namespace {

constexpr int toolTimeoutMs = 10000;

QString run(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(u"xdotool"_s);
    if (program.isEmpty())
        return u"xdotool is not installed (Debian package xdotool; scripts/install-deps)"_s;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(toolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return u"xdotool %1 did not finish"_s.arg(arguments.join(u' '));
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return u"xdotool %1 failed: %2"_s.arg(arguments.join(u' '),
                                              QString::fromLocal8Bit(tool.readAll()).trimmed());
    }
    return {};
}

QStringList pointerTo(const QWidget *widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    const QPoint global = widget->mapToGlobal(at);
    return {u"mousemove"_s, QString::number(global.x()), QString::number(global.y())};
}

QString buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return u"3"_s;
    case Qt::MiddleButton:
        return u"2"_s;
    default:
        return u"1"_s;
    }
}

} // namespace

QString click(const QWidget *widget, QPoint at, Qt::MouseButton button)
{
    return run(pointerTo(widget, at) << u"click"_s << buttonNumber(button));
}

QString wheel(const QWidget *widget, int notches, QPoint at)
{
    return run(pointerTo(widget, at)
               << u"click"_s << u"--repeat"_s << QString::number(qAbs(notches))
               << (notches > 0 ? u"4"_s : u"5"_s));
}

QString type(const QString &text)
{
    return run({u"type"_s, u"--delay"_s, u"1"_s, u"--"_s, text});
}

QString keys(const QStringList &names)
{
    return run(QStringList{u"key"_s, u"--delay"_s, u"1"_s, u"--"_s} + names);
}

QString unmapAndMap(const QWidget *window)
{
    const QString id = QString::number(window->winId());
    QString failure = run({u"windowunmap"_s, u"--sync"_s, id});
    return failure.isEmpty() ? run({u"windowmap"_s, u"--sync"_s, id}) : failure;
}

QString parkPointer()
{
    return run({u"mousemove"_s, u"4000"_s, u"4000"_s});
}

} // namespace korva::test::xinput
