#pragma once

#include "host/SearchSamples.h"

#include <QList>
#include <QString>

// A headless search as the command line tells it: the call, then what the person does in the
// dialog.
struct SearchScript
{
    SearchCall call;
    bool typesWord = false;
    QString word;
    // An entry of the dialog's operator list; for the first generation "Contendo", "Iniciado" or
    // "Finalizado" pick its search mode.
    QString operatorText;
    // upper, lower or exact; empty leaves the dialog's.
    QString caseMode;
    // Rows to tick, 1-based in the grid's display order.
    QList<int> marks;
    bool markAll = false;
    bool accept = true;
};
