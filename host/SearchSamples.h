#pragma once

#include <QList>
#include <QString>

// How the demo host opens one of the module's search dialogs: the dialog's instance name and
// the sample call over the demo data, which the command line may change.
struct SearchCall
{
    QString dialog;
    QString caption;
    QString sql;
    int resultField = 1;
    int defaultField = 1;
    int defaultOperator = 1;
    bool wordSearch = true;
    QString orderField;
    bool multipleSelection = false;
    QString activeField;
    bool hideActiveBoxes = false;
};

// One sample call per dialog, in the order of the menu.
const QList<SearchCall> &searchSamples();
// The sample of the dialog of that instance name (without regard to case), or nullptr.
const SearchCall *searchSample(const QString &dialog);
