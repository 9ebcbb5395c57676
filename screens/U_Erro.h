#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Forward.h"

#include <QQueue>
#include <QString>

#include <exception>

class QAction;
class QLabel;
class QPlainTextEdit;

// The module's error window and exception hook: an accounting posting error has its
// inconsistencies recorded, listed and cleared; any other error is shown translated.
class TF_Erro : public korva::ui::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_Erro)

public:
    explicit TF_Erro(QWidget *owner);
    ~TF_Erro() override;

    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    korva::ui::SpeedButton *SpeedButton1;
    korva::ui::PopupMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The raw message of the last ordinary error shown.
    QString sMensagemTecnica;

    void SpeedButton1Click(QObject *Sender);
    void Translate(QObject *Sender, const std::exception &E);
    void Copiarinformaestcnicas1Click(QObject *Sender);

private:
    void criarControles();
    void processarInconsistenciaContabil();
    void exibirMensagem(const QString &mensagem);
    void traduzirEExibir(const QString &mensagem);

    // Ordinary errors that arrived while the window was up, shown one after another.
    QQueue<QString> m_mensagensPendentes;
    bool m_exibindo = false;
};

// The one error window, created when the module loads and destroyed by LibExit.
extern TF_Erro *F_Erro;
