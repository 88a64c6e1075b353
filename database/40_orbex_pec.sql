-- Schema ORBEX_PEC: the cattle purchase parameters of each company and the livestock
-- tables they refer to (rural properties, settlement occurrences, carcass destinations and
-- qualities, disqualification reasons, species and control points).
CREATE SCHEMA IF NOT EXISTS orbex_pec;

-- One row per company. Flags hold 1/0, codes the key of a row of another table, choice
-- columns the letter or digit of the option chosen; the two times of day are dates.
-- No foreign key to ORBEX_FIS.EMPRESA: a company may disappear while its row stays behind
-- (the list then leaves the row out).
CREATE TABLE orbex_pec.parametros (
  codigo_empresa                  numeric PRIMARY KEY,
  empenho_transferencia           numeric,
  natureza_transf_fora_uf         numeric,
  pesagem_recebimento             numeric,
  itens_compra_automatico         numeric,
  pecuarista_ordem_recebimento    numeric,
  propriedade_ordem_recebimento   numeric,
  obrigatorio_fechar_rec_gado     numeric,
  valida_oc_mesmo_curral          numeric,
  tipo_formulario_relatorio_sif   varchar2(1),
  imprime_imposto_livros          numeric,
  aprovacao_ordem_compra          numeric,
  dias_limite_abate               numeric,
  funcao                          varchar2(60),
  impr_frete_comiss_despesa_gta   numeric,
  modelo_npr                      varchar2(1),
  observacao_npr                  varchar2(500),
  layout_acerto                   varchar2(1),
  obrigatorio_entrada_veiculo     numeric,
  ativa_alcada_compra             numeric,
  objeto_custo_faturamento        numeric,
  imprime_pauta_nota              numeric,
  serie                           varchar2(3),
  imprime_data_entrada_nota       numeric,
  itens_recebido_automatico       numeric,
  data_entrada_inferior_saida     numeric,
  utiliza_motivo_reclassificacao  numeric,
  obrigatorio_desc_adiantamento   numeric,
  imprime_inss                    numeric,
  gera_icms_nfp                   numeric,
  unidade_medida_nota_entrada     varchar2(6),
  utiliza_desconto_default_preco  numeric,
  perc_desconto_acerto_preco      numeric,
  utiliza_validade_oc             numeric,
  dias_validade_oc                numeric,
  bloq_negociacao_oc_aprovada     numeric,
  imprime_valor_funrural_nota     numeric,
  imprime_adiantamento_grupo_fat  numeric,
  agrupar_itens_valor_unitario    numeric,
  empenho_funrural                numeric,
  utiliza_aliquota_desconto       numeric,
  digita_funrural_ordem_compra    numeric,
  funrural_pessoa_fisica          numeric,
  funrural_pessoa_juridica        numeric,
  descricao_funrural              varchar2(30),
  destaca_funrural_nota           numeric,
  tipo_imposto_funrural           numeric,
  observacao_funrural_folha       varchar2(4000),
  observacao_funrural_receita     varchar2(4000),
  funrural_pf_gilral              numeric,
  funrural_pf_contribuicao        numeric,
  funrural_pf_senar               numeric,
  funrural_pj_gilral              numeric,
  funrural_pj_contribuicao        numeric,
  funrural_pj_senar               numeric,
  tipo_imposto_contribuicao_prev  numeric,
  tipo_imposto_gilrat             numeric,
  tipo_imposto_senar              numeric,
  modo_nota_produtor_obs          varchar2(1),
  tfsa_utiliza                    numeric,
  tfsa_codigo_ocorrencia          numeric,
  tfsa_codigo_indice              numeric,
  descontar_fundepec              numeric,
  descricao_campo_fundepec        varchar2(30),
  aliquota_fundepec               numeric,
  tipo_imposto_fundepec           numeric,
  fundesa_calcular                numeric,
  fundesa_codigo_tipo_imposto     numeric,
  fundesa_codigo_indice           numeric,
  descontar_fundeinfra            numeric,
  descricao_campo_fundeinfra      varchar2(30),
  aliquota_fundeinfra             numeric,
  tipo_imposto_fundeinfra         numeric,
  natureza_dentro_estado          numeric,
  natureza_fora_estado            numeric,
  categoria_a_prazo               numeric,
  categoria_a_vista               numeric,
  empresa_cobranca                numeric,
  categoria_devolucao_entrada     numeric,
  categoria_devolucao_saida       numeric,
  natureza_dev_dentro_estado      numeric,
  natureza_dev_fora_estado        numeric,
  forma_calculo_vencimento        varchar2(1),
  destinatario_nf_devolucao_pj    varchar2(1),
  categoria_complemento           numeric,
  soma_devolucao_nota_entrada     numeric,
  codigo_ocorrencia_dev_pfisica   numeric,
  obs_ocorrencia_dev_pfisica      varchar2(200),
  finalidade_emissao              numeric,
  item_padrao_nfe_complemento     numeric,
  codigo_item_nfe_complemento     varchar2(60),
  descricao_item_nfe_complemento  varchar2(120),
  finalidade_emissao_dev_valor    numeric,
  agrupar_tit_pessoa_juridica     numeric,
  permite_alterar_titulos_fat     numeric,
  imprime_despesas_acessorias     numeric,
  ratear_icms_itens               numeric,
  imprime_despesas_acessorias_oc  numeric,
  utiliza_bonificacao_rcm         numeric,
  rcm_minimo                      numeric,
  rcm_maximo                      numeric,
  indice_bonificacao_min          numeric,
  indice_bonificacao_max          numeric,
  informar_animais_mortos         numeric,
  tipificacao_mortos              numeric,
  qualidade_mortos                numeric,
  tipificacao_sequestro           numeric,
  qualidade_sequestro             numeric,
  ressarcimento_automatico        varchar2(1),
  codigo_empresa_local            numeric,
  id_especie_cobranca             numeric,
  codigo_banco                    numeric,
  codigo_indice                   numeric,
  prefixo_documento               varchar2(20),
  dias_vencimento                 numeric,
  vencimento_proximo_mes          numeric,
  balanca                         varchar2(30),
  exibir_media_pesagem_carcaca    numeric,
  tara_pesagem_carcaca            numeric,
  grava_dados_porta               numeric,
  imprime_romaneio_final          numeric,
  aguarda_estabilizacao           numeric,
  etq_abate_sem_rastreabilidade   numeric,
  porta_impressao_etq_abate       varchar2(5),
  id_layout_etq_abate             numeric,
  quando_imp_etq_carcaca_abate    varchar2(1),
  porta_impressao_romaneio_abate  varchar2(5),
  exibir_resumo_abate_destino     numeric,
  exibir_resumo_abate_sexo        numeric,
  exibir_resumo_abate_peso        numeric,
  exibir_resumo_abate_especie     numeric,
  exibir_resumo_abate_classif     numeric,
  utiliza_pistola_classificadora  numeric,
  leitura_etiqueta_pesagem_abate  numeric,
  validar_especie_negociada_oc    numeric,
  abate_genero_nao_negociado      numeric,
  tara_pesagem_feto               numeric,
  remocao_cupim                   varchar2(1),
  imprime_procedencia             numeric,
  fechamento_escala_abate         numeric,
  imprime_somente_lote_integral   numeric,
  codigo_tipo_movimentacao        numeric,
  hora_inicio_abate               date,
  limite_horas_inicio_abate       date,
  quantidade_cabeca_abate_hora    numeric,
  incluir_rastreado_mesmo_lote    numeric,
  identificacao_empresa_escala    varchar2(100),
  portaria_boletim_abate          numeric,
  tipo_mov_devolucao              numeric,
  tipo_movimentacao_saida         numeric,
  tipo_movimentacao_entrada       numeric,
  tipo_lote_abate                 varchar2(1),
  tipo_movimentacao_class_ent     numeric,
  tipo_movimentacao_class_sai     numeric,
  forma_escala_abate              varchar2(1),
  lote_abate_reserva_pecuarista   numeric,
  rendimento_padrao_carcaca       numeric,
  local_recebimento_animais       varchar2(100),
  boletim_abate_portaria_cat      varchar2(20),
  boletim_abate_portaria_cat_ano  varchar2(4),
  layout_etiqueta_classificacao   numeric,
  pesagem_rastreabilidade         numeric,
  utiliza_end_class_final         numeric,
  utiliza_seq_escala_abate        numeric,
  utiliza_classificacao_canaleta  numeric,
  permite_alterar_dia             numeric,
  observacao_checagem_ph          varchar2(4000),
  ponto_leitura_cracha_rastreab   varchar2(1),
  habilitado_ue                   numeric,
  metodo_identifica_animal_abate  varchar2(1),
  id_layout_etq_identifica_abate  numeric,
  modo_desclassificacao_rastreab  varchar2(1),
  motivo_desclassifica_canaleta   varchar2(5),
  data_emissao_relatorio          numeric,
  limpa_brinco_primeiro_ponto     numeric,
  classifica_carcaca_ph           numeric,
  obrigatorio_data_abate_tendal   numeric,
  informa_genero_primeiro_ponto   numeric,
  obriga_raca_primeiro_ponto      numeric,
  utiliza_tolerancia_descl_idade  numeric,
  tolerancia_mes                  numeric,
  modo_classificacao_final        varchar2(1),
  solicita_senha_class_final      numeric,
  manter_foco_class_final         numeric,
  informar_idade_classif_final    numeric,
  local_imp_etq_rastreabilidade   numeric,
  utiliza_etiquetas_simultaneas   numeric,
  imprimir_p1_traseiro            numeric,
  imprimir_p1_dianteiro           numeric,
  imprimir_p1_ponta_agulha        numeric,
  imprimir_p2_traseiro            numeric,
  imprimir_p2_dianteiro           numeric,
  imprimir_p2_ponta_agulha        numeric,
  utiliza_apontamento_ocorrencia  numeric,
  exibir_quadro_ponto1            numeric,
  informar_veiculo_ponto1         numeric,
  rebaixamento_procedencia        numeric,
  percent_rebaixamento_lote       numeric,
  ponto_desclass_cronologia       varchar2(3),
  utiliza_desclassificacao_banda  numeric,
  utiliza_class_auto_carcaca      varchar2(1),
  valida_destino_camara           numeric,
  cadastrar_gta_lote_abate        numeric,
  utiliza_liberacao_camara        numeric,
  exibir_carcaca_fora_sequencia   numeric,
  valida_classif_final_banda      numeric,
  confirmar_genero_clas_final     numeric,
  id_api_class_auto_carcaca       numeric,
  id_qualidade_carcaca_ia         numeric,
  digita_ph_coletor               numeric,
  nao_altera_classif_ponto_ant    numeric,
  tamanho_cracha_identificacao    numeric,
  porta_impressao_ponto1          varchar2(5),
  porta_impressao_ponto1_couro    varchar2(5),
  imprimir_etiqueta_couro_p1      numeric,
  id_layout_etiqueta_couro        numeric,
  empenho_adiantamento            numeric,
  objeto_custo_adiantamento       numeric,
  empenho_adiantamento_icms       numeric,
  observacao_adicional            varchar2(4000),
  imprime_tot_tributo_inf_nota    numeric,
  descricao_valor_pagar_nfe       varchar2(60),
  imprime_valor_nfp_nfe           numeric,
  especie_nao_contabilizar        numeric,
  codigo_tipo_tributacao          numeric,
  filtra_ordem_fechada            numeric,
  especie_transferencia           numeric,
  categoria_pesagem               numeric,
  observacao_corpo_nota           varchar2(4000),
  quantidade_etiquetas            numeric,
  codigo_almoxarifado_padrao      numeric,
  forma_impressao_etiqueta        varchar2(2),
  permite_alterar_seq_abate       numeric,
  sequencial_grupo_icms           numeric,
  cota_abate_data_digitacao       numeric,
  id_historico                    numeric,
  id_ocorrencia_pagar             numeric,
  pesagem_item_recebimento        numeric,
  tipo_sequencia_abate            varchar2(1),
  utiliza_workflow_preco_acerto   numeric,
  forma_controle_workflow_acerto  varchar2(1),
  permite_alterar_seq_lote        numeric,
  utiliza_seq_automatica_ponto1   numeric,
  utiliza_ordem_recebimento_gado  numeric,
  utiliza_novilho_precoce         numeric,
  id_especie_gado_novilho         numeric,
  sequencial_grupo_icms_novilho   numeric,
  codigo_item_nfe_novilho         varchar2(60),
  descricao_item_nfe_novilho      varchar2(120),
  validar_cota_oc                 numeric,
  validar_cota_metodo             varchar2(1),
  sequencial_especie_titulo       numeric,
  codigo_conta_contabil           numeric,
  sequencial_conta_corrente       numeric
);

