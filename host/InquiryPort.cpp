#include "host/InquiryPort.h"

#include <QApplication>
#include <QWidget>

namespace inquiry_port {

QObject *ofShownInquiry()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("F_ConsultaEtiqueta") && window->isVisible())
            return window->findChild<QObject *>(QStringLiteral("ComPort2"));
    }
    return nullptr;
}

bool isOpen(const QObject *port)
{
    return port->property("open").toBool();
}

int packetsHandled(const QObject *port)
{
    return port->property("packetsHandled").toInt();
}

} // namespace inquiry_port
