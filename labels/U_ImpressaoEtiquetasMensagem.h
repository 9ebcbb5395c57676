#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"

#include <QPointer>

class QAction;

namespace korva::sound {
class SoundPlayer;
}

// The large borderless message box with the error sound, for every reading problem an operator
// must notice from a distance.
class TF_ImpressaoEtiquetasMensagem : public korva::ui::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_ImpressaoEtiquetasMensagem)

public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *owner = nullptr);

    // Answer of the last button pressed: 1 "OK", 6 "Sim", 7 "Não" (and Esc).
    int resultado = 0;

    korva::ui::Panel *Panel1;
    korva::ui::Label *Label1;
    korva::ui::Button *SpeedButton2;
    korva::ui::Button *SpeedButton3;
    korva::ui::Button *SpeedButton1;
    korva::sound::SoundPlayer *PlayerErro;
    korva::ui::PopupMenu *PopupMenu1;
    QAction *No2;

    // The callers' convention: no title (unless one is given), the message, only "OK", shown
    // modally.
    korva::ui::ModalResult MostrarAviso(const QString &mensagem, const QString &titulo = QString());
    // Plays the error sound, or beeps when the sound file is missing; never fails.
    void SomErro();

    void FormShow(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
};

// The one message box of the module; the label inquiry screen creates, owns and frees it.
extern QPointer<TF_ImpressaoEtiquetasMensagem> &F_ImpressaoEtiquetasMensagem;
