#include "platform/ui/MessageDialog.h"

#include <QAbstractButton>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace korva::ui {

ModalResult MessageDialog::information(const QString &text)
{
    return show(Kind::Information, text);
}

ModalResult MessageDialog::warning(const QString &text)
{
    return show(Kind::Warning, text);
}

ModalResult MessageDialog::error(const QString &text)
{
    return show(Kind::Error, text);
}

QString MessageDialog::caption(Kind kind)
{
    switch (kind) {
    case Kind::Information:
        return u"Informação"_s;
    case Kind::Warning:
        return u"Aviso"_s;
    case Kind::Error:
        return u"Erro"_s;
    }
    return {};
}

ModalResult MessageDialog::show(Kind kind, const QString &text)
{
    const QMessageBox::Icon icon = kind == Kind::Information ? QMessageBox::Information
                                   : kind == Kind::Warning   ? QMessageBox::Warning
                                                             : QMessageBox::Critical;
    QMessageBox box(icon, caption(kind), text, QMessageBox::Ok);
    box.setObjectName(u"MessageDialog"_s);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setObjectName(u"OK"_s);
    box.exec();
    return mrOk;
}

} // namespace korva::ui
