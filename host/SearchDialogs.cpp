#include "host/SearchDialogs.h"

#include "platform/db/Query.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"

#include <stdexcept>

namespace {

template <typename T> T &instance(T *dialog, const SearchCall &call)
{
    if (!dialog)
        throw std::runtime_error("The module has not created " + call.dialog.toStdString());
    return *dialog;
}

QStringList valueLines(const QVariant &value)
{
    return {value.isNull() ? QStringLiteral("null") : value.toString()};
}

QStringList listLines(const std::unique_ptr<QStringList> &list)
{
    if (!list)
        return {QStringLiteral("null")};
    return list->isEmpty() ? QStringList{QStringLiteral("(empty list)")} : *list;
}

pgStyle styleOf(const SearchCall &call)
{
    return call.wordSearch ? pgWordSearch : pgSingle;
}

} // namespace

QStringList openSearch(const SearchCall &call)
{
    if (call.dialog == QStringLiteral("F_PesquisaGlobal")) {
        TF_PesquisaGlobal &dialog = instance(F_PesquisaGlobal, call);
        dialog.Query->setSql(call.sql);
        dialog.ResultField = call.resultField;
        dialog.WordSearch = call.wordSearch;
        return valueLines(dialog.Open());
    }
    if (call.dialog == QStringLiteral("F_PesquisaGlobal2"))
        return valueLines(instance(F_PesquisaGlobal2, call)
                              .Open(call.sql, call.resultField, call.defaultField,
                                    call.defaultOperator, styleOf(call)));
    if (call.dialog == QStringLiteral("F_PesquisaGlobal5"))
        return valueLines(instance(F_PesquisaGlobal5, call)
                              .Open(call.sql, call.resultField, call.defaultField,
                                    call.defaultOperator, styleOf(call), call.orderField));
    TF_PesquisaGlobal5Report &report = instance(F_PesquisaGlobal5Report, call);
    TParametrosPesquisa &parameters = report.parametrosPesquisa;
    parameters.Sql = call.sql;
    parameters.ResultField = call.resultField;
    parameters.DefaultField = call.defaultField;
    parameters.DefaultOperator = call.defaultOperator;
    parameters.nomeCampoAtivo = call.activeField;
    parameters.utilizaMultiplasSelecao = call.multipleSelection;
    parameters.EscondeCheckAtivoInativo = call.hideActiveBoxes;
    return listLines(report.Open());
}
