#include "labels/U_ImpressaoEtiquetasMensagem.h"

#include "platform/settings/Settings.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QPainter>

#include <new>

using namespace korva::ui;
using namespace Qt::StringLiterals;

namespace {

// Never destroyed, and not on the heap: the module's screens are destroyed while the library is
// unloaded, after the library's other globals may already be gone, and they still clear it.
using CaixaUnica = QPointer<TF_ImpressaoEtiquetasMensagem>;
alignas(CaixaUnica) unsigned char caixaUnica[sizeof(CaixaUnica)];

const QColor messageRed(191, 0, 0);
constexpr int glyphSize = 16;
constexpr int titleMargin = 10;

QPixmap glyph(const QColor &color, const QList<QPointF> &stroke)
{
    QPixmap pixmap(glyphSize, glyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(stroke.constData(), int(stroke.size()));
    return pixmap;
}

QPixmap checkGlyph()
{
    return glyph(QColor(0, 128, 0), {{3, 8.5}, {6.5, 12}, {13, 4}});
}

QPixmap crossGlyph()
{
    QPixmap pixmap = glyph(messageRed, {{4, 4}, {12, 12}});
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(messageRed, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    return pixmap;
}

Button *answerButton(QWidget *parent, const QString &name, const QString &caption, int left,
                     const QPixmap &picture)
{
    auto *button = new Button(parent, name);
    button->setCaption(caption);
    button->setGlyph(picture);
    button->setGeometry(left, 94, 137, 28);
    button->setFont(pixelFont(u"Times New Roman"_s, 19));
    setTextColor(button, clBlack());
    return button;
}

} // namespace

QPointer<TF_ImpressaoEtiquetasMensagem> &F_ImpressaoEtiquetasMensagem =
    *new (caixaUnica) CaixaUnica;

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *owner)
    : Form(owner), Panel1(new Panel(this, u"Panel1"_s)), Label1(new Label(Panel1, u"Label1"_s)),
      SpeedButton2(answerButton(Panel1, u"SpeedButton2"_s, u"&Sim"_s, 247, checkGlyph())),
      SpeedButton3(answerButton(Panel1, u"SpeedButton3"_s, u"&Não"_s, 522, crossGlyph())),
      SpeedButton1(answerButton(Panel1, u"SpeedButton1"_s, u"&OK"_s, 385, checkGlyph())),
      PlayerErro(new korva::sound::SoundPlayer(
          this, korva::Settings::text(u"sound/error"_s, u"C:\\Work\\Erro.wav"_s))),
      PopupMenu1(new PopupMenu(this, u"PopupMenu1"_s)),
      No2(PopupMenu1->addItem(u"No2"_s, u"&Não"_s, QKeySequence(Qt::Key_Escape)))
{
    setObjectName(u"F_ImpressaoEtiquetasMensagem"_s);
    setBorderStyle(BorderStyle::None);
    setBorderIcons({});
    setClientSize(896, 130);
    setPosition(FormPosition::ScreenCenter);
    setColor(systemColor(SystemColor::clBtnFace));

    Panel1->setBevelInner(BevelCut::Lowered);
    Panel1->setBorderWidth(4);
    Panel1->setColor(systemColor(SystemColor::clMenu));
    Panel1->setFont(pixelFont(u"Times New Roman"_s, 21, FontStyle::Bold));
    setTextColor(Panel1, messageRed);
    DockLayout::dock(Panel1, Dock::Client);
    Panel1->resize(size());

    Label1->setFont(pixelFont(u"Times New Roman"_s, 24, FontStyle::Bold));
    setTextColor(Label1, messageRed);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setAutoSize(true);
    const int titleInset = Panel1->contentsMargins().left() + titleMargin;
    Label1->setGeometry(titleInset, titleInset, width() - 2 * titleInset,
                        Label1->fontMetrics().height());
    DockLayout::anchor(Label1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    setTabOrder(SpeedButton2, SpeedButton3);
    setTabOrder(SpeedButton3, SpeedButton1);

    No2->setVisible(false);
    for (QWidget *control :
         {static_cast<QWidget *>(this), static_cast<QWidget *>(Panel1),
          static_cast<QWidget *>(SpeedButton2), static_cast<QWidget *>(SpeedButton3)})
        PopupMenu1->attachTo(control);

    korva::ui::connect(SpeedButton2, &Button::clicked, this,
                       &TF_ImpressaoEtiquetasMensagem::SpeedButton2Click);
    korva::ui::connect(SpeedButton3, &Button::clicked, this,
                       &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
    korva::ui::connect(SpeedButton1, &Button::clicked, this,
                       &TF_ImpressaoEtiquetasMensagem::BitBtn1Click);
    korva::ui::connect(No2, &QAction::triggered, this,
                       &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
    setOnShow([this](QObject *sender) { FormShow(sender); });
}

ModalResult TF_ImpressaoEtiquetasMensagem::MostrarAviso(const QString &mensagem,
                                                        const QString &titulo)
{
    Label1->setCaption(titulo);
    Panel1->setCaption(mensagem);
    SpeedButton1->setVisible(true);
    SpeedButton2->setVisible(false);
    SpeedButton3->setVisible(false);
    return showModal();
}

void TF_ImpressaoEtiquetasMensagem::SomErro()
{
    try {
        PlayerErro->setEnabled(PlayerErro->fileExists());
        if (PlayerErro->isEnabled()) {
            PlayerErro->open();
            PlayerErro->play();
        } else {
            korva::sound::SoundPlayer::beep();
        }
    } catch (...) {
    }
}

void TF_ImpressaoEtiquetasMensagem::FormShow(QObject *)
{
    SomErro();
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click(QObject *)
{
    setActiveControl(nullptr);
    resultado = 6;
    setModalResult(mrOk);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click(QObject *)
{
    setActiveControl(nullptr);
    resultado = 7;
    setModalResult(mrCancel);
}

void TF_ImpressaoEtiquetasMensagem::BitBtn1Click(QObject *)
{
    resultado = 1;
    setModalResult(mrOk);
}
