#pragma once

class QObject;

// The label inquiry's reader port as the demo host sees it from outside the module: by the names
// of the screen and of its port, and the port's properties.
namespace inquiry_port {

// The port of the inquiry shown on the screen, or nullptr when none is.
QObject *ofShownInquiry();
bool isOpen(const QObject *port);
// How many packets the screen has handled through the port so far.
int packetsHandled(const QObject *port);

} // namespace inquiry_port
