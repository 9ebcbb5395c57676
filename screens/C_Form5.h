#pragma once

#include "platform/ui/Forward.h"
#include "screens/C_Global_Form5.h"

class QAction;

// The frame every full screen of the module derives from: exit button, Esc through its menu
// and Enter moving to the next control. Descendants override a handler and call this one from it.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_Single_Form5)

public:
    explicit TF_Single_Form5(QWidget *owner = nullptr);

    korva::ui::SpeedButton *B_Sair;
    korva::ui::PopupMenu *PopupMenu3;
    QAction *Sair1;

    // Closes the screen.
    virtual void B_SairClick(QObject *Sender);
    // Clicks B_Sair, so Esc runs whatever handler the screen gave the button.
    virtual void Sair1Click(QObject *Sender);
    // Lets the waiting window messages be dispatched first.
    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormDestroy(QObject *Sender);
    // Enter moves to the next control, except in grids and multi-line texts.
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
};
