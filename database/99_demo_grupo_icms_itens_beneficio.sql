-- Demo tax benefits: ICMS history entries, formulas, substitution fields and the benefits of
-- the demo items.
INSERT INTO orbex_fis.historico_icms
  (id_historico_icms, descricao, tipo, estorno, codigo_subitem, descricao_fundamentacao_legal) VALUES
  (1, 'Crédito presumido carne bovina', 'C', 0, '2.1', 'Decreto 11.803/2005, art. 1º'),
  (2, 'Estorno de crédito presumido', 'D', 1, '2.2', 'Decreto 11.803/2005, art. 2º'),
  (3, 'Dedução benefício isenção', 'E', 0, '3.1', 'RICMS, anexo I');

INSERT INTO orbex_ven.formula_beneficio_fiscal (beneficio_fiscal, uf, formula) VALUES
  ('CP', 'MS', 'VALOR_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / ALIQUOTA_ICMS'),
  ('CP', '*',  'BASE_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / 100'),
  ('ID', '*',  'BASE_ICMS * ALIQUOTA_BENEFICIO_FISCAL / 100');

INSERT INTO orbex_ven.variavel_dados_inf_efd (beneficio_fiscal, campo, significado) VALUES
  ('CP', '#VALOR_CREDITO#', 'Valor do crédito presumido'),
  ('CP', '#DECRETO#', 'Decreto do benefício'),
  ('ID', '#VALOR_ISENTO#', 'Valor isento ou diferido'),
  ('ID', '#RESOLUCAO#', 'Resolução SEFAZ nº 33');

INSERT INTO orbex_ven.grupo_icms_beneficio_fiscal
  (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, beneficio_fiscal, codigo_empresa, uf,
   aliquota_credito_presumido, aliquota_retencao, decreto, aliquota_custo_icms, codigo_ajuste,
   codigo_ajuste_apuracao, id_historico_icms, observacao, gerar_titulo_pagar_retencao,
   aliquota_beneficio_fiscal, reducao_beneficio_fiscal, possui_resolucao_sefaz_33) VALUES
  (501, 910, 'CP', 1, 'MS', 7, 0, 'Decreto 11.803/2005', 3, 'MS10000001', 'MS020001', 1,
   'Crédito presumido de #VALOR_CREDITO# conforme #DECRETO#', 0, NULL, NULL, 0),
  (502, 911, 'CP', 1, 'MS', 5, 0, 'Decreto 11.803/2005', 0, 'MS10000002', 'MS020002', 1,
   'Crédito presumido conforme Decreto 11.803/2005', 0, NULL, NULL, 0);
