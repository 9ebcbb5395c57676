-- The traceability of a box written by hand for SQLite, to check the translated one.
-- The farm and town of a slaughter lot are read from the tables behind the stored function.
WITH ORIGEM AS (
SELECT la.ID_LOTE_ABATE AS ID_LOTE_ABATE,
       (SELECT pr.NOME || ' - ' || pr.CIDADE || '/' || pr.UF
          FROM korva_pec__propriedade_rural pr
         WHERE pr.ID_PROPRIEDADE_RURAL = la.ID_PROPRIEDADE_RURAL) AS PROCEDENCIA
  FROM korva_pec__lote_abate la
),
CARNE_SEM_OSSO AS (
SELECT la.DATA AS DATA, la.SEQUENCIA AS SEQUENCIA, o2.PROCEDENCIA AS PROCEDENCIA,
       coalesce(pd.PESO, q.PESO) AS PESO, l.ID_LOTE_ENTRADA AS ID_LOTE_ENTRADA
  FROM korva_pcp__lote_entrada l
  JOIN korva_pcp__tabela_pcp t ON t.ID_TABELA_PCP = l.ID_TABELA_PCP
  JOIN korva_pcp__ordem_producao o ON o.ID_TABELA_PCP = t.ID_TABELA_PCP
  JOIN korva_pec__pesagem_desossa pd ON pd.ID_ORDEM_PRODUCAO = o.ID_ORDEM_PRODUCAO
  JOIN korva_pcp__quarteio q ON q.ID_LOTE_ENTRADA = pd.ID_LOTE_ENTRADA
  JOIN korva_pec__registro_abate r ON r.ID_REGISTRO_ABATE = q.ID_REGISTRO_ABATE
  JOIN korva_pec__lote_abate la ON la.ID_LOTE_ABATE = r.ID_LOTE_ABATE
  JOIN korva_ven__produto p ON p.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO
  JOIN ORIGEM o2 ON o2.ID_LOTE_ABATE = la.ID_LOTE_ABATE
 WHERE NOT EXISTS (SELECT 1 FROM korva_pcp__quarteio q2 WHERE q2.ID_LOTE_ENTRADA = l.ID_LOTE_ENTRADA)
)
SELECT DATA_ABATE, LOTE_RECEPCAO, PROCEDENCIA, PESO FROM (
SELECT t.DATA_ABATE AS DATA_ABATE, t.ID_RECEPCAO_PRODUTO AS LOTE_RECEPCAO, t.PROCEDENCIA AS PROCEDENCIA,
       sum(t.PESO) AS PESO
  FROM (SELECT lq.DATA_ABATE AS DATA_ABATE, r.ID_RECEPCAO_PRODUTO AS ID_RECEPCAO_PRODUTO,
               ifnull(e.CODIGO_ENTIDADE, '') || ' - ' || ifnull(e.NOME, '')
                   || ifnull(CASE WHEN rir.SIF IS NOT NULL THEN ' - SIF: ' || rir.SIF END, '') AS PROCEDENCIA,
               pd.PESO AS PESO
          FROM korva_pcp__lote_entrada l
          JOIN korva_pcp__tabela_pcp t ON t.ID_TABELA_PCP = l.ID_TABELA_PCP
          JOIN korva_pcp__ordem_producao o ON o.ID_TABELA_PCP = t.ID_TABELA_PCP
          JOIN korva_pec__pesagem_desossa pd ON pd.ID_ORDEM_PRODUCAO = o.ID_ORDEM_PRODUCAO
          JOIN korva_pcp__lote_entrada lq ON lq.ID_LOTE_ENTRADA = pd.ID_LOTE_ENTRADA
          JOIN korva_ven__item_recepcao_produto ir ON ir.ID_ITEM_RECEPCAO_PRODUTO = lq.ID_ITEM_RECEPCAO_PRODUTO
          JOIN korva_ven__recepcao_produto r ON r.ID_RECEPCAO_PRODUTO = ir.ID_RECEPCAO_PRODUTO
          JOIN korva_ven__entidade e ON e.ID_ENTIDADE = r.ID_ENTIDADE
          LEFT JOIN korva_pcp__recepcao_item_rastreado rir ON rir.ID_RECEPCAO_ITEM_RASTREADO = ir.ID_RECEPCAO_ITEM_RASTREADO
         WHERE l.ID_LOTE_ENTRADA = :id_lote_entrada) t
 GROUP BY t.DATA_ABATE, t.ID_RECEPCAO_PRODUTO, t.PROCEDENCIA
UNION ALL
SELECT t.DATA, t.SEQUENCIA, t.PROCEDENCIA, sum(t.PESO)
  FROM (SELECT la.DATA AS DATA, la.SEQUENCIA AS SEQUENCIA, o2.PROCEDENCIA AS PROCEDENCIA,
               coalesce(pd.PESO, q.PESO) AS PESO
          FROM korva_pcp__lote_entrada l
          JOIN korva_pcp__tabela_pcp t ON t.ID_TABELA_PCP = l.ID_TABELA_PCP
          JOIN korva_pcp__quarteio q ON q.ID_TABELA_PCP = t.ID_TABELA_PCP AND q.ID_LOTE_ENTRADA = l.ID_LOTE_ENTRADA
          LEFT JOIN korva_pec__pesagem_desossa pd ON pd.ID_LOTE_ENTRADA = l.ID_LOTE_ENTRADA
          JOIN korva_pec__registro_abate r ON r.ID_REGISTRO_ABATE = q.ID_REGISTRO_ABATE
          JOIN korva_pec__lote_abate la ON la.ID_LOTE_ABATE = r.ID_LOTE_ABATE
          JOIN korva_ven__produto p ON p.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO
          JOIN ORIGEM o2 ON o2.ID_LOTE_ABATE = la.ID_LOTE_ABATE
         WHERE l.ID_LOTE_ENTRADA = :id_lote_entrada
           AND p.TIPO_CLASSIFICACAO = 'CCO'
        UNION ALL
        SELECT c.DATA, c.SEQUENCIA, c.PROCEDENCIA, c.PESO
          FROM CARNE_SEM_OSSO c
          JOIN korva_pcp__lote_entrada l ON l.ID_LOTE_ENTRADA = c.ID_LOTE_ENTRADA
         WHERE l.DATA_IMPRESSA = :data_abate
           AND NOT EXISTS (SELECT 1 FROM CARNE_SEM_OSSO b WHERE b.ID_LOTE_ENTRADA = :id_lote_entrada)
        UNION ALL
        SELECT DISTINCT la.DATA, la.SEQUENCIA, o2.PROCEDENCIA, l.PESO
          FROM korva_pcp__lote_entrada l
          JOIN korva_pcp__tabela_pcp t ON t.ID_TABELA_PCP = l.ID_TABELA_PCP
          JOIN korva_pec__lote_abate la ON la.DATA = t.DATA_PROGRAMACAO
          JOIN korva_pec__ordem_compra_gado oc ON oc.ID_ORDEM_COMPRA_GADO = la.ID_ORDEM_COMPRA_GADO
                                              AND oc.CODIGO_EMPRESA = t.CODIGO_EMPRESA
          JOIN korva_ven__produto p ON p.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO
          JOIN korva_pec__carcaca_pesagem cp ON cp.ID_LOTE_ABATE = la.ID_LOTE_ABATE
          JOIN ORIGEM o2 ON o2.ID_LOTE_ABATE = la.ID_LOTE_ABATE
         WHERE l.ID_LOTE_ENTRADA = :id_lote_entrada
           AND p.TIPO_CLASSIFICACAO = 'MIU') t
 GROUP BY t.DATA, t.SEQUENCIA, t.PROCEDENCIA
)
 ORDER BY 1 NULLS LAST, 2 NULLS LAST, 3 NULLS LAST
