#pragma once

#include "tests/labels/WrittenPlant.h"

#include <QVariantMap>

// Products and warehouses for the search dialogs, reached through Data_Base.
class SearchPlant
{
public:
    SearchPlant()
    {
        const QList<QPair<int, QVariant>> produtos{{10101, QStringLiteral("PICANHA BOVINA")},
                                                   {10102, QStringLiteral("CONTRA FILÉ BOVINO")},
                                                   {10103, QStringLiteral("ALCATRA BOVINA")},
                                                   {10104, QStringLiteral("Fraldinha Bovina")},
                                                   {10105, QStringLiteral("COSTELA D'OESTE")},
                                                   {10106, QVariant()}};
        int sequencial = 0;
        for (const auto &[codigo, descricao] : produtos)
            m_planta.insert(QStringLiteral("KORVA_VEN.PRODUTO"),
                            {{QStringLiteral("SEQUENCIAL_PRODUTO"), ++sequencial},
                             {QStringLiteral("CODIGO_PRODUTO"), codigo},
                             {QStringLiteral("DESCRICAO"), descricao}});
        const QList<QPair<int, QString>> almoxarifados{
            {101, QStringLiteral("Câmara de Resfriados")},
            {102, QStringLiteral("Túnel de Congelamento")},
            {103, QStringLiteral("Expedição")},
            {104, QStringLiteral("Miúdos Congelados")},
            {105, QStringLiteral("Depósito Antigo")}};
        for (const auto &[codigo, nome] : almoxarifados)
            m_planta.insert(
                QStringLiteral("KORVA_MAT.ALMOXARIFADO"),
                {{QStringLiteral("CODIGO_ALMOXARIFADO"), codigo}, {QStringLiteral("NOME"), nome}});
        m_planta.open();
    }

    // Every product, code and description, in code order.
    static QString products()
    {
        return QStringLiteral("select codigo_produto codigo, descricao from korva_ven.produto "
                              "order by codigo_produto");
    }
    // Warehouses 101 to 103 active, 104 and 105 not; with a SEL column first when asked.
    static QString warehouses(bool comSel)
    {
        return (comSel ? QStringLiteral("select 0 sel, ") : QStringLiteral("select ")) +
               QStringLiteral("codigo_almoxarifado codigo, nome, case when codigo_almoxarifado "
                              "< 104 then 1 else 0 end ativo from korva_mat.almoxarifado "
                              "order by codigo_almoxarifado");
    }

    // Warehouses with a wing that repeats: Norte for 101 and 102, none for 103, Sul for the rest.
    static QString warehousesByWing()
    {
        return QStringLiteral(
            "select 0 sel, codigo_almoxarifado codigo, nome, case when codigo_almoxarifado < 103 "
            "then 'Norte' when codigo_almoxarifado > 103 then 'Sul' end ala "
            "from korva_mat.almoxarifado order by codigo_almoxarifado");
    }

    // Every warehouse code four times over: several times the rows the grid fetches at once,
    // none active.
    static constexpr int warehouseCombinations = 625;
    static QString combinedWarehouses()
    {
        return QStringLiteral(
            "select 0 sel, ((a.codigo_almoxarifado * 1000 + b.codigo_almoxarifado) * 1000 + "
            "c.codigo_almoxarifado) * 1000 + d.codigo_almoxarifado codigo, a.nome "
            "from korva_mat.almoxarifado a, korva_mat.almoxarifado b, korva_mat.almoxarifado c, "
            "korva_mat.almoxarifado d order by 2");
    }

private:
    WrittenPlant m_planta;
};
