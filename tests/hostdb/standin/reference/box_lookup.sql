-- The box lookup written by hand for SQLite, to check and to measure the translated one.
SELECT TMP.*, DA.SIGLA AS SIGLA
  FROM (
SELECT l.NUMERO_CAIXA AS NUMERO_CAIXA,
       coalesce(l.DATA_ABATE, l.DATA_PRODUCAO) AS DATA_PRODUCAO,
       strftime('%d/%m/%Y %H:%M:%S', coalesce(l.DATA_ETIQUETA, i.DATA_ETIQUETA)) AS DATA_ETIQUETA,
       ifnull(pl.NUMERO_LOTE, '') || ' - ' || ifnull(pl.DESCRICAO, '') AS NUMERO_LOTE,
       l.DATA_VALIDADE AS DATA_VALIDADE,
       l.QUANTIDADE AS QUANTIDADE,
       l.TARA_TOTAL AS TARA_TOTAL,
       substr(ifnull(p.CODIGO_PRODUTO, '') || ' - ' || ifnull(p.DESCRICAO, ''), 1, 200) AS DESCRICAO,
       l.PESO + l.TARA_TOTAL AS PESO_BRUTO,
       l.PESO AS PESO_LIQUIDO,
       CASE WHEN l.SEGUNDA_VIA = 1 THEN '2ª VIA' END AS SEGUNDA_VIA,
       l.SEQUENCIAL_PRODUTO AS SEQUENCIAL_PRODUTO,
       m.CODIGO_ALMOXARIFADO AS CODIGO_ALMOXARIFADO,
       l.ID_PALLET AS ID_PALLET,
       e.DESCRICAO AS ENDERECO,
       c.DESCRICAO AS CAMARA,
       l.USUARIO_CANCELAMENTO AS USUARIO_CANCELAMENTO,
       l.DATA_CANCELAMENTO AS DATA_CANCELAMENTO,
       r.DATA_RECEPCAO AS DATA_RECEPCAO,
       r.ID_RECEPCAO_PRODUTO AS ID_RECEPCAO_PRODUTO,
       r.NUMERO_NOTA_ENTRADA AS NOTA_RECEPCAO,
       ifnull(ent.CODIGO_ENTIDADE, '') || ' - ' || ifnull(ent.NOME, '') AS ENTIDADE_RECEPCAO,
       r.SERIE AS SERIE_RECEPCAO,
       NULL AS DATA_FATURAMENTO,
       NULL AS SEQUENCIAL_PEDIDO,
       NULL AS NOTA_SAIDA,
       NULL AS CLIENTE,
       bo.DATA AS DATA_DEVOLUCAO,
       bo.ID_BOLETIM_OCORRENCIA_DEV AS ID_BOLETIM_OCORRENCIA_DEV,
       ne.NOTA_ENTRADA AS NOTA_ENTRADA,
       NULL AS DATA_ESTORNO,
       NULL AS USUARIO_ESTORNO,
       NULL AS MOTIVO_ESTORNO,
       l.ID_LOTE_ENTRADA AS ID_LOTE_ENTRADA,
       CASE pa.SITUACAO WHEN 'I' THEN 'INCOMPLETO' WHEN 'E' THEN 'ENCERRADO' WHEN 'C' THEN 'COMPLETO' END AS SITUACAO_PALLET,
       i.ID_TABELA_PCP AS ID_TABELA_PCP,
       rpi.USUARIO AS USUARIO_REQUISICAO,
       rp.DATA_MOVIMENTO AS DATA_REQUISICAO,
       rp.ID_REQUISICAO_PRODUTO AS NUMERO_REQUISICAO,
       l.CODIGO_SIF AS CODIGO_SIF,
       ifnull(alm.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(alm.NOME, '') AS ALMOXARIFADO,
       coalesce(l.PROCEDENCIA,
                (SELECT max(coalesce(CASE WHEN q.BANDA = 1 THEN ra.PROCEDENCIA_FINAL
                                          ELSE coalesce(ra.PROCEDENCIA_FINAL_B, ra.PROCEDENCIA_FINAL) END,
                                     la.ID_DESTINO_ABATE))
                   FROM korva_pcp__quarteio q
                   JOIN korva_pec__registro_abate ra ON ra.ID_REGISTRO_ABATE = q.ID_REGISTRO_ABATE
                   JOIN korva_pec__lote_abate la ON la.ID_LOTE_ABATE = ra.ID_LOTE_ABATE
                  WHERE q.DATA_ESTORNO IS NULL
                    AND q.ID_LOTE_ENTRADA = l.ID_LOTE_ENTRADA)) AS ID_DESTINO_ABATE,
       coalesce(l.DATA_ABATE, l.DATA_PRODUCAO) AS DATA_ABATE
  FROM korva_pcp__lote_entrada l
  JOIN korva_ven__produto p ON p.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material m ON m.CODIGO_MATERIAL = p.CODIGO_MATERIAL
  JOIN korva_mat__almoxarifado alm ON alm.CODIGO_ALMOXARIFADO = l.CODIGO_ALMOXARIFADO
  LEFT JOIN korva_pcp__item_tabela_pcp i ON i.ID_TABELA_PCP = l.ID_TABELA_PCP
  LEFT JOIN korva_pcp__parametro_lote pl ON pl.ID_PARAMETRO_LOTE = l.ID_PARAMETRO_LOTE
  LEFT JOIN korva_pcp__pallet pa ON pa.ID_PALLET = l.ID_PALLET
  LEFT JOIN korva_mat__endereco_almoxarifado e ON e.ID_ENDERECO_ALMOXARIFADO = l.ID_ENDERECO_ALMOXARIFADO
  LEFT JOIN korva_mat__camara c ON c.ID_CAMARA = l.ID_CAMARA
  LEFT JOIN korva_ven__item_recepcao_produto ir ON ir.ID_ITEM_RECEPCAO_PRODUTO = l.ID_ITEM_RECEPCAO_PRODUTO
  LEFT JOIN korva_ven__recepcao_produto r ON r.ID_RECEPCAO_PRODUTO = ir.ID_RECEPCAO_PRODUTO
  LEFT JOIN korva_ven__entidade ent ON ent.ID_ENTIDADE = r.ID_ENTIDADE
  LEFT JOIN korva_ven__item_lote_devolucao ild ON ild.ID_ITEM_LOTE_DEVOLUCAO = l.ID_ITEM_LOTE_DEVOLUCAO
  LEFT JOIN korva_ven__boletim_ocorrencia_dev_item boi ON boi.ID_BOLETIM_OCORRENCIA_DEV_ITEM = ild.ID_BOLETIM_OCORRENCIA_DEV_ITEM
  LEFT JOIN korva_ven__boletim_ocorrencia_dev bo ON bo.ID_BOLETIM_OCORRENCIA_DEV = boi.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN korva_mat__nota_entrada ne ON ne.SEQUENCIAL_NOTA_ENTRADA = bo.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN korva_ven__requisicao_produto_item rpi ON rpi.ID_REQUISICAO_PRODUTO_ITEM = l.ID_REQUISICAO_PRODUTO_ITEM
  LEFT JOIN korva_ven__requisicao_produto rp ON rp.ID_REQUISICAO_PRODUTO = rpi.ID_REQUISICAO_PRODUTO
 WHERE l.NUMERO_CAIXA = :numero_caixa
 UNION ALL
SELECT l.NUMERO_CAIXA,
       coalesce(l.DATA_ABATE, l.DATA_PRODUCAO),
       strftime('%d/%m/%Y %H:%M:%S', coalesce(l.DATA_ETIQUETA, i.DATA_ETIQUETA)),
       ifnull(pl.NUMERO_LOTE, '') || ' - ' || ifnull(pl.DESCRICAO, ''),
       l.DATA_VALIDADE,
       l.QUANTIDADE,
       l.TARA_TOTAL,
       substr(ifnull(p.CODIGO_PRODUTO, '') || ' - ' || ifnull(p.DESCRICAO, ''), 1, 200),
       l.PESO + l.TARA_TOTAL,
       l.PESO,
       CASE WHEN l.SEGUNDA_VIA = 1 THEN '2ª VIA' END,
       l.SEQUENCIAL_PRODUTO,
       m.CODIGO_ALMOXARIFADO,
       l.ID_PALLET,
       e.DESCRICAO,
       c.DESCRICAO,
       l.USUARIO_CANCELAMENTO,
       l.DATA_CANCELAMENTO,
       r.DATA_RECEPCAO,
       r.ID_RECEPCAO_PRODUTO,
       r.NUMERO_NOTA_ENTRADA,
       ifnull(ent.CODIGO_ENTIDADE, '') || ' - ' || ifnull(ent.NOME, ''),
       r.SERIE,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL,
       date(l.DATA_ESTORNO) || ' 00:00:00',
       l.USUARIO_ESTORNO,
       ifnull(l.ID_MOTIVO_ESTORNO, '') || ' - ' || ifnull(me.DESCRICAO, ''),
       l.ID_LOTE_ENTRADA,
       CASE pa.SITUACAO WHEN 'I' THEN 'INCOMPLETO' WHEN 'E' THEN 'ENCERRADO' WHEN 'C' THEN 'COMPLETO' END,
       i.ID_TABELA_PCP,
       rpi.USUARIO,
       rp.DATA_MOVIMENTO,
       rp.ID_REQUISICAO_PRODUTO,
       l.CODIGO_SIF,
       ifnull(alm.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(alm.NOME, ''),
       NULL,
       NULL
  FROM korva_pcp__lote_entrada_estorno l
  JOIN korva_ven__produto p ON p.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material m ON m.CODIGO_MATERIAL = p.CODIGO_MATERIAL
  JOIN korva_mat__almoxarifado alm ON alm.CODIGO_ALMOXARIFADO = l.CODIGO_ALMOXARIFADO
  LEFT JOIN korva_pcp__item_tabela_pcp i ON i.ID_TABELA_PCP = l.ID_TABELA_PCP
  LEFT JOIN korva_pcp__parametro_lote pl ON pl.ID_PARAMETRO_LOTE = l.ID_PARAMETRO_LOTE
  LEFT JOIN korva_pcp__pallet pa ON pa.ID_PALLET = l.ID_PALLET
  LEFT JOIN korva_mat__endereco_almoxarifado e ON e.ID_ENDERECO_ALMOXARIFADO = l.ID_ENDERECO_ALMOXARIFADO
  LEFT JOIN korva_mat__camara c ON c.ID_CAMARA = l.ID_CAMARA
  LEFT JOIN korva_ven__item_recepcao_produto ir ON ir.ID_ITEM_RECEPCAO_PRODUTO = l.ID_ITEM_RECEPCAO_PRODUTO
  LEFT JOIN korva_ven__recepcao_produto r ON r.ID_RECEPCAO_PRODUTO = ir.ID_RECEPCAO_PRODUTO
  LEFT JOIN korva_ven__entidade ent ON ent.ID_ENTIDADE = r.ID_ENTIDADE
  LEFT JOIN korva_ven__requisicao_produto_item rpi ON rpi.ID_REQUISICAO_PRODUTO_ITEM = l.ID_REQUISICAO_PRODUTO_ITEM
  LEFT JOIN korva_ven__requisicao_produto rp ON rp.ID_REQUISICAO_PRODUTO = rpi.ID_REQUISICAO_PRODUTO
  LEFT JOIN korva_pcp__motivo_estorno_producao me ON me.ID_MOTIVO_ESTORNO = l.ID_MOTIVO_ESTORNO
 WHERE l.NUMERO_CAIXA = :numero_caixa
       ) TMP
  LEFT JOIN korva_pec__destino_abate DA ON DA.ID_DESTINO_ABATE = TMP.ID_DESTINO_ABATE
 ORDER BY TMP.DATA_ETIQUETA DESC NULLS FIRST
