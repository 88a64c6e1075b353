-- Demo rows of the ICMS tax groups: regions, countries, the tax situations the item rules
-- treat specially, DIEF operations, fuel ad rem values, and three groups whose items use
-- the substitution codes ("010", "060", "070", "110", "170"), the single-phase codes and
-- aggregated taxes. Rows of tables other modules share are added only when their key is free.
INSERT INTO orbex_fis.pais (id_pais, codigo_pais, nome) VALUES
  (1, '55', 'Brasil'),
  (2, '595', 'Paraguai')
ON CONFLICT DO NOTHING;
UPDATE orbex_fis.empresa SET id_pais = 1 WHERE id_pais IS NULL;
UPDATE orbex_fis.empresa SET deduz_icms_pis = 1, deduz_icms_cofins = 1, deduz_fecp_base_pis = 0,
                             deduz_fecp_base_cofins = 0
 WHERE codigo_empresa = 1;
UPDATE orbex.config_orbex SET codigo_pais_empresa = 1058 WHERE codigo_pais_empresa IS NULL;

INSERT INTO orbex_fis.regiao_uf (codigo_regiao_uf, descricao) VALUES
  ('DE', 'Dentro do estado'),
  ('FE', 'Fora do estado'),
  ('EX', 'Exterior'),
  ('SP', 'São Paulo'),
  ('GO', 'Goiás'),
  ('MT', 'Mato Grosso')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.situacao_tributaria
  (codigo_situacao_tributaria, descricao, substituicao_tributaria, diferimento, tributacao_monofasica) VALUES
  ('002', 'Tributação monofásica própria sobre combustíveis', 0, 0, 1),
  ('053', 'Tributação monofásica sobre combustíveis com recolhimento diferido', 0, 1, 1),
  ('061', 'Tributação monofásica sobre combustíveis cobrada anteriormente', 0, 0, 1),
  ('070', 'Com redução de base de cálculo e cobrança do ICMS por substituição tributária', 1, 0, 0),
  ('110', 'Estrangeira - tributada e com cobrança do ICMS por substituição tributária', 1, 0, 0),
  ('170', 'Estrangeira - com redução de base e cobrança do ICMS por substituição tributária', 1, 0, 0)
ON CONFLICT DO NOTHING;
-- Reduction type: 1 none allowed beyond the rate, 0 no reduction, 2 and 3 with exempt
-- discount; taxation type 2 (exempt, not taxed) forces a rate of 0.
UPDATE orbex_fis.situacao_tributaria SET codigo_tipo_reducao = 0, codigo_tipo_tributacao = 1
 WHERE codigo_situacao_tributaria IN ('000', '010', '060', '090', '110');
UPDATE orbex_fis.situacao_tributaria SET codigo_tipo_reducao = 2, codigo_tipo_tributacao = 1
 WHERE codigo_situacao_tributaria IN ('020', '070', '170', '051');
UPDATE orbex_fis.situacao_tributaria SET codigo_tipo_reducao = 3, codigo_tipo_tributacao = 2
 WHERE codigo_situacao_tributaria IN ('040', '041');
UPDATE orbex_fis.situacao_tributaria SET codigo_tipo_reducao = 1, codigo_tipo_tributacao = 1
 WHERE codigo_situacao_tributaria IN ('002', '015', '053', '061', '102');

