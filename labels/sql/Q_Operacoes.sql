SELECT T.*
      ,ROWNUM SEQUENCIA_OPERACAO
 FROM (
SELECT X.OPERACAO
      ,X.DATA_OPERACAO
      ,X.LINHA_1
      ,X.LINHA_2
      ,X.LINHA_3
      ,X.LINHA_4
      ,X.LINHA_5
      ,X.LINHA_6
      ,X.ID_LOTE_ENTRADA
      ,x.status
      ,x.cor
      ,x.peso_operacao|| ' Kg' peso_operacao
  FROM ( --Estorno
        SELECT 'Estorno Produção' OPERACAO
               ,L.NUMERO_CAIXA
               ,L.ID_LOTE_ENTRADA
               ,L.DATA_ESTORNO DATA_OPERACAO
               ,'Usuário: ' || L.USUARIO_ESTORNO LINHA_1
               ,'Motivo: ' || L.ID_MOTIVO_ESTORNO || ' - ' || ME.DESCRICAO LINHA_2
               ,'Almoxarifado: ' || A.CODIGO_ALMOXARIFADO ||' - '|| a.nome  LINHA_3
               ,' ' LINHA_4
               ,'OP: '  || T.ID_TABELA_PCP || ' - ' || T.DESCRICAO LINHA_5
               ,' ' LINHA_6
               ,'Estornada' status
               ,1 cor
               ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL                M
               ,KORVA_VEN.PRODUTO                 P
               ,KORVA_PCP.LOTE_ENTRADA_ESTORNO    L
               ,KORVA_PCP.MOTIVO_ESTORNO_PRODUCAO ME
               ,KORVA_MAT.ALMOXARIFADO            A
               ,KORVA_PCP.TABELA_PCP T
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND A.CODIGO_ALMOXARIFADO(+) = L.CODIGO_ALMOXARIFADO
           AND L.ID_MOTIVO_ESTORNO = ME.ID_MOTIVO_ESTORNO (+)
           AND L.ID_TABELA_PCP  = T.ID_TABELA_PCP(+)
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           and L.ID_RECEPCAO_PRODUTO IS NULL
           AND L.ID_BOLETIM_OCORRENCIA_DEV IS NULL

        UNION ALL

        --Excluída Devolução Física
        SELECT 'Excluída - Devolução Física' OPERACAO
               ,L.NUMERO_CAIXA
               ,L.ID_LOTE_ENTRADA
               ,L.DATA_ESTORNO DATA_OPERACAO
               ,'Usuário: ' || L.USUARIO_ESTORNO LINHA_1
               ,'Almoxarifado: ' || A.CODIGO_ALMOXARIFADO ||' - '|| a.nome  LINHA_2
               ,'B.O.: '||L.ID_BOLETIM_OCORRENCIA_DEV LINHA_3
               ,'Cliente: '||C.CODIGO_CLIENTE||'-'||C.RAZAO_SOCIAL LINHA_4
               ,' ' LINHA_5
               ,' ' LINHA_6
               ,'Excluída' status
               ,1 cor
               ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL                 M
               ,KORVA_VEN.PRODUTO                 P
               ,KORVA_PCP.LOTE_ENTRADA_ESTORNO    L
               ,KORVA_MAT.ALMOXARIFADO            A
               ,KORVA_VEN.BOLETIM_OCORRENCIA_DEV  BO
               ,KORVA_FIN.CLIENTE C
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
           AND L.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV(+)
           AND BO.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+)
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           and L.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL

        UNION ALL

        --Excluída Recepção de Produtos
        SELECT 'Excluída - Recepção de Produtos' OPERACAO
               ,L.NUMERO_CAIXA
               ,L.ID_LOTE_ENTRADA
               ,L.DATA_ESTORNO DATA_OPERACAO
               ,'Usuário: ' || L.USUARIO_ESTORNO LINHA_1
               ,'Almoxarifado: ' || A.CODIGO_ALMOXARIFADO ||' - '|| a.nome  LINHA_2
               ,'Recepção Nro.: '||L.Id_Recepcao_Produto LINHA_3
               ,'Fornecedor: '||F.CODIGO_FORNECEDOR||'-'||F.RAZAO_SOCIAL LINHA_4
               ,' ' LINHA_5
               ,' ' LINHA_6
               ,'Excluída' status
               ,1 cor
               ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL                 M
               ,KORVA_VEN.PRODUTO                 P
               ,KORVA_PCP.LOTE_ENTRADA_ESTORNO    L
               ,KORVA_MAT.ALMOXARIFADO            A
               ,KORVA_VEN.Recepcao_Produto        RP
               ,KORVA_MAT.FORNECEDOR              F
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO
           AND L.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO(+)
           AND RP.ID_ENTIDADE = F.ID_ENTIDADE(+)
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           and L.ID_RECEPCAO_PRODUTO IS NOT NULL

        UNION ALL
        --Bloqueio
        SELECT DECODE(H.BLOQUEADO, 1, 'Produção Bloqueada', 'Produção Desbloqueada') OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,H.DATA_OPERACAO
              ,NULL LINHA_1
              ,NULL LINHA_2
              ,'Usuário: ' || H.USUARIO  LINHA_3
              ,NULL LINHA_4
              ,'Setor Responsável: ' || S.CODIGO_SETOR || ' - ' || S.DESCRICAO LINHA_5
              ,DECODE(H.BLOQUEADO, 1,'Motivo Bloqueio: ','Motivo Desbloqueio: ')|| MO.CODIGO_MOTIVO_BLOQUEIO || ' - ' || MO.DESCRICAO LINHA_6
              ,DECODE(H.BLOQUEADO, 1, 'Bloqueada', 'Desbloqueada') status
              ,DECODE(H.BLOQUEADO, 1, 1, 0) cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_PCP.LOTE_ENTRADA               L
              ,KORVA_PCP.HIST_BLOQUEIO_LOTE_ENTRADA H
              ,KORVA_PCP.SETOR_INDUSTRIA            S
              ,KORVA_PCP.MOTIVO_BLOQUEIO            MO
         WHERE H.ID_SETOR_INDUSTRIA = S.ID_SETOR_INDUSTRIA
           AND H.ID_MOTIVO_BLOQUEIO = MO.ID_MOTIVO_BLOQUEIO
           AND L.ID_LOTE_ENTRADA = H.ID_LOTE_ENTRADA
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Recepção com nota fiscal lançada
        SELECT 'Recepção' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,l.data_etiqueta DATA_OPERACAO
              ,'Nota Fiscal: ' || NE.ESPECIE || ' - ' || R.NUMERO_NOTA_ENTRADA || ' - Série: ' || R.SERIE LINHA_1
              ,'Categoria: ' || CNE.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CNE.DESCRICAO LINHA_2
              ,'Fornecedor: ' || ENT.CODIGO_ENTIDADE || ' - ' || ENT.NOME LINHA_3
              ,'Recepção Nro: ' || R.ID_RECEPCAO_PRODUTO LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Recepcionada' status
              ,0 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL               M
              ,KORVA_VEN.PRODUTO                P
              ,KORVA_PCP.LOTE_ENTRADA           L
              ,KORVA_VEN.RECEPCAO_PRODUTO       R
              ,KORVA_MAT.NOTA_ENTRADA           NE
              ,KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE
              ,KORVA_VEN.ENTIDADE               ENT
              ,KORVA_MAT.FORNECEDOR             FORN
              ,KORVA_VEN.ITEM_RECEPCAO_PRODUTO  IR
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_ITEM_RECEPCAO_PRODUTO = IR.ID_ITEM_RECEPCAO_PRODUTO
           AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO
           AND R.ID_ENTIDADE = ENT.ID_ENTIDADE
           AND R.NUMERO_NOTA_ENTRADA = NE.NOTA_ENTRADA
           AND R.SERIE = NE.SERIE
           AND ENT.ID_ENTIDADE = FORN.ID_ENTIDADE
           AND NE.CODIGO_FORNECEDOR = FORN.CODIGO_FORNECEDOR
           AND NE.SEQUENCIAL_CATEGORIA_ENTRADA = CNE.SEQUENCIAL_CATEGORIA_ENTRADA
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Recepção com nota fiscal lançada
        SELECT 'Recepção' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,l.data_etiqueta DATA_OPERACAO
              ,'Nota Fiscal: '  LINHA_1
              ,'Categoria: ' LINHA_2
              ,'Fornecedor: ' || ENT.CODIGO_ENTIDADE || ' - ' || ENT.NOME LINHA_3
              ,'Recepção Nro: ' || R.ID_RECEPCAO_PRODUTO LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Recepcionada' status
              ,0 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL               M
              ,KORVA_VEN.PRODUTO                P
              ,KORVA_PCP.LOTE_ENTRADA           L
              ,KORVA_VEN.RECEPCAO_PRODUTO       R
              ,KORVA_VEN.ENTIDADE               ENT
              ,KORVA_VEN.ITEM_RECEPCAO_PRODUTO  IR
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_ITEM_RECEPCAO_PRODUTO = IR.ID_ITEM_RECEPCAO_PRODUTO
           AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO
           AND R.ID_ENTIDADE = ENT.ID_ENTIDADE
           AND ENT.ID_ENTIDADE = r.id_entidade
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           and r.sequencial_nota_saida is null
           and not exists (select 1
                             from korva_mat.nota_entrada ne
                                 ,korva_mat.fornecedor f
                            where ne.codigo_fornecedor = f.codigo_fornecedor
                              and f.id_entidade = r.id_entidade
                              and ne.nota_entrada = r.numero_nota_entrada
                              and ne.serie = r.serie)

        union all

        SELECT 'Recepção - NFe Cancelada' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,l.data_etiqueta DATA_OPERACAO
              ,'Nota Fiscal: '||NS.NOTA_SAIDA||' Série: '||ns.serie  LINHA_1
              ,'Categoria: '||cp.sequencial_categoria_pedido||' - '||cp.descricao LINHA_2
              ,'Cliente: ' || ENT.CODIGO_ENTIDADE || ' - ' || ENT.NOME LINHA_3
              ,'Recepção Nro: ' || R.ID_RECEPCAO_PRODUTO LINHA_4
              ,'Data Cancelamento: '||ns.data_cancelamento LINHA_5
              ,' ' LINHA_6
              ,'Recepcionada' status
              ,0 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL               M
              ,KORVA_VEN.PRODUTO                P
              ,KORVA_PCP.LOTE_ENTRADA           L
              ,KORVA_VEN.RECEPCAO_PRODUTO       R
              ,KORVA_VEN.ENTIDADE               ENT
              ,KORVA_VEN.ITEM_RECEPCAO_PRODUTO  IR
              ,KORVA_MAT.NOTA_SAIDA NS
              ,KORVA_VEN.CATEGORIA_PEDIDO CP
              ,KORVA_FIN.CLIENTE CL
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_ITEM_RECEPCAO_PRODUTO = IR.ID_ITEM_RECEPCAO_PRODUTO
           AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO
           AND R.ID_ENTIDADE = ENT.ID_ENTIDADE
           AND ENT.ID_ENTIDADE = r.id_entidade
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           and r.sequencial_nota_saida = NS.SEQUENCIAL_NOTA_SAIDA
           AND NS.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND NS.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
           and not exists (select 1
                             from korva_mat.nota_entrada ne
                                 ,korva_mat.fornecedor f
                            where ne.codigo_fornecedor = f.codigo_fornecedor
                              and f.id_entidade = r.id_entidade
                              and ne.nota_entrada = r.numero_nota_entrada
                              and ne.serie = r.serie)

        union all
        --expedicao
        SELECT 'Expedição' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,ITL.DATA_MOVIMENTACAO DATA_OPERACAO
              ,'Pedido Nro: ' || PE.SEQUENCIAL_PEDIDO LINHA_1
              ,'Categoria: ' || CP.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CP.DESCRICAO LINHA_2
              ,'Cliente: ' || PE.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL LINHA_3
              ,' ' LINHA_4
              ,'Usuário: ' || ITL.USUARIO_CRIACAO LINHA_5
              ,' ' LINHA_6
              ,'Expedida' status
              ,0 cor
              ,to_char(itl.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL         M
              ,KORVA_VEN.PRODUTO          P
              ,KORVA_PCP.LOTE_ENTRADA     L
              ,KORVA_VEN.ITEM_PEDIDO_LOTE ITL
              ,KORVA_VEN.ITEM_PEDIDO      IP
              ,KORVA_VEN.PEDIDO           PE
              ,KORVA_VEN.CATEGORIA_PEDIDO CP
              ,KORVA_FIN.CLIENTE          CL
         WHERE L.SEQUENCIAL_PRODUTO       = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL          = M.CODIGO_MATERIAL
           AND L.ID_ITEM_PEDIDO_LOTE      = ITL.ID_ITEM_PEDIDO_LOTE
           AND ITL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
           AND IP.SEQUENCIAL_PEDIDO       = PE.SEQUENCIAL_PEDIDO
           AND PE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND PE.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Faturamento
        SELECT 'Faturamento' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,NVL(NFE.DATA_CRIACAO , PE.DATA_FATURAMENTO) DATA_OPERACAO
              ,'Nota Fiscal: ' || NS.ESPECIE || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE LINHA_1
              ,'Categoria: ' || CP.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CP.DESCRICAO LINHA_2
              ,'Cliente: ' || PE.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL LINHA_3
              ,'Pedido Nro: ' || PE.SEQUENCIAL_PEDIDO LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Vendida' status
              ,2 cor
              ,to_char(itl.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL         M
              ,KORVA_VEN.PRODUTO          P
              ,KORVA_PCP.LOTE_ENTRADA     L
              ,KORVA_VEN.ITEM_PEDIDO_LOTE ITL
              ,KORVA_VEN.ITEM_PEDIDO      IP
              ,KORVA_VEN.PEDIDO           PE
              ,KORVA_VEN.CATEGORIA_PEDIDO CP
              ,KORVA_MAT.NOTA_SAIDA       NS
              ,KORVA_FIN.CLIENTE          CL
              ,KORVA_NFE.NOTA_FISCAL      NFE
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_ITEM_PEDIDO_LOTE = ITL.ID_ITEM_PEDIDO_LOTE
           AND ITL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
           AND IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
           AND PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
           AND PE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND NS.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
           AND NFE.ID_NOTA_FISCAL(+)   = NS.ID_NOTA_FISCAL
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Devolução
        SELECT 'Devolução' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,l.data_etiqueta DATA_OPERACAO
              ,'Nota Fiscal: ' || NE.ESPECIE || ' - ' || NE.NOTA_ENTRADA || ' - Série: ' || NE.SERIE LINHA_1
              ,'Categoria: ' || CNE.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CNE.DESCRICAO LINHA_2
              ,'Cliente: ' || NE.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL LINHA_3
              ,'B.O.: ' || BO.ID_BOLETIM_OCORRENCIA_DEV LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Devolvida' status
              ,0 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL                    M
              ,KORVA_VEN.PRODUTO                     P
              ,KORVA_PCP.LOTE_ENTRADA                L
              ,KORVA_VEN.ITEM_LOTE_DEVOLUCAO         ILD
              ,KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BOI
              ,KORVA_VEN.BOLETIM_OCORRENCIA_DEV      BO
              ,KORVA_MAT.NOTA_ENTRADA                NE
              ,KORVA_MAT.CATEGORIA_NOTA_ENTRADA      CNE
              ,KORVA_FIN.CLIENTE                     CL
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_ITEM_LOTE_DEVOLUCAO = ILD.ID_ITEM_LOTE_DEVOLUCAO
           AND ILD.ID_BOLETIM_OCORRENCIA_DEV_ITEM = BOI.ID_BOLETIM_OCORRENCIA_DEV_ITEM
           AND BOI.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV
           AND BO.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA(+)
           AND NE.SEQUENCIAL_CATEGORIA_ENTRADA = CNE.SEQUENCIAL_CATEGORIA_ENTRADA(+)
           AND NE.CODIGO_CLIENTE = CL.CODIGO_CLIENTE(+)
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Requisição
        SELECT 'Requisição' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,RP.DATA_MOVIMENTO DATA_OPERACAO
              ,'Nro Requisição: ' || RP.ID_REQUISICAO_PRODUTO LINHA_1
              ,'Usuário: ' || RPI.USUARIO LINHA_2
              ,' ' LINHA_3
              ,' ' LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Requisitada' status
              ,2 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL                M
              ,KORVA_VEN.PRODUTO                 P
              ,KORVA_PCP.LOTE_ENTRADA            L
              ,KORVA_VEN.REQUISICAO_PRODUTO_ITEM RPI
              ,KORVA_VEN.REQUISICAO_PRODUTO      RP
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_REQUISICAO_PRODUTO_ITEM = RPI.ID_REQUISICAO_PRODUTO_ITEM
           AND RPI.ID_REQUISICAO_PRODUTO = RP.ID_REQUISICAO_PRODUTO
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Inventário
        SELECT 'Cancelada em Inventário' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,I.DATA_FIM_CONTAGEM DATA_OPERACAO
              ,'Nro Inventário: ' || I.ID_INVENTARIO LINHA_1
              ,'Almoxarifado: ' || ALM.CODIGO_ALMOXARIFADO || ' - ' || ALM.NOME LINHA_2
              ,' ' LINHA_3
              ,' ' LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Cancelada' status
              ,1 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL              M
              ,KORVA_VEN.PRODUTO               P
              ,KORVA_PCP.LOTE_ENTRADA          L
              ,KORVA_PCP.INVENTARIO_CANCELADAS IC
              ,KORVA_PCP.INVENTARIO_PRODUTO    IPDT
              ,KORVA_PCP.INVENTARIO            I
              ,KORVA_MAT.ALMOXARIFADO          ALM
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_LOTE_ENTRADA = IC.ID_LOTE_ENTRADA
           AND IC.ID_INVENTARIO_PRODUTO = IPDT.ID_INVENTARIO_PRODUTO
           AND IPDT.ID_INVENTARIO = I.ID_INVENTARIO
           AND I.CODIGO_ALMOXARIFADO = ALM.CODIGO_ALMOXARIFADO
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Sem Inventário
        SELECT 'Cancelada' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,L.DATA_MOVIMENTACAO_SAIDA DATA_OPERACAO
              ,'Usuário Cancelamento: ' || L.USUARIO_CANCELAMENTO LINHA_1
              ,'Almoxarifado: ' || ALM.CODIGO_ALMOXARIFADO || ' - ' || ALM.NOME LINHA_2
              ,' ' LINHA_3
              ,' ' LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Cancelada' status
              ,1 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL              M
              ,KORVA_VEN.PRODUTO               P
              ,KORVA_PCP.LOTE_ENTRADA          L
              ,KORVA_MAT.ALMOXARIFADO          ALM
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.CODIGO_ALMOXARIFADO = ALM.CODIGO_ALMOXARIFADO
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           AND L.CANCELADO = 1
           AND NOT EXISTS (SELECT 1
                             FROM KORVA_PCP.INVENTARIO_CANCELADAS IC
                            WHERE IC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)
           AND NOT EXISTS (SELECT 1
                             FROM KORVA_PEC.PESAGEM_DESOSSA PD
                                 ,KORVA_PCP.ORDEM_PRODUCAO OP
                            WHERE OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
                              AND PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)

        UNION ALL
        --Armazenagem
        SELECT 'Enviada Para Armazenagem' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,NVL(NFE.DATA_CRIACAO , PE.DATA_FATURAMENTO) + (1/24/60/60) DATA_OPERACAO
              ,'Nota Fiscal: ' || NS.ESPECIE || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE LINHA_1
              ,'Categoria: ' || CP.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CP.DESCRICAO LINHA_2
              ,'Cliente: ' || PE.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL LINHA_3
              ,'Pedido Nro: ' || PE.SEQUENCIAL_PEDIDO LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Armazenada' status
              ,2 cor
              ,to_char(itl.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL         M
              ,KORVA_VEN.PRODUTO          P
              ,KORVA_PCP.LOTE_ENTRADA     L
              ,KORVA_VEN.ITEM_PEDIDO_LOTE ITL
              ,KORVA_VEN.ITEM_PEDIDO      IP
              ,KORVA_VEN.PEDIDO           PE
              ,KORVA_VEN.CATEGORIA_PEDIDO CP
              ,KORVA_MAT.NOTA_SAIDA       NS
              ,KORVA_FIN.CLIENTE          CL
              ,KORVA_NFE.NOTA_FISCAL      NFE
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ITEM_PEDIDO_LOTE_ARMAZENAGEM = ITL.ID_ITEM_PEDIDO_LOTE
           AND ITL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
           AND IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
           AND PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
           AND PE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
           AND NS.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
           AND NFE.ID_NOTA_FISCAL(+) = NS.ID_NOTA_FISCAL
           AND L.ITEM_PEDIDO_LOTE_ARMAZENAGEM IS NOT NULL
           AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL
           AND L.CANCELADO = 0
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        UNION ALL
        --Consumo na O.P.
        SELECT 'Consumo em O.P.' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,PD.DATA_MOVIMENTO DATA_OPERACAO
              ,'O.P.: ' || TP.ID_TABELA_PCP LINHA_1
              ,'Linha de Produção: ' || LPC.ID_LINHA_PRODUCAO || ' - ' || LPC.DESCRICAO LINHA_2
              ,'Descrição: ' || TP.DESCRICAO LINHA_3
              ,'Família: ' || FAM.CODIGO_FAMILIA || ' - ' || FAM.DESCRICAO LINHA_4
              ,'Usuário: '||pd.usuario LINHA_5
              ,'Data Movimentação: '||to_char(l.data_movimentacao_saida,'dd/mm/yyyy hh24:mi:ss') LINHA_6
              ,'Consumida Produção' status
              ,2 cor
              ,to_char(pd.peso,'FM9999.00') peso_operacao
          FROM KORVA_MAT.MATERIAL        M
              ,KORVA_VEN.PRODUTO         P
              ,KORVA_PCP.LOTE_ENTRADA    L
              ,KORVA_PEC.PESAGEM_DESOSSA PD
              ,KORVA_PCP.ORDEM_PRODUCAO  OP
              ,KORVA_PCP.TABELA_PCP      TP
              ,KORVA_PCP.LINHA_PRODUCAO  LPC
              ,KORVA_PCP.FAMILIA         FAM
         WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL
           AND L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA
           AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
           AND OP.ID_TABELA_PCP = TP.ID_TABELA_PCP
           AND TP.ID_LINHA_PRODUCAO = LPC.ID_LINHA_PRODUCAO
           AND TP.ID_FAMILIA = FAM.ID_FAMILIA(+)
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA

        union all

        select tmp.OPERACAO
              ,tmp.NUMERO_CAIXA
              ,tmp.ID_LOTE_ENTRADA
              ,max(tmp.DATA_OPERACAO) DATA_OPERACAO
              ,max(LINHA_1) LINHA_1
              ,max(LINHA_2) LINHA_2
              ,max(LINHA_3) LINHA_3
              ,max(LINHA_4) LINHA_4
              ,max(LINHA_5) LINHA_5
              ,max(LINHA_6) LINHA_6
              ,max(status) status
              ,max(cor) cor
              ,tmp.peso_operacao
          from(
        --Desclassificacao de Quartos
        SELECT 'Desclassificação Quartos' OPERACAO
              ,L.NUMERO_CAIXA
              ,L.ID_LOTE_ENTRADA
              ,trunc(H.DATA_DESCLASSIFICACAO)  DATA_OPERACAO
              ,decode(rownum , 1, 'Motivo - ' || M.DESCRICAO, '' ) LINHA_1
              ,decode(rownum , 2, 'Motivo - ' || M.DESCRICAO, '' )  LINHA_2
              ,decode(rownum , 3, 'Motivo - ' || M.DESCRICAO, '' ) LINHA_3
              ,decode(rownum , 4, 'Motivo - ' || M.DESCRICAO, '' ) LINHA_4
              ,decode(rownum , 5, 'Motivo - ' || M.DESCRICAO, '' ) LINHA_5
              ,decode(rownum , 6, 'Motivo - ' || M.DESCRICAO, '' ) LINHA_6
              ,'Quarto Desclassificado' status
              ,2 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
          FROM KORVA_PCP.LOTE_ENTRADA    L
              ,KORVA_PCP.HISTORICO_ANOMALIA_QUARTOS H
              ,KORVA_PEC.MOTIVO_DESCLASSIFICACAO M
         WHERE H.ID_LOTE_ENTRADA  = L.ID_LOTE_ENTRADA
           AND M.SIGLA            = H.MOTIVO_DESCLASSIFICACAO
           AND L.NUMERO_CAIXA = :NUMERO_CAIXA
           ) tmp
           group by tmp.OPERACAO ,
                    tmp.NUMERO_CAIXA ,
                    tmp.ID_LOTE_ENTRADA,
                    tmp.peso_operacao

           UNION ALL

           SELECT 'Integração' OPERACAO
               ,l.numero_caixa
               ,l.id_lote_entrada
               ,l.data_etiqueta data_operacao
               ,'Usuário Importação: ' || l.usuario_criacao LINHA_1
              ,'Almoxarifado: ' || a.codigo_almoxarifado || ' - ' || a.nome LINHA_2
              ,' '  LINHA_3
              ,' '  LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Integrada' status
              ,0 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
           FROM KORVA_PCP.LOTE_ENTRADA L
               ,korva_mat.almoxarifado a
          WHERE L.Codigo_Almoxarifado = a.codigo_almoxarifado
            AND L.NUMERO_CAIXA = :NUMERO_CAIXA
            and l.id_item_recepcao_produto is null
            and l.id_item_lote_devolucao is null
            and l.id_item_tabela_pcp is null
            and l.id_tabela_pcp is null
            and l.id_parametro_lote is null


           union all

         SELECT 'Produção' OPERACAO
               ,l.numero_caixa
               ,l.id_lote_entrada
               ,l.data_etiqueta data_operacao
               ,'O.P.: ' || TP.ID_TABELA_PCP LINHA_1
              ,'Linha de Produção: ' || LPC.ID_LINHA_PRODUCAO || ' - ' || LPC.DESCRICAO LINHA_2
              ,'Descrição: ' || TP.DESCRICAO LINHA_3
              ,'Família: ' || FAM.CODIGO_FAMILIA || ' - ' || FAM.DESCRICAO LINHA_4
              ,' ' LINHA_5
              ,' ' LINHA_6
              ,'Produzida' status
              ,0 cor
              ,to_char(l.peso,'FM9999.00') peso_operacao
           FROM KORVA_PCP.LOTE_ENTRADA L
               ,KORVA_PCP.TABELA_PCP TP
               ,KORVA_PCP.LINHA_PRODUCAO LPC
               ,KORVA_PCP.FAMILIA FAM
          WHERE L.ID_TABELA_PCP = TP.ID_TABELA_PCP
            AND TP.ID_LINHA_PRODUCAO = LPC.ID_LINHA_PRODUCAO
            AND TP.ID_FAMILIA = FAM.ID_FAMILIA(+)
            AND L.NUMERO_CAIXA = :NUMERO_CAIXA
            and l.id_item_recepcao_produto is null
            and l.id_item_lote_devolucao is null

             UNION ALL

          SELECT 'Reclassificação' OPERACAO
               ,le.numero_caixa
               ,le.id_lote_entrada
               ,NVL(TP.DATA_FECHAMENTO, TP.DATA ) data_operacao
               ,'Transformação Loja: ' || TP.ID_TRANSFORMACAO_PRODUTO  LINHA_1
              ,'Almoxarifado Destino: ' || AL.CODIGO_ALMOXARIFADO  || ' - ' || AL.NOME LINHA_2
              ,'Produto Destino: ' || P.CODIGO_PRODUTO  || ' - ' || substr (P.DESCRICAO , 1 , 60 ) LINHA_3
              , ' ' LINHA_4
              ,'Quantidade de Peças: ' || TPI.QUANTIDADE_CONFERIDA LINHA_5
              ,' ' LINHA_6
              ,'Reclassificado' status
              ,0 cor
              ,to_char(le.peso,'FM9999.00') peso_operacao
        FROM KORVA_PCP.TRANSFORMACAO_PRODUTO       TP
             ,KORVA_PCP.TRANSFORMACAO_PRODUTO_ITEM TPI
             ,KORVA_PCP.LOTE_ENTRADA               LE
             ,KORVA_VEN.PRODUTO                    P
             ,KORVA_MAT.ALMOXARIFADO               AL
       WHERE P.SEQUENCIAL_PRODUTO         = TP.PRODUTO_ORIGEM
         AND LE.ID_LOTE_ENTRADA           = TPI.ID_LOTE_ENTRADA
         AND TPI.ID_TRANSFORMACAO_PRODUTO = TP.ID_TRANSFORMACAO_PRODUTO
         AND AL.CODIGO_ALMOXARIFADO       = TP.ALMOXARIFADO_DESTINO
         AND LE.NUMERO_CAIXA              = :NUMERO_CAIXA
           ) X
 GROUP BY X.ID_LOTE_ENTRADA
         ,X.OPERACAO
         ,X.DATA_OPERACAO
         ,X.LINHA_1
         ,X.LINHA_2
         ,X.LINHA_3
         ,X.LINHA_4
         ,X.LINHA_5
         ,X.LINHA_6
         ,x.status
         ,x.cor
         ,x.peso_operacao
 ORDER BY X.DATA_OPERACAO
         ,X.ID_LOTE_ENTRADA
) T ORDER BY SEQUENCIA_OPERACAO DESC