#include "platform/ui/KeyNames.h"

#include <QStringList>

#include <array>

namespace korva::ui {

namespace {

struct KeyName
{
    Qt::Key key;
    const char16_t *portuguese;
    const char16_t *spanish;
    const char16_t *english;
};

constexpr std::array<KeyName, 9> keyNames{{
    {Qt::Key_Return, u"Enter", u"Enter", u"Enter"},
    {Qt::Key_Enter, u"Enter", u"Enter", u"Enter"},
    {Qt::Key_Escape, u"Esc", u"Esc", u"Esc"},
    {Qt::Key_Space, u"Espaço", u"Espacio", u"Space"},
    {Qt::Key_Delete, u"Del", u"Supr", u"Del"},
    {Qt::Key_Insert, u"Ins", u"Insert", u"Ins"},
    {Qt::Key_Backspace, u"BkSp", u"Retroceso", u"BkSp"},
    {Qt::Key_PageUp, u"PgUp", u"RePág", u"PgUp"},
    {Qt::Key_PageDown, u"PgDn", u"AvPág", u"PgDn"},
}};

QString keyText(Qt::Key key, const QString &language)
{
    for (const KeyName &name : keyNames) {
        if (name.key != key)
            continue;
        if (language == QLatin1String("Portuguese"))
            return QString::fromUtf16(name.portuguese);
        if (language == QLatin1String("Spanish"))
            return QString::fromUtf16(name.spanish);
        return QString::fromUtf16(name.english);
    }
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

} // namespace

QString keySequenceText(const QKeySequence &keys, const QString &language)
{
    QStringList parts;
    for (int i = 0; i < keys.count(); ++i) {
        const QKeyCombination combination = keys[i];
        const Qt::KeyboardModifiers held = combination.keyboardModifiers();
        QString text;
        if (held & Qt::ControlModifier)
            text += QLatin1String("Ctrl+");
        if (held & Qt::AltModifier)
            text += QLatin1String("Alt+");
        if (held & Qt::ShiftModifier)
            text += QLatin1String("Shift+");
        parts << text + keyText(combination.key(), language);
    }
    return parts.join(QLatin1String(", "));
}

} // namespace korva::ui
