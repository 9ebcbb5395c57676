#pragma once

namespace hostdb {

// The stand-in as a backend of the data-access layer, under the name "standin".
class StandInBackend
{
public:
    // Makes connections of the backend "standin" open on the stand-in (SERVER NAME being its file).
    // Called by the program that decides the stand-in is one of its backends; calling it again
    // changes nothing.
    static void install();
};

} // namespace hostdb
