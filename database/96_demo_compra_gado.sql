-- Demo rows for the cattle purchase parameters: natures of operation (CFOP), entry
-- categories, accounts, tax types, title species, indexes, units, carcass tables and the
-- parameter row of company 1. Rows of tables other modules share are added only when
-- their key is free.
UPDATE orbex_ven.entidade SET nome = razao_social WHERE nome IS NULL;
UPDATE orbex_ven.layout_exp SET codigo_empresa = 1 WHERE codigo_empresa IS NULL;
INSERT INTO orbex_ven.layout_exp (id_layout_exp, descricao, ativo, codigo_empresa) VALUES
  (10, 'Etiqueta carcaça 100x80 mm', 1, 1),
  (11, 'Etiqueta identificação do animal', 1, 1),
  (12, 'Etiqueta rastreabilidade do couro', 1, 1),
  (13, 'Etiqueta classificação de carcaça', 1, 1),
  (14, 'Etiqueta carcaça Goiás', 1, 2)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (1101, 'Compra para industrialização'),
  (2101, 'Compra para industrialização - fora do estado'),
  (1151, 'Transferência para industrialização'),
  (2151, 'Transferência para industrialização - fora do estado'),
  (5201, 'Devolução de compra para industrialização'),
  (6201, 'Devolução de compra para industrialização - fora do estado'),
  (1949, 'Outra entrada de mercadoria não especificada')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, nota_complemento) VALUES
  (1, 'Compra de gado a prazo', 1, 0),
  (2, 'Compra de gado à vista', 1, 0),
  (3, 'Complemento de preço de gado', 1, 1),
  (4, 'Devolução de compra de gado', 1, 0),
  (5, 'Compra de gado (categoria antiga)', 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.unidade_medida (codigo_unidade_medida, descricao, visivel_faturamento_entrada) VALUES
  ('CB', 'Cabeça', 1),
  ('KG', 'Quilograma', 1),
  ('@', 'Arroba', 1),
  ('UN', 'Unidade', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (1, 'Câmara fria 1 - carcaças', 1),
  (2, 'Expedição', 1),
  (3, 'Câmara fria - Goiás', 2)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao) VALUES
  (1, 'Entrada de gado para abate', 'E'),
  (2, 'Entrada de matéria-prima', 'E'),
  (3, 'Saída de matéria-prima', 'S'),
  (4, 'Devolução de matéria-prima', 'S'),
  (5, 'Reclassificação de matéria-prima - entrada', 'E'),
  (6, 'Reclassificação de matéria-prima - saída', 'S')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.integracao_api (id_integracao_api, nome) VALUES
  (1, 'Classificação automática por imagem 3D'),
  (2, 'Tipificação por câmera de carcaça')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_mat.estado (uf, nome, imprime_gta_nota) VALUES
  ('GO', 'Goiás', 1), ('MG', 'Minas Gerais', 0), ('MS', 'Mato Grosso do Sul', 1),
  ('MT', 'Mato Grosso', 1), ('PR', 'Paraná', 0), ('RS', 'Rio Grande do Sul', 0),
  ('SP', 'São Paulo', 0), ('TO', 'Tocantins', NULL)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
  (1, 'Receitas', 'R'),
  (2, 'Despesas operacionais', 'D'),
  (3, 'Investimentos', 'I')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) VALUES
  (11306, 'Adiantamento a fornecedores de gado', 3, 1, 1),
  (11307, 'ICMS a recuperar - adiantamento de gado', 3, 1, 1),
  (11501, 'Transferências entre filiais', 3, 1, 1),
  (21101, 'Fornecedores de gado', 1, 1, 1),
  (21305, 'Funrural a recolher', 1, 1, 1),
  (21399, 'Conta antiga de compra de gado', 1, 0, 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
  (101, 'Compra de gado', 1),
  (102, 'Abate', 1),
  (103, 'Desossa', 1),
  (199, 'Recria (desativado)', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.tipo_imposto (codigo_tipo_imposto, descricao, entrada) VALUES
  (1, 'ICMS', 1), (2, 'IPI', 1), (3, 'PIS', 1), (4, 'COFINS', 1),
  (10, 'Funrural', 1),
  (11, 'Contribuição previdenciária rural', 1),
  (12, 'GILRAT', 1),
  (13, 'SENAR', 1),
  (14, 'Fundepec', 1),
  (15, 'Fundeinfra', 1),
  (16, 'Fundesa', 1),
  (20, 'ISS retido', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.historico (id_historico, codigo_historico, descricao) VALUES
  (1, 101, 'Adiantamento a fornecedor de gado'),
  (2, 102, 'Pagamento de compra de gado'),
  (3, 201, 'Ressarcimento de produtor rural')
ON CONFLICT DO NOTHING;

-- Company 2 is a branch of company 1 and uses its chart of accounts.
INSERT INTO orbex_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.conta_contabil
  (codigo_conta_contabil, conta, descricao, classificacao, codigo_empresa, codigo_conta_pai, ativa) VALUES
  (1, 1, 'Ativo', '1', 1, NULL, 1),
  (2, 113, 'Adiantamentos', '1.1.3', 1, 1, 1),
  (3, 11306, 'Adiantamento a fornecedores de gado', '1.1.3.06', 1, 2, 1),
  (4, 11307, 'ICMS a recuperar - adiantamento de gado', '1.1.3.07', 1, 2, 1),
  (5, 11501, 'Transferências entre filiais', '1.1.5.01', 1, 1, 1),
  (6, 2, 'Passivo', '2', 1, NULL, 1),
  (7, 21101, 'Fornecedores de gado', '2.1.1.01', 1, 6, 1),
  (8, 21305, 'Funrural a recolher', '2.1.3.05', 1, 6, 1),
  (9, 41201, 'Ressarcimento a produtores', '4.1.2.01', 1, NULL, 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fis.parametro_contabil (nome, valor_n) VALUES
  ('p$_visualiza_historico_titulo_pagar', 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
  (1, 'DP', 'Duplicata'),
  (2, 'NF', 'Nota fiscal'),
  (3, 'TR', 'Transferência entre filiais'),
  (4, 'RS', 'Ressarcimento'),
  (5, 'AD', 'Adiantamento'),
  (6, 'NC', 'Nota de crédito (não contabiliza)')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fin.indice (codigo_indice, descricao, tipo, cifra) VALUES
  (1, 'Real', 'M', 'R$'),
  (2, 'Dólar americano', 'M', 'US$'),
  (3, 'UPF/RS', 'I', NULL),
  (4, 'UFERMS', 'I', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_fin.cotacao_indice (codigo_indice, data, valor) VALUES
  (1, to_date('01/01/2000', 'DD/MM/YYYY'), 1),
  (2, to_date('01/11/2026', 'DD/MM/YYYY'), 5.38),
  (2, to_date('01/12/2026', 'DD/MM/YYYY'), 5.45),
  (3, to_date('01/01/2026', 'DD/MM/YYYY'), 27.2393),
  (4, to_date('01/01/2026', 'DD/MM/YYYY'), 53.08)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao) VALUES
  (1, 'Pagamento liberado'),
  (2, 'Aguardando conferência do acerto')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES
  (1, 'Cobrança bancária', 'CO'),
  (2, 'Carteira', 'CA'),
  (3, 'Cheque pré-datado', 'CH'),
  (4, 'À vista', 'AV')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_fin.banco (codigo_banco, nome, sequencial_conta_corrente) VALUES
  (1, 'Banco do Brasil S.A.', 1),
  (341, 'Itaú Unibanco S.A.', 2),
  (237, 'Banco Bradesco S.A.', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (1, 1, '2891-1', 'Campo Grande - Centro'),
  (2, 341, '0432', 'Campo Grande - Afonso Pena')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_fin.conta_corrente
  (sequencial_conta_corrente, numero_conta, nome, codigo_banco, sequencial_agencia, codigo_empresa) VALUES
  (1, 452301, 'BB - Movimento compra de gado', 1, 1, 1),
  (2, 98120, 'Itaú - Ressarcimentos', 341, 2, 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.ocorrencia (codigo_ocorrencia, descricao, tipo, deduzir_acerto) VALUES
  (1, 'Desconto TFSA', 'D', 1),
  (2, 'Devolução de produtor pessoa física', 'D', 1),
  (3, 'Bonificação por qualidade', 'C', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria) VALUES
  (1, 'Câmara fria', 0),
  (2, 'Graxaria', 1),
  (3, 'Sequestro sanitário', 0),
  (4, 'Morte no curral', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
  (1, 'Padrão'),
  (2, 'Exportação'),
  (3, 'Mercado interno'),
  (4, 'Condenada')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES
  ('IDA', 'Idade divergente da D.I.A.', 1),
  ('SEX', 'Sexo divergente da D.I.A.', 1),
  ('BRI', 'Brinco ilegível', 1),
  ('CAN', 'Contusão na canaleta', NULL),
  ('ANT', 'Motivo antigo', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.grupo_especie (id_grupo_especie, descricao) VALUES
  (1, 'Bovinos machos'),
  (2, 'Bovinos fêmeas')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie, ativo) VALUES
  (1, 'Boi', 1, 1),
  (2, 'Vaca', 2, 1),
  (3, 'Novilha', 2, 1),
  (4, 'Novilho precoce', 1, 1),
  (5, 'Touro', 1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, municipio, uf) VALUES
  (1, 'Fazenda Santa Rita', 1, 'Ribas do Rio Pardo', 'MS'),
  (2, 'Fazenda Boa Vista', 2, 'Rio Verde', 'GO'),
  (3, 'Fazenda Três Irmãos', 3, 'Cáceres', 'MT')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES
  (900, 900, 'Compra de gado bovino em pé')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ven.produto (sequencial_produto, codigo_produto, descricao, produto_cupim, id_especie_gado_cupim) VALUES
  (900, '100901', 'Cupim bovino resfriado', 1, 1),
  (901, '100902', 'Cupim bovino congelado', 0, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, pesagem_item_recebimento) VALUES
  (1, 'Abate de bovinos', 1, 1),
  (2, 'Desossa', 1, 0),
  (3, 'Abate de bovinos - Goiás', 2, 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_rh.funcionario (id_funcionario, nome, username, situacao, id_entidade, permite_valor_adicional_frete) VALUES
  (1, 'Comprador de gado', 'COMPRAS', 'A', 1, 1),
  (2, 'Gerente fiscal', 'GERENTE', 'A', 2, 0),
  (3, 'Balanceiro', NULL, 'A', 3, 0),
  (4, 'Ex-comprador', 'ANTIGO', 'D', 4, 0)
ON CONFLICT DO NOTHING;
UPDATE orbex_mat.categoria_nota_entrada SET visibilidade = 'F', imprime_nota_devolucao = 1
 WHERE sequencial_categoria_entrada IN (1, 2, 3, 4) AND visibilidade IS NULL;

INSERT INTO orbex_mat.fornecedor (codigo_fornecedor, razao_social, situacao) VALUES
  (1, 'Cooperativa dos Pecuaristas de Ribas Ltda', 'A'),
  (2, 'Leilões Pantanal Ltda', 'A'),
  (3, 'Transportadora Boiadeira (inativa)', 'I')
ON CONFLICT DO NOTHING;

-- Parameters of company 1: cattle bought in Mato Grosso do Sul, Funrural withheld at
-- 1.5% (individuals) and 2.05% (companies), carcass traceability with ear tags.
INSERT INTO orbex_pec.parametros (codigo_empresa) VALUES (1);
UPDATE orbex_pec.parametros SET
  empenho_transferencia = 11501,
  natureza_transf_fora_uf = 2151,
  pesagem_recebimento = 1,
  itens_compra_automatico = 1,
  pecuarista_ordem_recebimento = 1,
  propriedade_ordem_recebimento = 1,
  obrigatorio_fechar_rec_gado = 1,
  valida_oc_mesmo_curral = 0,
  tipo_formulario_relatorio_sif = 'P',
  imprime_imposto_livros = 1,
  aprovacao_ordem_compra = 1,
  dias_limite_abate = 30,
  funcao = 'Comprador',
  impr_frete_comiss_despesa_gta = 1,
  modelo_npr = '1',
  observacao_npr = 'Nota promissória rural vinculada ao contrato de compra de gado.',
  layout_acerto = 'A',
  obrigatorio_entrada_veiculo = 1,
  ativa_alcada_compra = 0,
  objeto_custo_faturamento = 101,
  imprime_pauta_nota = 0,
  serie = '1',
  imprime_data_entrada_nota = 1,
  itens_recebido_automatico = 0,
  data_entrada_inferior_saida = 0,
  utiliza_motivo_reclassificacao = 1,
  obrigatorio_desc_adiantamento = 0,
  imprime_inss = 1,
  gera_icms_nfp = 0,
  unidade_medida_nota_entrada = 'CB',
  utiliza_desconto_default_preco = 1,
  perc_desconto_acerto_preco = 3,
  utiliza_validade_oc = 1,
  dias_validade_oc = 15,
  bloq_negociacao_oc_aprovada = 1,
  imprime_valor_funrural_nota = 1,
  imprime_adiantamento_grupo_fat = 0,
  agrupar_itens_valor_unitario = 0,
  empenho_funrural = 21305,
  utiliza_aliquota_desconto = 0,
  digita_funrural_ordem_compra = 0,
  funrural_pessoa_fisica = 1.5,
  funrural_pessoa_juridica = 2.05,
  descricao_funrural = 'Funrural',
  destaca_funrural_nota = 1,
  tipo_imposto_funrural = 10,
  observacao_funrural_folha = 'Produtor optante pela contribuição sobre a folha de pagamento (Lei 13.606/2018).',
  observacao_funrural_receita = 'Contribuição incidente sobre a receita bruta da comercialização da produção rural.',
  funrural_pf_gilral = 0.1,
  funrural_pf_contribuicao = 1.2,
  funrural_pf_senar = 0.2,
  funrural_pj_gilral = 0.1,
  funrural_pj_contribuicao = 1.7,
  funrural_pj_senar = 0.25,
  tipo_imposto_contribuicao_prev = 11,
  tipo_imposto_gilrat = 12,
  tipo_imposto_senar = 13,
  modo_nota_produtor_obs = 'R',
  tfsa_utiliza = 1,
  tfsa_codigo_ocorrencia = 1,
  tfsa_codigo_indice = 4,
  descontar_fundepec = 0,
  descricao_campo_fundepec = 'Fundepec',
  tipo_imposto_fundepec = 14,
  fundesa_calcular = 1,
  fundesa_codigo_tipo_imposto = 16,
  fundesa_codigo_indice = 3,
  descontar_fundeinfra = 0,
  tipo_imposto_fundeinfra = 15,
  natureza_dentro_estado = 1101,
  natureza_fora_estado = 2101,
  categoria_a_prazo = 1,
  categoria_a_vista = 2,
  empresa_cobranca = 1,
  categoria_devolucao_entrada = 4,
  categoria_devolucao_saida = 1,
  natureza_dev_dentro_estado = 5201,
  natureza_dev_fora_estado = 6201,
  forma_calculo_vencimento = 'F',
  destinatario_nf_devolucao_pj = 'R',
  categoria_complemento = 3,
  soma_devolucao_nota_entrada = 1,
  codigo_ocorrencia_dev_pfisica = 2,
  obs_ocorrencia_dev_pfisica = 'Devolução descontada no acerto',
  finalidade_emissao = 1,
  item_padrao_nfe_complemento = 1,
  codigo_item_nfe_complemento = 'COMPL',
  descricao_item_nfe_complemento = 'Complemento de preço de gado bovino',
  finalidade_emissao_dev_valor = 4,
  agrupar_tit_pessoa_juridica = 0,
  permite_alterar_titulos_fat = 0,
  imprime_despesas_acessorias = 0,
  ratear_icms_itens = 0,
  imprime_despesas_acessorias_oc = 0,
  utiliza_bonificacao_rcm = 0,
  informar_animais_mortos = 1,
  tipificacao_mortos = 4,
  qualidade_mortos = 4,
  tipificacao_sequestro = 3,
  qualidade_sequestro = 4,
  ressarcimento_automatico = 'P',
  codigo_empresa_local = 1,
  id_especie_cobranca = 1,
  codigo_banco = 341,
  codigo_indice = 1,
  prefixo_documento = 'RESSARCIMENTO /',
  dias_vencimento = 20,
  vencimento_proximo_mes = 1,
  balanca = 'Toledo 9091',
  exibir_media_pesagem_carcaca = 1,
  tara_pesagem_carcaca = 1.25,
  grava_dados_porta = 1,
  imprime_romaneio_final = 0,
  aguarda_estabilizacao = 1,
  etq_abate_sem_rastreabilidade = 0,
  porta_impressao_etq_abate = 'LPT1',
  id_layout_etq_abate = 10,
  quando_imp_etq_carcaca_abate = 'S',
  porta_impressao_romaneio_abate = 'PRN',
  exibir_resumo_abate_destino = 1,
  exibir_resumo_abate_sexo = 0,
  exibir_resumo_abate_peso = 1,
  exibir_resumo_abate_especie = 0,
  exibir_resumo_abate_classif = 1,
  utiliza_pistola_classificadora = 0,
  leitura_etiqueta_pesagem_abate = 0,
  validar_especie_negociada_oc = 1,
  abate_genero_nao_negociado = 1,
  tara_pesagem_feto = 0.5,
  remocao_cupim = 'P',
  imprime_procedencia = 1,
  fechamento_escala_abate = 1,
  imprime_somente_lote_integral = 0,
  codigo_tipo_movimentacao = 1,
  hora_inicio_abate = to_date('01/01/2000 06:00', 'DD/MM/YYYY HH24:MI'),
  limite_horas_inicio_abate = to_date('01/01/2000 02:00', 'DD/MM/YYYY HH24:MI'),
  quantidade_cabeca_abate_hora = 90,
  incluir_rastreado_mesmo_lote = 0,
  portaria_boletim_abate = 0,
  tipo_mov_devolucao = 4,
  tipo_movimentacao_saida = 3,
  tipo_movimentacao_entrada = 2,
  tipo_lote_abate = 'A',
  tipo_movimentacao_class_ent = 5,
  tipo_movimentacao_class_sai = 6,
  forma_escala_abate = 'E',
  lote_abate_reserva_pecuarista = 0,
  rendimento_padrao_carcaca = 52.5,
  local_recebimento_animais = 'Currais de recepção - Ribas do Rio Pardo',
  boletim_abate_portaria_cat = '22',
  boletim_abate_portaria_cat_ano = '2013',
  layout_etiqueta_classificacao = 13,
  pesagem_rastreabilidade = 1,
  utiliza_end_class_final = 1,
  utiliza_seq_escala_abate = 1,
  utiliza_classificacao_canaleta = 1,
  permite_alterar_dia = 1,
  observacao_checagem_ph = 'Medir o pH no contrafilé 24 horas após o abate; carcaças acima de 5,8 vão para o mercado interno.',
  ponto_leitura_cracha_rastreab = '1',
  habilitado_ue = 0,
  metodo_identifica_animal_abate = 'E',
  id_layout_etq_identifica_abate = 11,
  modo_desclassificacao_rastreab = '2',
  motivo_desclassifica_canaleta = 'CAN',
  data_emissao_relatorio = 1,
  limpa_brinco_primeiro_ponto = 1,
  classifica_carcaca_ph = 0,
  obrigatorio_data_abate_tendal = 0,
  informa_genero_primeiro_ponto = 1,
  obriga_raca_primeiro_ponto = 0,
  utiliza_tolerancia_descl_idade = 1,
  tolerancia_mes = 2,
  modo_classificacao_final = '1',
  solicita_senha_class_final = 1,
  manter_foco_class_final = 1,
  informar_idade_classif_final = 0,
  local_imp_etq_rastreabilidade = 0,
  utiliza_etiquetas_simultaneas = 0,
  imprimir_p1_traseiro = 1,
  imprimir_p1_dianteiro = 1,
  imprimir_p1_ponta_agulha = 0,
  imprimir_p2_traseiro = 1,
  imprimir_p2_dianteiro = 1,
  imprimir_p2_ponta_agulha = 0,
  utiliza_apontamento_ocorrencia = 0,
  exibir_quadro_ponto1 = 1,
  informar_veiculo_ponto1 = 0,
  rebaixamento_procedencia = 0,
  percent_rebaixamento_lote = 50,
  ponto_desclass_cronologia = 'CAL',
  utiliza_desclassificacao_banda = 0,
  utiliza_class_auto_carcaca = '2',
  valida_destino_camara = 0,
  cadastrar_gta_lote_abate = 1,
  utiliza_liberacao_camara = 0,
  exibir_carcaca_fora_sequencia = 0,
  valida_classif_final_banda = 0,
  confirmar_genero_clas_final = 0,
  id_api_class_auto_carcaca = 1,
  id_qualidade_carcaca_ia = 1,
  digita_ph_coletor = 0,
  nao_altera_classif_ponto_ant = 1,
  tamanho_cracha_identificacao = 6,
  porta_impressao_ponto1 = 'COM1',
  porta_impressao_ponto1_couro = 'COM2',
  imprimir_etiqueta_couro_p1 = 1,
  id_layout_etiqueta_couro = 12,
  empenho_adiantamento = 11306,
  objeto_custo_adiantamento = 101,
  empenho_adiantamento_icms = 11307,
  observacao_adicional = 'Gado bovino para abate. ICMS diferido conforme legislação estadual.',
  imprime_tot_tributo_inf_nota = 1,
  descricao_valor_pagar_nfe = 'Valor líquido a pagar ao produtor',
  imprime_valor_nfp_nfe = 1,
  especie_nao_contabilizar = 6,
  filtra_ordem_fechada = 1,
  especie_transferencia = 3,
  quantidade_etiquetas = 2,
  codigo_almoxarifado_padrao = 1,
  forma_impressao_etiqueta = 'TD',
  permite_alterar_seq_abate = 0,
  sequencial_grupo_icms = 900,
  cota_abate_data_digitacao = 0,
  id_historico = 1,
  id_ocorrencia_pagar = 1,
  pesagem_item_recebimento = 1,
  tipo_sequencia_abate = 'U',
  utiliza_workflow_preco_acerto = 0,
  permite_alterar_seq_lote = 1,
  utiliza_seq_automatica_ponto1 = 0,
  utiliza_novilho_precoce = 1,
  id_especie_gado_novilho = 4,
  sequencial_grupo_icms_novilho = 900,
  codigo_item_nfe_novilho = 'NOVP',
  descricao_item_nfe_novilho = 'Novilho precoce para abate',
  validar_cota_oc = 0,
  validar_cota_metodo = 'G',
  sequencial_especie_titulo = 4,
  codigo_conta_contabil = 9,
  sequencial_conta_corrente = 2
WHERE codigo_empresa = 1;

-- Rows kept beside company 1's parameters.
INSERT INTO orbex_pec.parametros_tfsa (id_parametros_tfsa, codigo_empresa, id_especie_gado, aliquota, tipo) VALUES
  (1, 1, 1, 0.12, 'A'),
  (2, 1, 2, 0.0015, 'V')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.parametros_fundesa (id_parametros_fundesa, codigo_empresa, id_grupo_especie, valor_indice) VALUES
  (1, 1, 1, 0.0825),
  (2, 1, 2, 0.0825)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.parametros_fundeinfra
  (id_parametros_fundeinfra, codigo_empresa, categoria_entrada_isenta, codigo_fornecedor_isento) VALUES
  (1, 1, 3, NULL),
  (2, 1, NULL, 1)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.tara_grupo_especie (id_tara_grupo_especie, id_grupo_especie, tara, codigo_empresa) VALUES
  (1, 1, 1.4, 1),
  (2, 2, 1.1, 1)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.parametros_permite_alt_pesagem (id_param_permite_alt_pesagem, codigo_empresa, usuario) VALUES
  (1, 1, 'GERENTE')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.parametros_sumario
  (id_parametros_sumario, codigo_empresa, motivo_sumario_tag, motivo_sumario_descricao, motivo_sigla_veltrano) VALUES
  (1, 1, 'IDADE', 'Idade divergente', 'IDA'),
  (2, 1, 'SEXO', 'Sexo divergente', 'SEX')
ON CONFLICT DO NOTHING;
SELECT setval('orbex_pec.sq_parametros_tfsa', 10), setval('orbex_pec.sq_parametros_fundesa', 10),
       setval('orbex_pec.sq_parametros_fundeinfra', 10), setval('orbex_pec.sq_tara_grupo_especie', 10),
       setval('orbex_pec.sq_param_permite_alt_pesagem', 10), setval('orbex_pec.sq_parametros_sumario', 10);
