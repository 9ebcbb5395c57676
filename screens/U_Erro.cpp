/*
 * Turns a caught exception into what the user sees. Translate chooses by the message text between
 * a report screen of accounting inconsistencies and this window. Ordinary messages pass through a
 * queue, are translated by a database query and are shown modally one at a time. The window is
 * reused between messages, so its memo and sMensagemTecnica hold the latest one, which the copy
 * command reads.
 */
#include "screens/U_Erro.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "screens/Statements.h"
#include "screens/U_ProcessarContabilizacaoInconsistencia.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStringList>

using namespace korva;

TF_Erro *F_Erro = nullptr;

static void carregarImagens()
{
    // The pictures live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(U_Erro);
}

namespace {

const QString kAlias = QStringLiteral("Data_Base");

// The bytes are read as UTF-8, so an exception text in another encoding would reach the search and
// the translation garbled.
QString mensagemDe(const std::exception &E)
{
    return QString::fromUtf8(E.what());
}

// Takes the name of a statement, not its SQL, and runs it on a query that lives only for this
// call.
void executarBloco(const QString &nomeDoComando)
{
    db::Query comando;
    comando.setDatabaseName(kAlias);
    comando.setSql(screens::statements().line(nomeDoComando));
    comando.execute();
}

QString mensagemTraduzida(const QString &mensagem)
{
    db::Query traducao;
    traducao.setDatabaseName(kAlias);
    traducao.setSql(screens::statements().text(QStringLiteral("MensagemErro")));
    // Bound as a parameter, so quotes inside an error message cannot break the SQL.
    traducao.paramByName(screens::nomes::MensagemErro::mensagemOriginal).setAsString(mensagem);
    traducao.open();
    return traducao.fieldByName(screens::nomes::MensagemErro::mensagem).asString();
}

// The object name is also the picture's file name: "Image1" loads ":/screens/U_Erro/Image1.png",
// so a rename has to change both.
QLabel *imagem(QWidget *parent, const QString &nome, const QRect &geometria)
{
    auto *label = new QLabel(parent);
    label->setObjectName(nome);
    label->setGeometry(geometria);
    label->setPixmap(QPixmap(QStringLiteral(":/screens/U_Erro/") + nome + QStringLiteral(".png")));
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

TF_Erro::TF_Erro(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_Erro"));
    setCaption(QStringLiteral("Mensagem"));
    setBorderStyle(ui::BorderStyle::None);
    setClientSize(479, 208);
    setColor(ui::clWhite());
    setPosition(ui::FormPosition::ScreenCenter);
    setFont(ui::pointFont(QStringLiteral("MS Sans Serif"), 8));
    // Must come before criarControles(), which loads the pictures; a pixmap loaded before
    // registration would be empty.
    carregarImagens();
    criarControles();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::criarControles()
{
    // Fills the whole client area. It is created first because later siblings stack above it;
    // created last, it would cover the memo and the button.
    Image1 = imagem(this, QStringLiteral("Image1"), QRect(0, 0, 479, 208));
    Image2 = imagem(this, QStringLiteral("Image2"), QRect(164, 14, 53, 57));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // Set after setReadOnly(), which replaces these flags with its own.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ui::setTextColor(Memo1, ui::clNavy());

    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setCaption(QStringLiteral("&OK"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setFont(ui::pointFont(QStringLiteral("MS Sans Serif"), 8, ui::FontStyle::Bold));
    ui::setTextColor(SpeedButton1, ui::clNavy());
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    ui::connect(SpeedButton1, &ui::SpeedButton::clicked, this, &TF_Erro::SpeedButton1Click);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"),
                                                  QStringLiteral("Copiar informações técnicas"));
    // The memo holds the focus and the button does not take it, so Return closes the window
    // through this entry's shortcut.
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                  QKeySequence(Qt::Key_Return));
    ui::connect(Copiarinformaestcnicas1, &QAction::triggered, this,
                &TF_Erro::Copiarinformaestcnicas1Click);
    ui::connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    PopupMenu1->attachTo(Memo1);
    Memo1->setFocus();
}

void TF_Erro::SpeedButton1Click(QObject *)
{
    // Shared by the OK button and the Fechar1 entry.
    setModalResult(ui::mrOk);
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString mensagem = mensagemDe(E);
    // A match anywhere in the text is enough, but the case must agree: "ctb_online" is handled as
    // an ordinary message.
    if (mensagem.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive))
        processarInconsistenciaContabil();
    else
        exibirMensagem(mensagem);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                             QString(), QStringLiteral("****** Mensagem Técnica ******"),
                             sMensagemTecnica};
    // Every entry ends with a line break, so the empty one leaves a blank line between the shown
    // text and the raw one.
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + u'\n';
    ui::Clipboard::setText(texto);
}

void TF_Erro::processarInconsistenciaContabil()
{
    // Runs before the screen exists, because the screen's constructor already opens the query. It
    // is outside the try: a failure here leaves at once, with no screen to release.
    executarBloco(QStringLiteral("GravaInconsistencia"));
    TF_ProcessarContabilizacaoInconsistencia *relatorio = nullptr;
    // Holds a failure until the screen is released and the closing statement has run; it is
    // rethrown as the last step.
    std::exception_ptr falha;
    try {
        relatorio = new TF_ProcessarContabilizacaoInconsistencia(nullptr);
        if (ui::ModuleApplication *aplicacao = ui::ModuleApplication::instance())
            aplicacao->adopt(relatorio);
        // Run here rather than guarded, so that a failed creation comes back to this branch.
        relatorio->FormCreate(relatorio);
        // The constructor has opened this query once already; reopening makes the empty test and
        // the grid use rows read now.
        relatorio->Q_Inconsistencia->close();
        relatorio->Q_Inconsistencia->open();
        if (!relatorio->Q_Inconsistencia->isEmpty())
            relatorio->showModal();
    } catch (...) {
        falha = std::current_exception();
    }
    // Null when the constructor itself threw.
    if (relatorio)
        relatorio->release();
    // Reached whether the screen was shown, had no rows or failed.
    executarBloco(QStringLiteral("ZeraInconsistencia"));
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::exibirMensagem(const QString &mensagem)
{
    // Queued before the flag is tested, so a nested call can leave its message behind and return.
    // If B arrives while A is on show, B's call ends here, and A's loop takes B from the queue
    // once A closes.
    m_mensagensPendentes.enqueue(mensagem);
    // Showing the window modally a second time is not possible: a message that comes while it is
    // up waits until it closes.
    if (m_exibindo)
        return;
    m_exibindo = true;
    // Clears the flag even if translating or showing throws; otherwise later messages would be
    // queued and never shown. Messages still queued at that point are shown first by the next
    // call.
    const auto fimDaExibicao = qScopeGuard([this] { m_exibindo = false; });
    while (!m_mensagensPendentes.isEmpty())
        traduzirEExibir(m_mensagensPendentes.dequeue());
}

void TF_Erro::traduzirEExibir(const QString &mensagem)
{
    // Stored before the translation, so the raw text is kept even if the query fails.
    sMensagemTecnica = mensagem;
    Memo1->setPlainText(mensagemTraduzida(mensagem));
    Memo1->setFocus();
    showModal();
}