UPDATE orbex_fis.tipo_imposto SET saida = 1 WHERE codigo_tipo_imposto IN (1, 2, 3, 4);
INSERT INTO orbex_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada, saida) VALUES
  (30, 'FECP - Fundo de Combate à Pobreza', 0, 1),
  (31, 'FETHAB', 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_fis.pais_tipo_imposto (id_pais, codigo_tipo_imposto)
  SELECT 1, t.codigo_tipo_imposto FROM orbex_fis.tipo_imposto t WHERE t.saida = 1
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.op_st_dief_saida (codigo, descricao) VALUES
  (1, 'Saída com ICMS ST destacado na nota fiscal'),
  (2, 'Saída sem destaque - ST recolhida anteriormente'),
  (3, 'Saída sem destaque - ST por regime especial'),
  (4, 'Saída sem destaque - outras')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.combustiveis_trib_monofasic
  (id_combustivel, descricao, adrem_icms, unidade_tributavel, inicio_vigencia, fim_vigencia) VALUES
  (1, 'Óleo diesel', 1.0635, 'L', to_date('01/01/2024', 'DD/MM/YYYY'), NULL),
  (2, 'Gasolina', 1.3721, 'L', to_date('01/01/2024', 'DD/MM/YYYY'), NULL),
  (3, 'GLP (kg)', 1.2571, 'KG', to_date('01/01/2024', 'DD/MM/YYYY'), NULL),
  (4, 'Gasolina (tabela antiga)', 1.2200, 'L', to_date('01/06/2023', 'DD/MM/YYYY'), to_date('31/12/2023', 'DD/MM/YYYY'))
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (5101, 'Venda de produção do estabelecimento'),
  (6101, 'Venda de produção do estabelecimento - fora do estado'),
  (5405, 'Venda de mercadoria com ST retida anteriormente'),
  (5656, 'Venda de combustível adquirido de terceiros'),
  (7101, 'Venda de produção do estabelecimento - exportação')
ON CONFLICT DO NOTHING;
UPDATE orbex_mat.natureza_operacao SET operacao = 'S', tipo_natureza = 'DE'
 WHERE codigo_natureza_operacao = 5405;
UPDATE orbex_mat.natureza_operacao SET operacao = 'S'
 WHERE codigo_natureza_operacao IN (5101, 6101, 5656, 7101) AND operacao IS NULL;

-- Groups: meat sales (with every substitution code and aggregated taxes), fuels
-- (single-phase codes) and one still without items.
INSERT INTO orbex_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES
  (910, 10, 'Venda de carne bovina'),
  (920, 20, 'Combustíveis da frota'),
  (930, 30, 'Subprodutos (sem regras)')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ven.item_grupo_icms
  (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
   codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, reducao, observacao,
   gera_comissao, gera_contas_receber, gera_saida_estoque, margem_lucro, reducao_substituicao,
   icms_interno, anulacao_proporcional, aliquota_interna_dest_difal, aliq_int_reducao_dest_difal,
   tipo_fundo_pobreza_difal, aliquota_fundo_pobreza_difal, calcula_icmsst_retido_ant,
   aliquota_destino, adremicmsret, tipo_documento_icmsst_antec, forma_difal_nao_contribuinte,
   forma_difal_consumidor_final, motredadrem, desconto_suframa, icms_diferido)
VALUES
  (910, 910, 'DE', 1, 5101, '000', 17, 0, 'Venda interna de carne com ICMS integral',
   1, 1, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (911, 910, 'FE', 1, 6101, '010', 12, 0, 'Venda interestadual com ST; MVA 30%',
   1, 1, 1, 30, 0, 17, 0, 17, 0, 'G', 2, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (912, 910, 'DE', 1, 5405, '060', 0, 0, 'ST cobrada anteriormente',
   1, 1, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 1, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (913, 910, 'SP', 1, 6101, '070', 12, 41.67, 'Redução de base e ST para São Paulo',
   1, 1, 1, 25, 0, 18, 0, 18, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (914, 910, 'EX', 2, 7101, '110', 4, 0, 'Mercadoria estrangeira com ST',
   0, 1, 1, 20, 0, 17, 0, 17, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (915, 910, 'GO', 2, 6101, '170', 12, 10, 'Estrangeira com redução e ST para Goiás',
   0, 1, 1, 20, 0, 19, 0, 19, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (916, 910, 'MT', NULL, 6101, '040', 0, 0, 'Isenta, sem categoria de pedido',
   0, 0, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (920, 920, 'DE', 3, 5656, '002', 1.0635, 0, 'Diesel: ICMS monofásico ad rem',
   0, 0, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (921, 920, 'FE', 3, 5656, '015', 1.3721, 0, 'Gasolina com retenção',
   0, 0, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 0, 0.3333, 0, 'G', 'U', 'N', 9, 0, 0),
  (922, 920, 'GO', 3, 5656, '053', 1.3721, 0, 'Gasolina com recolhimento diferido',
   0, 0, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 0, 0, 0, 'G', 'U', 'N', 9, 0, 0),
  (923, 920, 'MT', 3, 5656, '061', 0, 0, 'Diesel cobrado anteriormente',
   0, 0, 1, 0, 0, 0, 0, 0, 0, 'G', 0, 0, 0, 1.0635, 'G', 'U', 'N', 9, 0, 0)
ON CONFLICT DO NOTHING;

-- Every other flag and rate of the demo items starts as a new item does.
UPDATE orbex_ven.item_grupo_icms SET
  regime_ricms_decreto_49113 = coalesce(regime_ricms_decreto_49113, 0),
  gerar_titulo_pagar_retencao = coalesce(gerar_titulo_pagar_retencao, 0),
  aliquota_retencao = coalesce(aliquota_retencao, 0),
  iva = coalesce(iva, 0), icms_interno_destino = coalesce(icms_interno_destino, 0),
  icms_operacao = coalesce(icms_operacao, 0),
  gerar_titulo_pagar_icmsst_ant = coalesce(gerar_titulo_pagar_icmsst_ant, 0),
  desconta_icms_isento = coalesce(desconta_icms_isento, 0),
  aliquota_desconto_icms_isento = coalesce(aliquota_desconto_icms_isento, 0),
  agregar_ipi_icms = coalesce(agregar_ipi_icms, 0),
  reducao_st_antecipado = coalesce(reducao_st_antecipado, 0),
  aliquota_credito_presumido_mt = coalesce(aliquota_credito_presumido_mt, 0),
  aliquota_desoneracao_beneficio = coalesce(aliquota_desoneracao_beneficio, 0),
  aliquota_fundersul = coalesce(aliquota_fundersul, 0),
  gerar_titulo_pagar_fundersul = coalesce(gerar_titulo_pagar_fundersul, 0),
  possui_excec_simples_nacional = coalesce(possui_excec_simples_nacional, 0),
  calcula_icmsst_retido_ssn = coalesce(calcula_icmsst_retido_ssn, 0),
  calcula_icmsst_retido_ssc = coalesce(calcula_icmsst_retido_ssc, 0),
  icms_diferido_simples_nacional = coalesce(icms_diferido_simples_nacional, 0),
  icms_diferido_consumidor_final = coalesce(icms_diferido_consumidor_final, 0),
  possui_excecao_base_pis_cofins = coalesce(possui_excecao_base_pis_cofins, 0),
  deduz_icms_base_pis = coalesce(deduz_icms_base_pis, 0),
  deduz_icms_base_cofins = coalesce(deduz_icms_base_cofins, 0),
  deduz_fecp_base_pis = coalesce(deduz_fecp_base_pis, 0),
  deduz_fecp_base_cofins = coalesce(deduz_fecp_base_cofins, 0),
  aliquota_fundeinfra = coalesce(aliquota_fundeinfra, 0),
  nao_utilizar_pauta_icms = coalesce(nao_utilizar_pauta_icms, 0),
  nao_utilizar_pauta_icms_st = coalesce(nao_utilizar_pauta_icms_st, 0)
 WHERE sequencial_grupo_icms IN (910, 920);

-- Aggregated taxes of the interstate sale and of the diesel rule.
INSERT INTO orbex_ven.item_grupo_icms_imposto
  (id_item_grupo_icms_imposto, sequencial_item_grupo_icms, codigo_tipo_imposto, aliquota, ordem, formula,
   formula_devolucao) VALUES
  (910, 911, 30, 2, 1, 'BASE_ICMS * ALIQUOTA / 100', 'BASE_ICMS * ALIQUOTA / 100'),
  (911, 911, 3, 1.65, 2, 'VALOR_TOTAL * ALIQUOTA / 100', NULL),
  (920, 920, 31, 0.5, 1, 'QUANTIDADE * ALIQUOTA', NULL)
ON CONFLICT DO NOTHING;

-- A group for the printed check list's odd rows: an item without order category, one whose
-- tax situation is not registered, an aggregated tax of an unregistered type and a long
-- observation.
INSERT INTO orbex_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES
  (940, 40, 'Revenda de miúdos')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_ven.item_grupo_icms
  (sequencial_item_grupo_icms, sequencial_grupo_icms, destino, sequencial_categoria_pedido,
   codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, reducao, observacao,
   gera_comissao, gera_contas_receber, gera_saida_estoque)
VALUES
  (940, 940, 'DE', 1, 5101, '000', 18, 0,
   'Miúdos vendidos dentro do estado com ICMS integral. A base de cálculo é o valor da operação, '
   || 'incluídos o frete e o seguro cobrados do destinatário e as demais despesas acessórias; '
   || 'o destaque acompanha cada nota fiscal. Fim da observação.',
   1, 0, 1),
  (941, 940, 'DE', NULL, 5405, '060', 0, 0, 'Sem categoria de pedido', 0, 1, 0),
  (942, 940, 'FE', 2, 6101, '999', 12, 5.5, 'Situação tributária não cadastrada', 1, 1, 1)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_ven.item_grupo_icms_imposto
  (id_item_grupo_icms_imposto, sequencial_item_grupo_icms, codigo_tipo_imposto, aliquota, ordem) VALUES
  (940, 942, 30, 2, 1),
  (941, 942, 99, 0.75, 2)
ON CONFLICT DO NOTHING;
