-- The box history written by hand for SQLite, to check and to measure the translated one.
SELECT T.*
  FROM (
SELECT Y.*,
       row_number() OVER (ORDER BY Y.DATA_OPERACAO NULLS LAST, Y.ID_LOTE_ENTRADA NULLS LAST) AS SEQUENCIA_OPERACAO
  FROM (
SELECT X.OPERACAO AS OPERACAO, X.DATA_OPERACAO AS DATA_OPERACAO,
       X.LINHA_1 AS LINHA_1, X.LINHA_2 AS LINHA_2, X.LINHA_3 AS LINHA_3,
       X.LINHA_4 AS LINHA_4, X.LINHA_5 AS LINHA_5, X.LINHA_6 AS LINHA_6,
       X.ID_LOTE_ENTRADA AS ID_LOTE_ENTRADA, X.STATUS AS STATUS, X.COR AS COR,
       ifnull(X.PESO_OPERACAO, '') || ' Kg' AS PESO_OPERACAO
  FROM (
SELECT 'Estorno Produção' AS OPERACAO, L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ESTORNO AS DATA_OPERACAO,
       'Usuário: ' || ifnull(L.USUARIO_ESTORNO, '') AS LINHA_1,
       'Motivo: ' || ifnull(L.ID_MOTIVO_ESTORNO, '') || ' - ' || ifnull(ME.DESCRICAO, '') AS LINHA_2,
       'Almoxarifado: ' || ifnull(A.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(A.NOME, '') AS LINHA_3,
       ' ' AS LINHA_4,
       'OP: ' || ifnull(T.ID_TABELA_PCP, '') || ' - ' || ifnull(T.DESCRICAO, '') AS LINHA_5,
       ' ' AS LINHA_6, 'Estornada' AS STATUS, 1 AS COR, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END AS PESO_OPERACAO
  FROM korva_pcp__lote_entrada_estorno L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN korva_mat__almoxarifado A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
  LEFT JOIN korva_pcp__motivo_estorno_producao ME ON ME.ID_MOTIVO_ESTORNO = L.ID_MOTIVO_ESTORNO
  LEFT JOIN korva_pcp__tabela_pcp T ON T.ID_TABELA_PCP = L.ID_TABELA_PCP
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.ID_RECEPCAO_PRODUTO IS NULL
   AND L.ID_BOLETIM_OCORRENCIA_DEV IS NULL
UNION ALL
SELECT 'Excluída - Devolução Física', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ESTORNO,
       'Usuário: ' || ifnull(L.USUARIO_ESTORNO, ''),
       'Almoxarifado: ' || ifnull(A.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(A.NOME, ''),
       'B.O.: ' || ifnull(L.ID_BOLETIM_OCORRENCIA_DEV, ''),
       'Cliente: ' || ifnull(C.CODIGO_CLIENTE, '') || '-' || ifnull(C.RAZAO_SOCIAL, ''),
       ' ', ' ', 'Excluída', 1, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada_estorno L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_mat__almoxarifado A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
  LEFT JOIN korva_ven__boletim_ocorrencia_dev BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = L.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN korva_fin__cliente C ON C.CODIGO_CLIENTE = BO.CODIGO_CLIENTE
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL
UNION ALL
SELECT 'Excluída - Recepção de Produtos', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ESTORNO,
       'Usuário: ' || ifnull(L.USUARIO_ESTORNO, ''),
       'Almoxarifado: ' || ifnull(A.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(A.NOME, ''),
       'Recepção Nro.: ' || ifnull(L.ID_RECEPCAO_PRODUTO, ''),
       'Fornecedor: ' || ifnull(F.CODIGO_FORNECEDOR, '') || '-' || ifnull(F.RAZAO_SOCIAL, ''),
       ' ', ' ', 'Excluída', 1, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada_estorno L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_mat__almoxarifado A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
  LEFT JOIN korva_ven__recepcao_produto RP ON RP.ID_RECEPCAO_PRODUTO = L.ID_RECEPCAO_PRODUTO
  LEFT JOIN korva_mat__fornecedor F ON F.ID_ENTIDADE = RP.ID_ENTIDADE
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.ID_RECEPCAO_PRODUTO IS NOT NULL
UNION ALL
SELECT CASE WHEN H.BLOQUEADO = 1 THEN 'Produção Bloqueada' ELSE 'Produção Desbloqueada' END,
       L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, H.DATA_OPERACAO,
       NULL, NULL,
       'Usuário: ' || ifnull(H.USUARIO, ''),
       NULL,
       'Setor Responsável: ' || ifnull(S.CODIGO_SETOR, '') || ' - ' || ifnull(S.DESCRICAO, ''),
       CASE WHEN H.BLOQUEADO = 1 THEN 'Motivo Bloqueio: ' ELSE 'Motivo Desbloqueio: ' END
           || ifnull(MO.CODIGO_MOTIVO_BLOQUEIO, '') || ' - ' || ifnull(MO.DESCRICAO, ''),
       CASE WHEN H.BLOQUEADO = 1 THEN 'Bloqueada' ELSE 'Desbloqueada' END,
       CASE WHEN H.BLOQUEADO = 1 THEN 1 ELSE 0 END,
       CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_pcp__hist_bloqueio_lote_entrada H ON H.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  JOIN korva_pcp__setor_industria S ON S.ID_SETOR_INDUSTRIA = H.ID_SETOR_INDUSTRIA
  JOIN korva_pcp__motivo_bloqueio MO ON MO.ID_MOTIVO_BLOQUEIO = H.ID_MOTIVO_BLOQUEIO
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Recepção', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ETIQUETA,
       'Nota Fiscal: ' || ifnull(NE.ESPECIE, '') || ' - ' || ifnull(R.NUMERO_NOTA_ENTRADA, '') || ' - Série: ' || ifnull(R.SERIE, ''),
       'Categoria: ' || ifnull(CNE.SEQUENCIAL_CATEGORIA_ENTRADA, '') || ' - ' || ifnull(CNE.DESCRICAO, ''),
       'Fornecedor: ' || ifnull(ENT.CODIGO_ENTIDADE, '') || ' - ' || ifnull(ENT.NOME, ''),
       'Recepção Nro: ' || ifnull(R.ID_RECEPCAO_PRODUTO, ''),
       ' ', ' ', 'Recepcionada', 0, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_recepcao_produto IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
  JOIN korva_ven__recepcao_produto R ON R.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO
  JOIN korva_ven__entidade ENT ON ENT.ID_ENTIDADE = R.ID_ENTIDADE
  JOIN korva_mat__nota_entrada NE ON NE.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND NE.SERIE = R.SERIE
  JOIN korva_mat__fornecedor FORN ON FORN.ID_ENTIDADE = ENT.ID_ENTIDADE AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  JOIN korva_mat__categoria_nota_entrada CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Recepção', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ETIQUETA,
       'Nota Fiscal: ', 'Categoria: ',
       'Fornecedor: ' || ifnull(ENT.CODIGO_ENTIDADE, '') || ' - ' || ifnull(ENT.NOME, ''),
       'Recepção Nro: ' || ifnull(R.ID_RECEPCAO_PRODUTO, ''),
       ' ', ' ', 'Recepcionada', 0, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_recepcao_produto IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
  JOIN korva_ven__recepcao_produto R ON R.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO
  JOIN korva_ven__entidade ENT ON ENT.ID_ENTIDADE = R.ID_ENTIDADE
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND R.SEQUENCIAL_NOTA_SAIDA IS NULL
   AND NOT EXISTS (SELECT 1
                     FROM korva_mat__nota_entrada ne
                     JOIN korva_mat__fornecedor f ON f.CODIGO_FORNECEDOR = ne.CODIGO_FORNECEDOR
                    WHERE f.ID_ENTIDADE = R.ID_ENTIDADE
                      AND ne.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA
                      AND ne.SERIE = R.SERIE)
UNION ALL
SELECT 'Recepção - NFe Cancelada', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ETIQUETA,
       'Nota Fiscal: ' || ifnull(NS.NOTA_SAIDA, '') || ' Série: ' || ifnull(NS.SERIE, ''),
       'Categoria: ' || ifnull(CP.SEQUENCIAL_CATEGORIA_PEDIDO, '') || ' - ' || ifnull(CP.DESCRICAO, ''),
       'Cliente: ' || ifnull(ENT.CODIGO_ENTIDADE, '') || ' - ' || ifnull(ENT.NOME, ''),
       'Recepção Nro: ' || ifnull(R.ID_RECEPCAO_PRODUTO, ''),
       'Data Cancelamento: ' || ifnull(strftime('%d/%m/%Y %H:%M:%S', NS.DATA_CANCELAMENTO), ''),
       ' ', 'Recepcionada', 0, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_recepcao_produto IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
  JOIN korva_ven__recepcao_produto R ON R.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO
  JOIN korva_ven__entidade ENT ON ENT.ID_ENTIDADE = R.ID_ENTIDADE
  JOIN korva_mat__nota_saida NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
  JOIN korva_ven__categoria_pedido CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN korva_fin__cliente CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND NOT EXISTS (SELECT 1
                     FROM korva_mat__nota_entrada ne
                     JOIN korva_mat__fornecedor f ON f.CODIGO_FORNECEDOR = ne.CODIGO_FORNECEDOR
                    WHERE f.ID_ENTIDADE = R.ID_ENTIDADE
                      AND ne.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA
                      AND ne.SERIE = R.SERIE)
UNION ALL
SELECT 'Expedição', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, ITL.DATA_MOVIMENTACAO,
       'Pedido Nro: ' || ifnull(PE.SEQUENCIAL_PEDIDO, ''),
       'Categoria: ' || ifnull(CP.SEQUENCIAL_CATEGORIA_PEDIDO, '') || ' - ' || ifnull(CP.DESCRICAO, ''),
       'Cliente: ' || ifnull(PE.CODIGO_CLIENTE, '') || ' - ' || ifnull(CL.RAZAO_SOCIAL, ''),
       ' ',
       'Usuário: ' || ifnull(ITL.USUARIO_CRIACAO, ''),
       ' ', 'Expedida', 0, CASE WHEN ITL.PESO IS NULL THEN NULL WHEN abs(ITL.PESO) < 1 THEN replace(printf('%.2f', ITL.PESO), '0.', '.') ELSE printf('%.2f', ITL.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_pedido_lote ITL ON ITL.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE
  JOIN korva_ven__item_pedido IP ON IP.SEQUENCIAL_ITEM_PEDIDO = ITL.SEQUENCIAL_ITEM_PEDIDO
  JOIN korva_ven__pedido PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
  JOIN korva_ven__categoria_pedido CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN korva_fin__cliente CL ON CL.CODIGO_CLIENTE = PE.CODIGO_CLIENTE
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Faturamento', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, coalesce(NFE.DATA_CRIACAO, PE.DATA_FATURAMENTO),
       'Nota Fiscal: ' || ifnull(NS.ESPECIE, '') || ' - ' || ifnull(NS.NOTA_SAIDA, '') || ' - Série: ' || ifnull(NS.SERIE, ''),
       'Categoria: ' || ifnull(CP.SEQUENCIAL_CATEGORIA_PEDIDO, '') || ' - ' || ifnull(CP.DESCRICAO, ''),
       'Cliente: ' || ifnull(PE.CODIGO_CLIENTE, '') || ' - ' || ifnull(CL.RAZAO_SOCIAL, ''),
       'Pedido Nro: ' || ifnull(PE.SEQUENCIAL_PEDIDO, ''),
       ' ', ' ', 'Vendida', 2, CASE WHEN ITL.PESO IS NULL THEN NULL WHEN abs(ITL.PESO) < 1 THEN replace(printf('%.2f', ITL.PESO), '0.', '.') ELSE printf('%.2f', ITL.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_pedido_lote ITL ON ITL.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE
  JOIN korva_ven__item_pedido IP ON IP.SEQUENCIAL_ITEM_PEDIDO = ITL.SEQUENCIAL_ITEM_PEDIDO
  JOIN korva_ven__pedido PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
  JOIN korva_mat__nota_saida NS ON NS.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
  JOIN korva_ven__categoria_pedido CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN korva_fin__cliente CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN korva_nfe__nota_fiscal NFE ON NFE.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Devolução', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ETIQUETA,
       'Nota Fiscal: ' || ifnull(NE.ESPECIE, '') || ' - ' || ifnull(NE.NOTA_ENTRADA, '') || ' - Série: ' || ifnull(NE.SERIE, ''),
       'Categoria: ' || ifnull(CNE.SEQUENCIAL_CATEGORIA_ENTRADA, '') || ' - ' || ifnull(CNE.DESCRICAO, ''),
       'Cliente: ' || ifnull(NE.CODIGO_CLIENTE, '') || ' - ' || ifnull(CL.RAZAO_SOCIAL, ''),
       'B.O.: ' || ifnull(BO.ID_BOLETIM_OCORRENCIA_DEV, ''),
       ' ', ' ', 'Devolvida', 0, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_lote_devolucao ILD ON ILD.ID_ITEM_LOTE_DEVOLUCAO = L.ID_ITEM_LOTE_DEVOLUCAO
  JOIN korva_ven__boletim_ocorrencia_dev_item BOI ON BOI.ID_BOLETIM_OCORRENCIA_DEV_ITEM = ILD.ID_BOLETIM_OCORRENCIA_DEV_ITEM
  JOIN korva_ven__boletim_ocorrencia_dev BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = BOI.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN korva_mat__nota_entrada NE ON NE.SEQUENCIAL_NOTA_ENTRADA = BO.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN korva_mat__categoria_nota_entrada CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN korva_fin__cliente CL ON CL.CODIGO_CLIENTE = NE.CODIGO_CLIENTE
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Requisição', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, RP.DATA_MOVIMENTO,
       'Nro Requisição: ' || ifnull(RP.ID_REQUISICAO_PRODUTO, ''),
       'Usuário: ' || ifnull(RPI.USUARIO, ''),
       ' ', ' ', ' ', ' ', 'Requisitada', 2, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__requisicao_produto_item RPI ON RPI.ID_REQUISICAO_PRODUTO_ITEM = L.ID_REQUISICAO_PRODUTO_ITEM
  JOIN korva_ven__requisicao_produto RP ON RP.ID_REQUISICAO_PRODUTO = RPI.ID_REQUISICAO_PRODUTO
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Cancelada em Inventário', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, I.DATA_FIM_CONTAGEM,
       'Nro Inventário: ' || ifnull(I.ID_INVENTARIO, ''),
       'Almoxarifado: ' || ifnull(ALM.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(ALM.NOME, ''),
       ' ', ' ', ' ', ' ', 'Cancelada', 1, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_pcp__inventario_canceladas IC ON IC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  JOIN korva_pcp__inventario_produto IPDT ON IPDT.ID_INVENTARIO_PRODUTO = IC.ID_INVENTARIO_PRODUTO
  JOIN korva_pcp__inventario I ON I.ID_INVENTARIO = IPDT.ID_INVENTARIO
  JOIN korva_mat__almoxarifado ALM ON ALM.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT 'Cancelada', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_MOVIMENTACAO_SAIDA,
       'Usuário Cancelamento: ' || ifnull(L.USUARIO_CANCELAMENTO, ''),
       'Almoxarifado: ' || ifnull(ALM.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(ALM.NOME, ''),
       ' ', ' ', ' ', ' ', 'Cancelada', 1, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_mat__almoxarifado ALM ON ALM.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.CANCELADO = 1
   AND NOT EXISTS (SELECT 1 FROM korva_pcp__inventario_canceladas IC WHERE IC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)
   AND NOT EXISTS (SELECT 1
                     FROM korva_pec__pesagem_desossa PD
                     JOIN korva_pcp__ordem_producao OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
                    WHERE PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)
UNION ALL
SELECT 'Enviada Para Armazenagem', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA,
       datetime(coalesce(NFE.DATA_CRIACAO, PE.DATA_FATURAMENTO), '+1 second'),
       'Nota Fiscal: ' || ifnull(NS.ESPECIE, '') || ' - ' || ifnull(NS.NOTA_SAIDA, '') || ' - Série: ' || ifnull(NS.SERIE, ''),
       'Categoria: ' || ifnull(CP.SEQUENCIAL_CATEGORIA_PEDIDO, '') || ' - ' || ifnull(CP.DESCRICAO, ''),
       'Cliente: ' || ifnull(PE.CODIGO_CLIENTE, '') || ' - ' || ifnull(CL.RAZAO_SOCIAL, ''),
       'Pedido Nro: ' || ifnull(PE.SEQUENCIAL_PEDIDO, ''),
       ' ', ' ', 'Armazenada', 2, CASE WHEN ITL.PESO IS NULL THEN NULL WHEN abs(ITL.PESO) < 1 THEN replace(printf('%.2f', ITL.PESO), '0.', '.') ELSE printf('%.2f', ITL.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_ven__item_pedido_lote ITL ON ITL.ID_ITEM_PEDIDO_LOTE = L.ITEM_PEDIDO_LOTE_ARMAZENAGEM
  JOIN korva_ven__item_pedido IP ON IP.SEQUENCIAL_ITEM_PEDIDO = ITL.SEQUENCIAL_ITEM_PEDIDO
  JOIN korva_ven__pedido PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
  JOIN korva_mat__nota_saida NS ON NS.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
  JOIN korva_ven__categoria_pedido CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN korva_fin__cliente CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN korva_nfe__nota_fiscal NFE ON NFE.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.ITEM_PEDIDO_LOTE_ARMAZENAGEM IS NOT NULL
   AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL
   AND L.CANCELADO = 0
UNION ALL
SELECT 'Consumo em O.P.', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, PD.DATA_MOVIMENTO,
       'O.P.: ' || ifnull(TP.ID_TABELA_PCP, ''),
       'Linha de Produção: ' || ifnull(LPC.ID_LINHA_PRODUCAO, '') || ' - ' || ifnull(LPC.DESCRICAO, ''),
       'Descrição: ' || ifnull(TP.DESCRICAO, ''),
       'Família: ' || ifnull(FAM.CODIGO_FAMILIA, '') || ' - ' || ifnull(FAM.DESCRICAO, ''),
       'Usuário: ' || ifnull(PD.USUARIO, ''),
       'Data Movimentação: ' || ifnull(strftime('%d/%m/%Y %H:%M:%S', L.DATA_MOVIMENTACAO_SAIDA), ''),
       'Consumida Produção', 2, CASE WHEN PD.PESO IS NULL THEN NULL WHEN abs(PD.PESO) < 1 THEN replace(printf('%.2f', PD.PESO), '0.', '.') ELSE printf('%.2f', PD.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN korva_mat__material M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN korva_pec__pesagem_desossa PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
  JOIN korva_pcp__ordem_producao OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
  JOIN korva_pcp__tabela_pcp TP ON TP.ID_TABELA_PCP = OP.ID_TABELA_PCP
  JOIN korva_pcp__linha_producao LPC ON LPC.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  LEFT JOIN korva_pcp__familia FAM ON FAM.ID_FAMILIA = TP.ID_FAMILIA
 WHERE L.NUMERO_CAIXA = :numero_caixa
UNION ALL
SELECT D.OPERACAO, D.NUMERO_CAIXA, D.ID_LOTE_ENTRADA, max(D.DATA_OPERACAO),
       max(CASE D.RN WHEN 1 THEN 'Motivo - ' || ifnull(D.MOTIVO, '') END),
       max(CASE D.RN WHEN 2 THEN 'Motivo - ' || ifnull(D.MOTIVO, '') END),
       max(CASE D.RN WHEN 3 THEN 'Motivo - ' || ifnull(D.MOTIVO, '') END),
       max(CASE D.RN WHEN 4 THEN 'Motivo - ' || ifnull(D.MOTIVO, '') END),
       max(CASE D.RN WHEN 5 THEN 'Motivo - ' || ifnull(D.MOTIVO, '') END),
       max(CASE D.RN WHEN 6 THEN 'Motivo - ' || ifnull(D.MOTIVO, '') END),
       'Quarto Desclassificado', 2, D.PESO_OPERACAO
  FROM (SELECT 'Desclassificação Quartos' AS OPERACAO, L.NUMERO_CAIXA AS NUMERO_CAIXA,
               L.ID_LOTE_ENTRADA AS ID_LOTE_ENTRADA,
               date(H.DATA_DESCLASSIFICACAO) || ' 00:00:00' AS DATA_OPERACAO,
               MD.DESCRICAO AS MOTIVO, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END AS PESO_OPERACAO,
               row_number() OVER () AS RN
          FROM korva_pcp__lote_entrada L
          JOIN korva_pcp__historico_anomalia_quartos H ON H.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
          JOIN korva_pec__motivo_desclassificacao MD ON MD.SIGLA = H.MOTIVO_DESCLASSIFICACAO
         WHERE L.NUMERO_CAIXA = :numero_caixa) D
 GROUP BY D.OPERACAO, D.NUMERO_CAIXA, D.ID_LOTE_ENTRADA, D.PESO_OPERACAO
UNION ALL
SELECT 'Integração', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ETIQUETA,
       'Usuário Importação: ' || ifnull(L.USUARIO_CRIACAO, ''),
       'Almoxarifado: ' || ifnull(A.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(A.NOME, ''),
       ' ', ' ', ' ', ' ', 'Integrada', 0, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_mat__almoxarifado A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL
   AND L.ID_ITEM_LOTE_DEVOLUCAO IS NULL
   AND L.ID_ITEM_TABELA_PCP IS NULL
   AND L.ID_TABELA_PCP IS NULL
   AND L.ID_PARAMETRO_LOTE IS NULL
UNION ALL
SELECT 'Produção', L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA, L.DATA_ETIQUETA,
       'O.P.: ' || ifnull(TP.ID_TABELA_PCP, ''),
       'Linha de Produção: ' || ifnull(LPC.ID_LINHA_PRODUCAO, '') || ' - ' || ifnull(LPC.DESCRICAO, ''),
       'Descrição: ' || ifnull(TP.DESCRICAO, ''),
       'Família: ' || ifnull(FAM.CODIGO_FAMILIA, '') || ' - ' || ifnull(FAM.DESCRICAO, ''),
       ' ', ' ', 'Produzida', 0, CASE WHEN L.PESO IS NULL THEN NULL WHEN abs(L.PESO) < 1 THEN replace(printf('%.2f', L.PESO), '0.', '.') ELSE printf('%.2f', L.PESO) END
  FROM korva_pcp__lote_entrada L
  JOIN korva_pcp__tabela_pcp TP ON TP.ID_TABELA_PCP = L.ID_TABELA_PCP
  JOIN korva_pcp__linha_producao LPC ON LPC.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  LEFT JOIN korva_pcp__familia FAM ON FAM.ID_FAMILIA = TP.ID_FAMILIA
 WHERE L.NUMERO_CAIXA = :numero_caixa
   AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL
   AND L.ID_ITEM_LOTE_DEVOLUCAO IS NULL
UNION ALL
SELECT 'Reclassificação', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, coalesce(TP.DATA_FECHAMENTO, TP.DATA),
       'Transformação Loja: ' || ifnull(TP.ID_TRANSFORMACAO_PRODUTO, ''),
       'Almoxarifado Destino: ' || ifnull(AL.CODIGO_ALMOXARIFADO, '') || ' - ' || ifnull(AL.NOME, ''),
       'Produto Destino: ' || ifnull(P.CODIGO_PRODUTO, '') || ' - ' || ifnull(substr(P.DESCRICAO, 1, 60), ''),
       ' ',
       'Quantidade de Peças: ' || ifnull(TPI.QUANTIDADE_CONFERIDA, ''),
       ' ', 'Reclassificado', 0, CASE WHEN LE.PESO IS NULL THEN NULL WHEN abs(LE.PESO) < 1 THEN replace(printf('%.2f', LE.PESO), '0.', '.') ELSE printf('%.2f', LE.PESO) END
  FROM korva_pcp__lote_entrada LE
  JOIN korva_pcp__transformacao_produto_item TPI ON TPI.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
  JOIN korva_pcp__transformacao_produto TP ON TP.ID_TRANSFORMACAO_PRODUTO = TPI.ID_TRANSFORMACAO_PRODUTO
  JOIN korva_ven__produto P ON P.SEQUENCIAL_PRODUTO = TP.PRODUTO_ORIGEM
  JOIN korva_mat__almoxarifado AL ON AL.CODIGO_ALMOXARIFADO = TP.ALMOXARIFADO_DESTINO
 WHERE LE.NUMERO_CAIXA = :numero_caixa
       ) X
 GROUP BY X.ID_LOTE_ENTRADA, X.OPERACAO, X.DATA_OPERACAO, X.LINHA_1, X.LINHA_2, X.LINHA_3,
          X.LINHA_4, X.LINHA_5, X.LINHA_6, X.STATUS, X.COR, X.PESO_OPERACAO
       ) Y
       ) T
 ORDER BY T.SEQUENCIA_OPERACAO DESC
