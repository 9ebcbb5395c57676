#pragma once

#include "host/SearchSamples.h"

#include <QStringList>

// Opens the module's dialog of the call through its single instance, modally, and gives back
// what it returned as text lines: the value, "null", or the list's entries ("(empty list)" for
// none). Throws std::runtime_error when the module has not created the dialog.
QStringList openSearch(const SearchCall &call);
