#pragma once

#include <QDateTime>

// Whether the local clock is within 0.125 day (3 hours) of the server's, either way, both ends
// included. Both are compared as the wall-clock dates and times they show.
bool RelogioLocalAceito(const QDateTime &servidor, const QDateTime &local);