-- Referenced livestock tables. Other modules read them too, so they are created only when
-- missing and completed with the columns the purchase parameters use.
CREATE TABLE IF NOT EXISTS orbex_pec.propriedade_rural (
  id_propriedade_rural numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS descricao   varchar2(100),
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS municipio   varchar2(60),
  ADD COLUMN IF NOT EXISTS uf          varchar2(2);

-- Settlement occurrences: TIPO 'D' debit, 'C' credit.
CREATE TABLE IF NOT EXISTS orbex_pec.ocorrencia (
  codigo_ocorrencia numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.ocorrencia
  ADD COLUMN IF NOT EXISTS descricao      varchar2(100),
  ADD COLUMN IF NOT EXISTS tipo           varchar2(1),
  ADD COLUMN IF NOT EXISTS deduzir_acerto numeric(1) DEFAULT 0;

-- Carcass destinations; GRAXARIA 1 for the rendering plant.
CREATE TABLE IF NOT EXISTS orbex_pec.tipificacao_gado (
  id_tipificacao_gado numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.tipificacao_gado
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS graxaria  numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS orbex_pec.qualidade_carcaca (
  id_qualidade_carcaca numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.qualidade_carcaca
  ADD COLUMN IF NOT EXISTS descricao varchar2(100);

-- Disqualification reasons, keyed by their acronym; an empty ATIVO counts as active.
CREATE TABLE IF NOT EXISTS orbex_pec.motivo_desclassificacao (
  sigla varchar2(5) PRIMARY KEY
);
ALTER TABLE orbex_pec.motivo_desclassificacao
  ADD COLUMN IF NOT EXISTS descricao varchar2(100),
  ADD COLUMN IF NOT EXISTS ativo     numeric(1);

CREATE TABLE IF NOT EXISTS orbex_pec.grupo_especie (
  id_grupo_especie numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.grupo_especie
  ADD COLUMN IF NOT EXISTS descricao varchar2(100);

CREATE TABLE IF NOT EXISTS orbex_pec.especie_gado (
  id_especie_gado numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.especie_gado
  ADD COLUMN IF NOT EXISTS descricao        varchar2(100),
  ADD COLUMN IF NOT EXISTS id_grupo_especie numeric,
  ADD COLUMN IF NOT EXISTS ativo            numeric(1) DEFAULT 1;

-- Traceability control points in their order along the slaughter line.
CREATE OR REPLACE VIEW orbex_pec.v_descricao_ponto_controle (ponto_controle, descricao, ordem) AS
  SELECT v.ponto_controle::varchar2(3), v.descricao::varchar2(60), v.ordem::numeric
    FROM (VALUES ('CAL', 'Calha / Sangria', 1),
                 ('CRO', 'Cronologia', 2),
                 ('FIN', 'Classificação Final', 3)) AS v (ponto_controle, descricao, ordem);

-- Rows the parameters editor keeps beside a company's record, each keyed by its own
-- sequence: TFSA rates per species (TIPO 'A' per animal, 'V' per value), Fundesa values
-- per species group, Fundeinfra exemptions (an entry category or a supplier), carcass
-- tares per species group, users allowed to change slaughter weighings, and the
-- pre-summary tags mapped to disqualification reasons.
CREATE TABLE IF NOT EXISTS orbex_pec.parametros_tfsa (
  id_parametros_tfsa numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.parametros_tfsa
  ADD COLUMN IF NOT EXISTS codigo_empresa  numeric,
  ADD COLUMN IF NOT EXISTS id_especie_gado numeric,
  ADD COLUMN IF NOT EXISTS aliquota        numeric,
  ADD COLUMN IF NOT EXISTS tipo            varchar2(1);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_parametros_tfsa;

CREATE TABLE IF NOT EXISTS orbex_pec.parametros_fundesa (
  id_parametros_fundesa numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.parametros_fundesa
  ADD COLUMN IF NOT EXISTS codigo_empresa   numeric,
  ADD COLUMN IF NOT EXISTS id_grupo_especie numeric,
  ADD COLUMN IF NOT EXISTS valor_indice     numeric;
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_parametros_fundesa;

CREATE TABLE IF NOT EXISTS orbex_pec.parametros_fundeinfra (
  id_parametros_fundeinfra numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.parametros_fundeinfra
  ADD COLUMN IF NOT EXISTS codigo_empresa           numeric,
  ADD COLUMN IF NOT EXISTS categoria_entrada_isenta numeric,
  ADD COLUMN IF NOT EXISTS codigo_fornecedor_isento numeric;
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_parametros_fundeinfra;

CREATE TABLE IF NOT EXISTS orbex_pec.tara_grupo_especie (
  id_tara_grupo_especie numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.tara_grupo_especie
  ADD COLUMN IF NOT EXISTS id_grupo_especie numeric,
  ADD COLUMN IF NOT EXISTS tara             numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa   numeric;
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_tara_grupo_especie;

CREATE TABLE IF NOT EXISTS orbex_pec.parametros_permite_alt_pesagem (
  id_param_permite_alt_pesagem numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.parametros_permite_alt_pesagem
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS usuario        varchar2(30);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_param_permite_alt_pesagem;

CREATE TABLE IF NOT EXISTS orbex_pec.parametros_sumario (
  id_parametros_sumario numeric PRIMARY KEY
);
ALTER TABLE orbex_pec.parametros_sumario
  ADD COLUMN IF NOT EXISTS codigo_empresa           numeric,
  ADD COLUMN IF NOT EXISTS motivo_sumario_tag       varchar2(60),
  ADD COLUMN IF NOT EXISTS motivo_sumario_descricao varchar2(200),
  ADD COLUMN IF NOT EXISTS motivo_sigla_veltrano    varchar2(5);
CREATE SEQUENCE IF NOT EXISTS orbex_pec.sq_parametros_sumario;
