#include "host/SearchSamples.h"

const QList<SearchCall> &searchSamples()
{
    static const QList<SearchCall> samples{
        {QStringLiteral("F_PesquisaGlobal"),
         QStringLiteral("Produtos (1ª geração)"),
         QStringLiteral("select codigo_produto codigo, descricao from korva_ven.produto\n"
                        "where upper(descricao) like :WordSearch"),
         2,
         1,
         1,
         true,
         {},
         false,
         {},
         false},
        {QStringLiteral("F_PesquisaGlobal2"),
         QStringLiteral("Produtos (2ª geração)"),
         QStringLiteral("select codigo_produto codigo, descricao, tipo_classificacao "
                        "from korva_ven.produto"),
         1,
         2,
         1,
         true,
         {},
         false,
         {},
         false},
        {QStringLiteral("F_PesquisaGlobal5"),
         QStringLiteral("Caixas (grade)"),
         QStringLiteral("select rowid, numero_caixa, sequencial_produto produto, peso, "
                        "data_producao from korva_pcp.lote_entrada"),
         2,
         2,
         1,
         true,
         QStringLiteral("NUMERO_CAIXA"),
         false,
         {},
         false},
        {QStringLiteral("F_PesquisaGlobal5Report"),
         QStringLiteral("Almoxarifados (filtro de relatório)"),
         QStringLiteral("select 0 sel, codigo_almoxarifado codigo, nome, case when "
                        "codigo_almoxarifado in (105, 106) then 0 else 1 end ativo "
                        "from korva_mat.almoxarifado order by codigo_almoxarifado"),
         1,
         2,
         3,
         true,
         {},
         true,
         {},
         false},
    };
    return samples;
}

const SearchCall *searchSample(const QString &dialog)
{
    for (const SearchCall &sample : searchSamples()) {
        if (sample.dialog.compare(dialog, Qt::CaseInsensitive) == 0)
            return &sample;
    }
    return nullptr;
}
