#include "host/ModuleScreens.h"

const QList<ModuleScreen> &moduleScreens()
{
    static const QList<ModuleScreen> screens = {
        {QStringLiteral("Consulta Etiqueta (modal)"), "Ex_F_ConsultaEtiqueta", true},
        {QStringLiteral("Consulta Etiqueta"), "Ex_F_ConsultaEtiqueta", false},
    };
    return screens;
}
